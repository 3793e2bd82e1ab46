/*
 * Fetches bundles by name and version hash, looking on the device before the network. Download
 * queues LookInCache on the files thread; its Outcome waits in a locked list until Poll, on the
 * main thread, either completes the download or starts an HTTP request. The request's callback
 * sends the body back to the files thread, where Keep checks and stores it, and a later Poll
 * completes the download. Jobs and callbacks hold downloads only weakly, so dropping one is enough
 * to abandon it.
 */
#include "platform/bundles/bundle_cache.h"

#include <sodium.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/engine_log.h"
#include "platform/storage/atomic_file.h"

namespace nimbrel {
namespace {

constexpr const char* kBundleExtension = ".bundle";
// A folder name has at most 64 readable characters, a dash and 16 digest digits: 81 in all.
constexpr size_t kLongestReadableName = 64;
constexpr size_t kNameDigestBytes = 8;

/// A folder name for a bundle name: its harmless characters for whoever looks at the folder, then a
/// digest of the whole name, so that every name gets a folder of its own and none can climb out.
std::string FolderName(std::string_view name) {
  std::string readable;
  for (char c : name.substr(0, kLongestReadableName)) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    // A dot cannot come first, so no name turns into "." or ".." or a hidden folder: "../x" reads
    // as "_._x", and "ships/main" as "ships_main".
    readable += plain && !(readable.empty() && c == '.') ? c : '_';
  }
  uint8_t digest[kNameDigestBytes];
  // Hashes the whole name, not just the readable part, so names that share their first 64
  // characters or differ only in replaced ones still get different folders.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const uint8_t*>(name.data()), name.size(),
                     nullptr, 0);
  std::string hex;
  for (uint8_t byte : digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return readable + "-" + hex;
}

/// The whole of a file just opened, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadAll(std::FILE* file) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  for (;;) {
    const size_t count = std::fread(chunk, 1, sizeof chunk, file);
    bytes.insert(bytes.end(), chunk, chunk + count);
    // A short read means either the end of the file or an error; ferror below tells which. The
    // file is left open for the caller.
    if (count < sizeof chunk) break;
  }
  if (std::ferror(file)) return std::nullopt;
  return bytes;
}

/// A kept version's file name gives its hash back; anything else in a bundle folder is not a version.
std::optional<VersionHash> VersionOfFile(const std::filesystem::path& file) {
  if (file.extension() != kBundleExtension) return std::nullopt;
  return VersionHash::Parse(file.stem().string());
}

}  // namespace

float BundleDownload::Progress() const {
  // A failed download goes back to 0. Before it is done, 0 also covers the time spent looking in
  // the cache, when there is no request yet.
  if (done) return error.empty() ? 1.0f : 0.0f;
  return request ? request->Progress() : 0.0f;
}

void BundleDownload::Release() {
  // Set before Cancel, so that the request's callback finds it if it runs from there. Poll skips
  // released downloads, so one released before its completion never becomes done.
  released = true;
  if (request) request->Cancel();
  request.reset();
  archive.reset();
}

BundleCache::BundleCache(std::filesystem::path directory, HttpClient& http, HttpLimits limits)
    : directory(std::move(directory)), http(http), limits(limits) {
  // Folder names and version hashes both need libsodium, so it starts before the first job. A
  // second call returns 1, which is no failure.
  if (sodium_init() < 0) throw std::runtime_error("The cryptography library cannot start");
  files.Run([this] { Prepare(); });
}

BundleCache::~BundleCache() {
  *alive = false;
  // HTTP callbacks share the alive flag and give up before touching the cache once it is false.
  // The thread is stopped here, while the members its jobs use still exist.
  files.Stop();
}

std::filesystem::path BundleCache::PathOf(std::string_view name, const VersionHash& hash) const {
  return directory / FolderName(name) / (hash.ToString() + kBundleExtension);
}

void BundleCache::Deliver(Outcome outcome) {
  // Called from the files thread and from the main thread. It only queues; the download itself is
  // changed in Poll.
  std::lock_guard guard(lock);
  outcomes.push_back(std::move(outcome));
}

void BundleCache::Prepare() {
  try {
    std::filesystem::create_directories(directory);
    // Half-written files of a run that ended while writing.
    for (const auto& folder : std::filesystem::directory_iterator(directory)) {
      if (!folder.is_directory()) continue;
      for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        // Whatever does not parse as a version goes, such as a leftover under a temporary name.
        // Complete versions stay and are checked against their hash when asked for.
        if (!VersionOfFile(file.path())) std::filesystem::remove(file.path());
      }
    }
  } catch (const std::filesystem::filesystem_error& problem) {
    usable = false;
    EngineLog::Error(std::string("The bundle cache cannot use its folder; bundles are not kept: ") +
                     problem.what());
  }
  // Set after a failure as well: with usable false, downloads still work but go to the network
  // each time.
  ready = true;
}

std::shared_ptr<BundleDownload> BundleCache::Download(std::string name, std::string url,
                                                      std::string_view hashText) {
  auto download = std::make_shared<BundleDownload>();
  download->name = std::move(name);
  download->url = std::move(url);
  const auto hash = VersionHash::Parse(hashText);
  if (!hash) {
    // Even this immediate failure goes through the queue, so the caller sees the download complete
    // in Poll like the others.
    Deliver({download, false,
             "The bundle version hash \"" + std::string(hashText) + "\" is not 32 hexadecimal digits"});
    return download;
  }
  download->hash = *hash;
  std::weak_ptr<BundleDownload> weak = download;
  files.Run([this, weak, path = PathOf(download->name, *hash), hash = *hash] {
    Deliver(LookInCache(weak, path, hash));
  });
  return download;
}

BundleCache::Outcome BundleCache::LookInCache(const std::weak_ptr<BundleDownload>& weak,
                                              const std::filesystem::path& path, VersionHash hash) {
  // When nobody holds the download any more, reading the file would be wasted; Poll drops the
  // outcome, so no fetch follows.
  if (!usable || weak.expired()) return {weak, true};
  // The archive reads from the very file whose bytes were checked, whatever becomes of the path.
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) {
    // A missing file is the ordinary case of a version not kept yet, so only other errors are
    // logged.
    if (errno != ENOENT) {
      EngineLog::Warning("A kept bundle cannot be opened and is fetched again: " + path.string() + ": " +
                         std::strerror(errno));
    }
    return {weak, true};
  }
  const std::optional<std::vector<uint8_t>> bytes = ReadAll(file);
  if (!bytes) {
    EngineLog::Warning("A kept bundle cannot be read and is fetched again: " + path.string());
    std::fclose(file);
    return {weak, true};
  }
  if (VersionHash::Of(*bytes) == hash) {
    // OpenFile takes the file and closes it even when it fails, so only the branch for a wrong
    // hash closes it here. Both failures go on to the removal below.
    if (auto archive = BundleArchive::OpenFile(file)) return {weak, false, {}, std::move(archive)};
  } else {
    std::fclose(file);
  }
  EngineLog::Warning("A kept bundle was damaged and is fetched again: " + path.string());
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return {weak, true};
}

BundleCache::Outcome BundleCache::Keep(const std::weak_ptr<BundleDownload>& weak, std::vector<uint8_t> body,
                                       const std::filesystem::path& path, VersionHash hash) {
  if (VersionHash::Of(body) != hash) {
    return {weak, false, "The downloaded bundle does not match its version hash " + hash.ToString()};
  }
  std::vector<uint8_t> copy;
  // Open takes the body away, yet the file is written only once the archive has proved readable,
  // so the bytes are copied first. Without a usable folder the copy is spared.
  if (usable) copy = body;
  std::string problem;
  auto archive = BundleArchive::Open(std::move(body), &problem);
  if (!archive) return {weak, false, "The downloaded bundle is not a readable archive: " + problem};
  if (usable) {
    try {
      std::filesystem::create_directories(path.parent_path());
      WriteFileAtomically(path, copy, kSharedFile);
      // Read from the device's copy from now on, rather than held in memory for the whole run.
      if (std::FILE* kept = std::fopen(path.c_str(), "rbe")) {
        // If the kept file cannot be opened, the archive in memory is handed out instead. A
        // filesystem error while writing likewise costs only the kept copy, not the download.
        if (auto fromFile = BundleArchive::OpenFile(kept)) archive = std::move(fromFile);
      }
    } catch (const std::filesystem::filesystem_error& failure) {
      EngineLog::Warning(std::string("A downloaded bundle could not be kept: ") + failure.what());
    }
  }
  return {weak, false, {}, std::move(archive)};
}

void BundleCache::Poll() {
  std::vector<Outcome> arrived;
  {
    // The list is swapped out so that the lock is not held below: a callback run during http.Get
    // would call Deliver, which takes the same lock.
    std::lock_guard guard(lock);
    arrived.swap(outcomes);
  }
  for (auto& outcome : arrived) {
    const auto download = outcome.download.lock();
    if (!download || download->released || download->done) continue;
    if (!outcome.mustFetch) {
      download->done = true;
      download->error = std::move(outcome.error);
      download->archive = std::move(outcome.archive);
      download->request.reset();
      continue;
    }
    std::weak_ptr<BundleDownload> weak = download;
    // The callback captures the download weakly, since the download owns the request and a strong
    // pointer could keep both alive. It tests alive before anything that uses the cache.
    download->request = http.Get(download->url, limits, [this, weak, alive = alive](HttpRequest& request) {
      const auto waiting = weak.lock();
      if (!*alive || !waiting || waiting->released) return;
      if (!request.Error().empty()) {
        Deliver({weak, false, request.Error()});
        return;
      }
      // Hashing, unpacking the directory and writing are slow for a large bundle, so they run on
      // the files thread. The lambda is mutable so that the body can be moved on rather than
      // copied.
      files.Run([this, weak, body = request.TakeBody(), path = PathOf(waiting->name, waiting->hash),
                 hash = waiting->hash]() mutable { Deliver(Keep(weak, std::move(body), path, hash)); });
    });
  }
}

void BundleCache::ClearOtherCachedVersions(std::string_view name, std::string_view keepHashText) {
  const auto keep = VersionHash::Parse(keepHashText);
  if (!keep) {
    EngineLog::Warning("Cached versions are kept: the hash \"" + std::string(keepHashText) +
                       "\" cannot be read");
    return;
  }
  const auto folder = directory / FolderName(name);
  std::error_code problem;
  // With the error code, a bundle that has no folder yet gives an empty loop instead of an
  // exception.
  for (const auto& file : std::filesystem::directory_iterator(folder, problem)) {
    const auto version = VersionOfFile(file.path());
    // Hashes are compared as bytes, so a keepHashText in capitals still keeps the file named in
    // lower case. Files that are not versions are left for Prepare.
    if (version && *version != *keep) std::filesystem::remove(file.path(), problem);
  }
}

}  // namespace nimbrel
