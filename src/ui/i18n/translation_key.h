#pragma once

#include <string_view>
#include <vector>

namespace nimbrel {

/// A text shown through the locale tables may join several keys with `;`: each is translated on its
/// own, and the translations are shown one after another with a space between. The content build
/// checks such a text with the same split that the game uses to show it.
inline constexpr char kFragmentSeparator = ';';

/// The keys joined in `key`, in order; one part when it holds no separator.
inline std::vector<std::string_view> SplitFragments(std::string_view key) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = key.find(kFragmentSeparator); at != std::string_view::npos;
       at = key.find(kFragmentSeparator, start)) {
    parts.push_back(key.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(key.substr(start));
  return parts;
}

}  // namespace nimbrel
