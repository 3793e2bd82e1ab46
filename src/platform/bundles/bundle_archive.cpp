/*
 * Reads assets out of a zip archive through libzip. Both ways of opening build a zip source, over
 * bytes in memory or over a file, and hand it to Native::Open, which opens the archive and fills
 * the path list and the case-folded index. Those two do not change afterwards, so lookups need no
 * lock; Read takes the lock because the libzip handle is shared by its callers.
 */
#include "platform/bundles/bundle_archive.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "platform/core/engine_log.h"

namespace nimbrel {

struct BundleArchive::Native {
  zip_t* archive = nullptr;
  ~Native() {
    // Closes the archive without writing anything back, and frees the source it took over.
    if (archive) zip_discard(archive);
  }
  /// Opens `opened` over a source of its bytes, which it takes, and lists its assets.
  static bool Open(BundleArchive& opened, zip_source_t* source, zip_error_t& problem, std::string* error);
};

namespace {

std::string Folded(std::string_view path) {
  std::string folded(path);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return folded;
}

std::string ZipError(zip_error_t& error) {
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

std::shared_ptr<BundleArchive> BundleArchive::Open(std::vector<uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "an empty file";
    return nullptr;
  }
  std::shared_ptr<BundleArchive> opened(new BundleArchive);
  opened->bytes = std::move(bytes);
  zip_error_t problem;
  zip_error_init(&problem);
  // The 0 tells libzip not to free the buffer; it reads straight from opened->bytes. That vector
  // must stay unchanged while the archive is open, and native is declared after it so that the
  // archive is destroyed first.
  zip_source_t* source = zip_source_buffer_create(opened->bytes.data(), opened->bytes.size(), 0, &problem);
  return Native::Open(*opened, source, problem, error) ? opened : nullptr;
}

std::shared_ptr<BundleArchive> BundleArchive::OpenFile(std::FILE* file, std::string* error) {
  std::shared_ptr<BundleArchive> opened(new BundleArchive);
  zip_error_t problem;
  zip_error_init(&problem);
  constexpr zip_int64_t kToTheEnd = -1;
  zip_source_t* source = zip_source_filep_create(file, 0, kToTheEnd, &problem);
  // Once there is a source, it closes the file when it goes.
  if (!source) std::fclose(file);
  return Native::Open(*opened, source, problem, error) ? opened : nullptr;
}

bool BundleArchive::Native::Open(BundleArchive& opened, zip_source_t* source, zip_error_t& problem,
                                 std::string* error) {
  opened.native = std::make_unique<Native>();
  if (source) opened.native->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &problem);
  if (!opened.native->archive) {
    // zip_open_from_source takes the source over only on success. After a failure it is still
    // ours, and freeing it also closes the file that OpenFile was given.
    if (source) zip_source_free(source);
    if (error) *error = ZipError(problem);
    return false;
  }
  zip_error_fini(&problem);
  const zip_int64_t count = zip_get_num_entries(opened.native->archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(opened.native->archive, static_cast<zip_uint64_t>(index), 0);
    // Folder entries end in a slash, so "Assets/Prefabs/" is skipped while
    // "Assets/Prefabs/CameraRig.prefab" is listed.
    if (!name || !*name || name[std::char_traits<char>::length(name) - 1] == '/') continue;
    opened.paths.emplace_back(name);
    // Two names that differ only in case: the first one answers.
    opened.indexByFoldedPath.try_emplace(Folded(name), static_cast<uint64_t>(index));
  }
  return true;
}

// Defined here because destroying the unique_ptr needs the full Native type, which the header only
// declares.
BundleArchive::~BundleArchive() = default;

bool BundleArchive::Contains(std::string_view path) const {
  return indexByFoldedPath.find(Folded(path)) != indexByFoldedPath.end();
}

std::optional<std::vector<uint8_t>> BundleArchive::Read(std::string_view path) const {
  const auto found = indexByFoldedPath.find(Folded(path));
  if (found == indexByFoldedPath.end()) return std::nullopt;
  std::lock_guard guard(lock);
  zip_stat_t status;
  zip_stat_init(&status);
  // The size comes from the archive itself, so it is checked against the limit before that much
  // memory is allocated.
  if (zip_stat_index(native->archive, found->second, 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE) ||
      status.size > kLargestAsset) {
    EngineLog::Warning("The bundle asset " + std::string(path) + " is too large or unreadable");
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(native->archive, found->second, 0);
  if (!file) return std::nullopt;
  std::vector<uint8_t> data(status.size);
  const zip_int64_t read = zip_fread(file, data.data(), data.size());
  // Reading to the end also checks the entry's checksum.
  uint8_t beyond = 0;
  // The extra read must return 0, the end of the entry. A 1 would mean more data than the stated
  // size, and -1 an error such as a wrong checksum.
  const bool whole = read == static_cast<zip_int64_t>(data.size()) && zip_fread(file, &beyond, 1) == 0;
  zip_fclose(file);
  if (!whole) {
    EngineLog::Warning("The bundle asset " + std::string(path) + " is damaged");
    return std::nullopt;
  }
  return data;
}

}  // namespace nimbrel
