// Mutates a bundle the way a damaged or hostile content server could and still be read: inside the
// archive. A byte changed in a stored file fails the archive's checksum, so plain mutations would stop
// at the zip reader; this mutator opens the archive, changes one file's bytes (or drops it, or adds a
// copy under a new name) and writes a sound archive around the result.

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Entry = std::pair<std::string, std::vector<uint8_t>>;

// A file may grow this much in one mutation.
constexpr size_t kGrowth = 256;

bool ReadArchive(const uint8_t* data, size_t size, std::vector<Entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (!source) return false;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) {
    zip_source_free(source);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  bool whole = true;
  for (zip_int64_t i = 0; i < count && whole; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name) continue;
    std::vector<uint8_t> bytes(stat.size);
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    whole = file && zip_fread(file, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size());
    if (file) zip_fclose(file);
    entries.emplace_back(stat.name, std::move(bytes));
  }
  zip_discard(archive);
  return whole && !entries.empty();
}

std::vector<uint8_t> WriteArchive(const std::vector<Entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) return {};
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(target);
    return {};
  }
  for (const auto& [name, bytes] : entries) {
    zip_source_t* file = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = file ? zip_file_add(archive, name.c_str(), file, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      if (file) zip_source_free(file);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  std::vector<uint8_t> out;
  if (zip_close(archive) != 0) {
    zip_discard(archive);
  } else if (zip_source_open(target) == 0) {
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0) {
      out.resize(stat.size);
      if (zip_source_read(target, out.data(), out.size()) != static_cast<zip_int64_t>(out.size()))
        out.clear();
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  return out;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::vector<Entry> entries;
  std::minstd_rand random(seed);
  if (random() % 16 == 0 || !ReadArchive(data, size, entries)) return LLVMFuzzerMutate(data, size, maxSize);
  Entry& chosen = entries[random() % entries.size()];
  switch (random() % 8) {
    case 0:
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(&chosen - entries.data()));
      break;
    case 1:
      entries.push_back({chosen.first + std::to_string(random() % 10), chosen.second});
      break;
    default: {
      std::vector<uint8_t>& bytes = chosen.second;
      const size_t used = bytes.size();
      bytes.resize(used + kGrowth);
      bytes.resize(LLVMFuzzerMutate(bytes.data(), used, bytes.size()));
    }
  }
  const std::vector<uint8_t> written = WriteArchive(entries);
  if (written.empty() || written.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, written.data(), written.size());
  return written.size();
}
