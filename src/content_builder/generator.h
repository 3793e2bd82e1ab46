#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// One source file as a generator sees it.
struct Source {
  std::filesystem::path file;  // where it lies on disk
  std::string display;         // as messages name it: relative to the content folder
  std::string relative;        // inside its bundle or resource folder, with '/' between folders
  std::string stem;            // `relative` without the suffix that names its kind ("Support/Trophy")
};

/// One made file: an asset inside a bundle, or a built-in resource.
struct Asset {
  std::string name;  // relative to the bundle or the resource folder, with its extension
  std::vector<uint8_t> bytes;
  bool packed = false;  // compressed already (PNG, MP3): stored in the bundle as it is
};

/// Builds an arena's navigation graph from its resolved template (JSON text). The game's own
/// builder is installed here by the program that links it; without one, a navigation source fails.
using NavigationBuilder = std::function<std::vector<uint8_t>(const std::string& arenaTemplate)>;

/// What the jobs of every generator may use.
struct GeneratorContext {
  std::filesystem::path scratch;  // the parent of each job's scratch folder
};

using Job = std::function<std::vector<Asset>()>;

/// Turns one kind of source file into the assets made of it. The kind is told by the end of the
/// file name (".svg", ".mesh.json"). Generators hold no state: one serves every bundle, from any
/// thread.
class Generator {
 public:
  virtual ~Generator() = default;
  virtual std::string_view Suffix() const = 0;
  /// The names of the assets that `source` becomes, known before any is made, so that templates can
  /// be checked against them while the assets are still being made.
  virtual std::vector<std::string> AssetNames(const Source& source) const = 0;
  /// Files outside the content folder that the result depends on (a font from the system).
  virtual std::vector<std::filesystem::path> ExtraInputs(const Source&) const { return {}; }
  /// The work, split into jobs that may run at the same time; together they make every asset that
  /// AssetNames promised.
  virtual std::vector<Job> Jobs(const Source& source, const GeneratorContext& context) const = 0;
};

/// The generator for a file name, by the longest suffix that matches; null when none does.
const Generator* FindGenerator(std::string_view fileName);

}  // namespace nimbrel
