#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nimbrel {

/// The asset names of one bundle, or of all the built-in resources, as templates refer to them.
/// The client finds a bundle's entries without regard to case, so in a bundle two names that differ
/// only in case are one name, and a reference in another case finds the asset. Resources are plain
/// files and keep their case; they are also found without their extension ("Fonts/GOTHIC").
class AssetIndex {
 public:
  enum class Match { IgnoringCase, Exactly };
  explicit AssetIndex(Match match) : match(match) {}

  /// Throws ContentError, naming both sources, when the name is taken.
  void Add(const std::string& name, const std::string& source);
  bool Contains(std::string_view name) const;

 private:
  std::string Key(std::string_view name) const;

  Match match;
  std::map<std::string, std::string, std::less<>> sources;  // key to the source that made it
};

}  // namespace nimbrel
