/*
 * Reads the bundle list from JSON, writes it back and finds entries in it by a case-blind prefix.
 * Overwrite replaces the list that lookups and ToJson work on, and ToJson writes the same member
 * names that Overwrite reads.
 */
#include "assets/bundle_manifest.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "foundation/log/logger.h"

namespace nimbrel {
namespace {

using Json = nlohmann::json;

// The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

/// A member of an entry replaces the field only when it is there, as the rest of the manifest does.
void OverwriteText(const Json& entry, const char* member, std::string& field) {
  const auto found = entry.find(member);
  if (found == entry.end() || found->is_null()) return;
  if (!found->is_string())
    throw std::invalid_argument(std::string("the manifest's ") + member + " is not a text");
  field = found->get<std::string>();
}

}  // namespace

// "Shots.prefab" becomes "shots", which also fits a listed "ShotsSounds", so the first fitting
// entry wins. An empty key fits the first entry of the list.
std::optional<BundleInfo> BundleManifest::GetBundleInfoWithName(std::string_view name) const {
  const std::string key = Lower(name.substr(0, name.find('.')));
  for (const BundleInfo& info : BundlesInfo) {
    if (Lower(info.Name).starts_with(key)) return info;
  }
  Logger log("BundleManifest");
  log.w("Failed to find bunlde with name ", key, " in bundles: ");
  for (const BundleInfo& info : BundlesInfo) log.w(info.Name);
  return std::nullopt;
}

// The new list is built aside and moved in last, so a bad entry throws with the old list intact. A
// missing or null list keeps the old one, while an empty list clears it. Entries are not merged
// with earlier ones: a member left out becomes an empty text.
void BundleManifest::Overwrite(std::string_view json) {
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    throw std::invalid_argument("the bundle manifest is not a JSON object");
  }
  const auto list = document.find("BundlesInfo");
  if (list == document.end() || list->is_null()) return;
  if (!list->is_array()) throw std::invalid_argument("the manifest's BundlesInfo is not a list");
  std::vector<BundleInfo> entries;
  for (const Json& entry : *list) {
    if (!entry.is_object()) throw std::invalid_argument("an entry of the manifest is not an object");
    BundleInfo info;
    OverwriteText(entry, "Name", info.Name);
    OverwriteText(entry, "Hash", info.Hash);
    OverwriteText(entry, "Url", info.Url);
    entries.push_back(std::move(info));
  }
  BundlesInfo = std::move(entries);
}

std::string BundleManifest::ToJson() const {
  Json list = Json::array();
  for (const BundleInfo& info : BundlesInfo) {
    list.push_back({{"Name", info.Name}, {"Hash", info.Hash}, {"Url", info.Url}});
  }
  return Json{{"BundlesInfo", std::move(list)}}.dump();
}

}  // namespace nimbrel
