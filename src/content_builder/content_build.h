#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "content_builder/generator.h"
#include "content_builder/manifest.h"

namespace nimbrel {

struct ContentBuildOptions {
  std::filesystem::path sources;    // the content folder: bundles/, resources/, components.json
  std::filesystem::path bundles;    // receives manifest.json and one file per bundle
  std::filesystem::path resources;  // receives the built-in resources
  std::filesystem::path state;      // the digests of what the last build read and wrote
  std::filesystem::path schema;     // the component table; empty: components.json in `sources`
  std::filesystem::path scratch;    // for the external tools' files; empty: beside `state`
  std::string urlBase = std::string(kContentBasePlaceholder);
  size_t jobs = 0;  // threads; 0: one per core
  NavigationBuilder navigation;
};

/// What a build did, by unit: "bundles/<BaseName>" or "resources/<folder>".
struct ContentBuildReport {
  std::vector<std::string> built;
  std::vector<std::string> unchanged;
  std::vector<std::string> removed;
  std::vector<std::string> faults;  // each names the file and the place; empty when all went well
  size_t bundleBytes = 0;           // all bundle files together, built or not

  bool Succeeded() const { return faults.empty(); }
};

/// Builds the game's content: every folder under bundles/ becomes one bundle file and one entry of
/// manifest.json, and every folder under resources/ becomes built-in resource files. A unit is built
/// again only when one of its inputs (its sources, the files they name, the component table for its
/// documents, the builder itself) differs from the last build, or when what it wrote has gone or
/// changed; all the assets of all units that need building are made at once on a pool of threads.
/// A unit at fault leaves what it wrote before in place, and the manifest goes on listing the bundle
/// that its last sound build made, so that the manifest always matches the files beside it.
ContentBuildReport BuildContent(const ContentBuildOptions& options);

}  // namespace nimbrel
