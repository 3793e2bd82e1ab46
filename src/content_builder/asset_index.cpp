/*
 * Maps the comparison key of an asset name to its source, so that Add can name both sides of a
 * clash and Contains can look a reference up under the same key.
 */
#include "content_builder/asset_index.h"

#include <algorithm>
#include <cctype>

#include "content_builder/content_error.h"

namespace nimbrel {

std::string AssetIndex::Key(std::string_view name) const {
  std::string key(name);
  if (match == Match::IgnoringCase)
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

void AssetIndex::Add(const std::string& name, const std::string& source) {
  const auto [at, added] = sources.emplace(Key(name), source);
  if (!added) {
    const std::string how = match == Match::IgnoringCase ? " (letter case does not count in a bundle)" : "";
    throw ContentError(source + ": makes the asset \"" + name + "\", which " + at->second + " makes too" +
                       how);
  }
  // "Fonts/GOTHIC.ttf" gets a second entry, "Fonts/GOTHIC"; a stem that is already taken keeps its
  // first source. The slash test keeps the dot in "v1.2/readme" from counting as an extension.
  if (match == Match::Exactly) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      sources.emplace(name.substr(0, dot), source);
  }
}

bool AssetIndex::Contains(std::string_view name) const {
  return sources.find(Key(name)) != sources.end();
}

}  // namespace nimbrel
