/*
 * Reads files whole into memory, replaces them whole by way of a temporary name, and lends out
 * folders that delete themselves. The text reader and writer sit on the byte versions, so size
 * checks and failures are handled there.
 */
#include "content_builder/files.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "content_builder/content_error.h"

namespace nimbrel {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  const std::streamoff size = in.tellg();
  if (size < 0) throw ContentError(file.string() + ": cannot be read");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  // A file that shrank since its size was taken gives a short read, which fails here; an empty
  // file succeeds with no bytes.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw ContentError(file.string() + ": cannot be read");
  return bytes;
}

std::string ReadText(const fs::path& file) {
  const std::vector<uint8_t> bytes = ReadFile(file);
  return {bytes.begin(), bytes.end()};
}

fs::path PartialFileFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  // The process id tells processes apart, the counter calls within one: process 412 first gets
  // "a/b.png.part412-0" for "a/b.png". Staying in the same folder lets the later rename replace
  // the target in one step.
  return file.string() + ".part" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

void WriteFileAtomically(const fs::path& file, std::span<const uint8_t> bytes) {
  const fs::path temporary = PartialFileFor(file);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk shows in the stream state before the
    // rename.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw ContentError(file.string() + ": cannot be written");
    }
  }
  fs::rename(temporary, file);
}

void WriteFileAtomically(const fs::path& file, const std::string& text) {
  WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
  fs::create_directories(parent);
  std::string pattern = (parent / "job-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw ContentError(parent.string() + ": cannot make a scratch folder");
  path = pattern;
}

ScratchFolder::~ScratchFolder() {
  // A destructor must not throw, hence the error_code form.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace nimbrel
