/*
 * Gives a test a throwaway directory tree to build content from. Constructing a ContentFolder
 * makes the directory and writes components.json into its content folder; the test then adds
 * sources with Write and calls Build, which hands Options to BuildContent. Sources and outputs
 * share one root, and the destructor removes it whole.
 */
#pragma once
// A content folder in a temporary directory, written file by file, and builds of it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content_builder/content_build.h"
#include "content_builder/files.h"

namespace nimbrel::testing {

/// A component table of a few classes, as the runtime would generate it.
inline constexpr const char* kSchema = R"({
  "object": {"tag": "text", "layer": "int", "active": "bool", "position": "vec3"},
  "components": {
    "ShipView": {"fields": {"speed": "float", "hull": "asset", "camera": "ref", "guns": "ref[]", "tint": "color"}},
    "Button": {"fields": {"onClick": "bindings"}},
    "HangarScreen": {"fields": {}, "methods": ["ToBattle"]}
  },
  "shaders": {"Lit": {"baseColor": "color", "texture": "asset"}},
  "particleSystem": {"rate": "float", "colours": "color[]"}
})";

class ContentFolder {
 public:
  ContentFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string; afterwards `pattern` holds
    // the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbrel-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root = pattern;
    Write("components.json", kSchema);
  }
  ~ContentFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  // A copy would share `root`, and the first of the two destroyed would delete the other's files.
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  std::filesystem::path Sources() const { return root / "content"; }
  std::filesystem::path Out(const std::string& name = "out") const { return root / name; }

  void Write(const std::string& relative, const std::string& text) const {
    WriteFileAtomically(Sources() / relative, text);
  }

  // A different `out` name gives separate bundles, resources and state file, so builds of the same
  // sources can be kept apart.
  ContentBuildOptions Options(const std::string& out = "out") const {
    ContentBuildOptions options;
    options.sources = Sources();
    options.bundles = Out(out) / "content";
    options.resources = Out(out) / "resources";
    options.state = Out(out) / "state.json";
    options.jobs = 2;
    return options;
  }

  ContentBuildReport Build(const std::string& out = "out") const { return BuildContent(Options(out)); }

 private:
  std::filesystem::path root;
};

// One fault per line, and an empty string when the report has none.
inline std::string Faults(const ContentBuildReport& report) {
  std::string text;
  for (const std::string& fault : report.faults) text += fault + "\n";
  return text;
}

}  // namespace nimbrel::testing
