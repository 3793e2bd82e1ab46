/*
 * Lays the fuzzed text over a valid one-bundle manifest, then looks up each listed name, plus two
 * fixed ones, with and without its extension.
 */
#include <string>
#include <string_view>
#include <vector>

#include "assets/bundles_manager.h"
#include "fuzz/fuzz_inputs.h"
#include "fuzz/fuzz_refusal.h"

namespace nimbrel::FuzzInputs {

void Manifest(std::span<const uint8_t> bytes) {
  Quiet();
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  BundlesManager bundles;
  bundles.Manifest().Overwrite(R"({"BundlesInfo":[{"Name":"spaceships","Hash":"","Url":""}]})");
  Refusable([&] { bundles.Manifest().Overwrite(text); });
  std::vector<std::string> names;
  for (const BundleInfo& info : bundles.Manifest().BundlesInfo) names.push_back(info.Name + ".prefab");
  names.emplace_back("Spaceships.prefab");
  names.emplace_back(".prefab");
  for (const std::string& name : names) {
    Refusable([&] { (void)bundles.Get(name); });
    // Cuts at the first dot, so "a.b.prefab" is looked up as "a" and ".prefab" as an empty name.
    Refusable([&] { (void)bundles.Get(name.substr(0, name.find('.'))); });
  }
  Refusable([&] { (void)bundles.GetPreCacheProgress(names); });
  (void)bundles.Manifest().ToJson();
}

}  // namespace nimbrel::FuzzInputs
