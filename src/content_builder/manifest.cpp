/*
 * Turns the list of bundles into the text of the manifest, sorting its own copy of the entries
 * first.
 */
#include "content_builder/manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace nimbrel {

std::string ManifestText(std::vector<ManifestEntry> entries, const std::string& urlBase) {
  std::sort(entries.begin(), entries.end(),
            [](const ManifestEntry& a, const ManifestEntry& b) { return a.name < b.name; });
  // ordered_json keeps members in the order they are added; plain json would sort them by key and
  // put Hash before Name.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ManifestEntry& entry : entries) {
    nlohmann::ordered_json item;
    item["Name"] = entry.name;
    item["Hash"] = entry.hash;
    item["Url"] = urlBase + "/" + entry.file;
    list.push_back(std::move(item));
  }
  nlohmann::ordered_json document;
  document["BundlesInfo"] = std::move(list);
  return document.dump(2) + "\n";
}

}  // namespace nimbrel
