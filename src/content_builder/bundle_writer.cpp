#include "content_builder/bundle_writer.h"

#include <zip.h>

#include <algorithm>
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

/// The bytes that libzip wrote into a buffer source.
std::vector<uint8_t> BufferBytes(zip_source_t* buffer) {
  std::vector<uint8_t> bytes;
  if (zip_source_open(buffer) < 0) return bytes;
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    if (zip_source_read(buffer, bytes.data(), bytes.size()) != size) bytes.clear();
  }
  zip_source_close(buffer);
  return bytes;
}

/// Owns the archive's buffer source, which outlives the archive that writes into it.
struct BufferSource {
  zip_source_t* source;
  ~BufferSource() { zip_source_free(source); }
};

}  // namespace

void WriteBundle(const std::filesystem::path& file, const std::string& baseName, std::vector<Asset> assets) {
  if (assets.empty()) throw ContentError(file.string() + ": a bundle needs at least one asset");
  std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.name < b.name; });
  // The archive is made in memory and written in one piece.
  zip_error_t error;
  zip_error_init(&error);
  const BufferSource buffer{zip_source_buffer_create(nullptr, 0, 0, &error)};
  if (!buffer.source) throw ContentError(file.string() + ": no memory for the archive");
  zip_source_keep(buffer.source);
  zip_t* archive = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer.source);  // the failed open dropped its hold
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
  const std::vector<uint8_t> bytes = BufferBytes(buffer.source);
  if (bytes.empty()) throw ContentError(file.string() + ": the archive came out empty");
  WriteFileAtomically(file, bytes);
}

}  // namespace nimbrel
