#include "content_builder/bundle_writer.h"

#include <zip.h>

#include <algorithm>
#include <mutex>
#include <system_error>

#include "content_builder/content_error.h"
#include "content_builder/files.h"

namespace nimbrel {
namespace {

// 1 January 2000, 00:00, in the DOS form zip entries carry: fixed, so that a build made at another
// time (or in another time zone) gives the same bytes.
constexpr zip_uint16_t kEntryDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kEntryTime = 0;
constexpr zip_uint32_t kEntryAttributes = 0100644u << 16;  // a plain file, readable by all
constexpr zip_uint32_t kBestDeflate = 9;

[[noreturn]] void Fail(const std::filesystem::path& file, zip_t* archive, const std::string& what) {
  const std::string reason = archive ? zip_strerror(archive) : "";
  if (archive) zip_discard(archive);
  throw ContentError(file.string() + ": " + what + (reason.empty() ? "" : ": " + reason));
}

// libzip works out, on its first open, which source operations a writable archive needs, and keeps the
// answer in two unguarded statics. A second thread opening at that moment can see one set and the other
// not, and takes its archive for read-only. Opening is brief, so the threads take turns at it.
zip_t* OpenForWriting(const std::filesystem::path& file, int& code) {
  static std::mutex opening;
  const std::lock_guard<std::mutex> turn(opening);
  return zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
}

}  // namespace

void WriteBundle(const std::filesystem::path& file, const std::string& baseName, std::vector<Asset> assets) {
  if (assets.empty()) throw ContentError(file.string() + ": a bundle needs at least one asset");
  std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.name < b.name; });
  // The archive is written beside the target and renamed, so that no reader sees half of it.
  const std::filesystem::path partial = PartialFileFor(file);
  int code = 0;
  zip_t* archive = OpenForWriting(partial, code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ContentError(file.string() + ": cannot start the archive: " + reason);
  }
  for (const Asset& asset : assets) {
    const std::string entry = std::string(kBundleAssetRoot) + baseName + "/" + asset.name;
    // The buffer stays with `assets` until zip_close has read it.
    zip_source_t* source = zip_source_buffer(archive, asset.bytes.data(), asset.bytes.size(), 0);
    if (!source) Fail(file, archive, "cannot add " + entry);
    const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      Fail(file, archive, "cannot add " + entry);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, asset.packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kBestDeflate) <
            0 ||
        zip_file_set_dostime(archive, at, kEntryTime, kEntryDate, 0) < 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kEntryAttributes) < 0)
      Fail(file, archive, "cannot set up " + entry);
  }
  if (zip_close(archive) < 0) Fail(file, archive, "cannot be written");
  std::error_code renamed;
  std::filesystem::rename(partial, file, renamed);
  if (renamed) {
    std::filesystem::remove(partial, renamed);
    throw ContentError(file.string() + ": cannot be written");
  }
}

}  // namespace nimbrel
