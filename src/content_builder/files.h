#pragma once
// Whole-file reads and writes, and a scratch folder for the external tools.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace nimbrel {

/// Throws ContentError naming the file when it cannot be read.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);

/// Writes beside the target and renames, so that a reader (or a build stopped half way) never sees a
/// half-written file. Makes the folders on the way.
void WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& file, const std::string& text);
/// A name beside `file` that no other writer of this process or another uses, for writing before the
/// rename; makes the folders on the way.
std::filesystem::path PartialFileFor(const std::filesystem::path& file);

/// A fresh private folder under `parent`, removed with everything in it when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace nimbrel
