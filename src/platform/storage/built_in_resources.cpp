/*
 * Finds resources by folder and base name under one folder and loads them as bytes or text.
 * Loading runs from LoadText through LoadBytes to Find, which asks Folder for the place to look.
 * That folder is shared by the whole process behind a mutex, and is worked out on first use unless
 * SetFolder came earlier.
 */
#include "platform/storage/built_in_resources.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace nimbrel::BuiltInResources {
namespace {

namespace fs = std::filesystem;

struct State {
  std::mutex lock;
  std::optional<fs::path> folder;
};

// A local static is constructed on the first call, so this also works while other static objects
// are being initialised.
State& Shared() {
  static State state;
  return state;
}

// Goes up two levels from the program: /opt/game/bin/play gives /opt/game/resources. If the link
// cannot be read, the folder is relative to the working directory.
fs::path BesideProgram() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::path("resources");
  return program.parent_path().parent_path() / "resources";
}

bool StaysInside(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const fs::path& part : relative)
    if (part == "..") return false;
  return true;
}

/// The file of a resource: the name as it is, or the one file of its folder with that base name.
std::optional<fs::path> Find(std::string_view name) {
  // Normalising comes before the check, so "Fonts/../Locales/Arabic" becomes "Locales/Arabic" and
  // passes, while "../Arabic" keeps its ".." and is refused.
  const fs::path relative = fs::path(name).lexically_normal();
  if (!StaysInside(relative)) return std::nullopt;
  const fs::path exact = Folder() / relative;
  std::error_code error;
  if (fs::is_regular_file(exact, error)) return exact;
  const fs::path folder = exact.parent_path();
  const std::string stem = exact.filename().string();
  if (!fs::is_directory(folder, error)) return std::nullopt;
  std::optional<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    // stem() drops only the last extension, so "Arabic" matches "Arabic.json" but not
    // "Arabic.old.json".
    if (!entry.is_regular_file() || entry.path().stem().string() != stem) continue;
    // A font's licence lies beside it under the same base name; the licence is never the resource.
    if (entry.path().extension() == ".licence") continue;
    // Directory order is unspecified; taking the smallest path gives the same answer on each run
    // when several files match.
    if (!found || entry.path() < *found) found = entry.path();
  }
  return found;
}

}  // namespace

void SetFolder(fs::path folder) {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.folder = std::move(folder);
}

// Returns a copy made under the lock, so a later SetFolder cannot change it in the caller's hands.
fs::path Folder() {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  if (!state.folder) state.folder = BesideProgram();
  return *state.folder;
}

std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) {
  const std::optional<fs::path> file = Find(name);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> LoadText(std::string_view name) {
  std::optional<std::vector<uint8_t>> bytes = LoadBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace nimbrel::BuiltInResources
