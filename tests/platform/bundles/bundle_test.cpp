/*
 * Checks reading of bundle archives, parsing of version hashes and the cache that downloads
 * bundles and keeps them on disk. MakeBundle builds a real zip, and a local server offers it
 * whole, cut in half or replaced by plain text. Fetch starts a download and polls the HTTP client
 * and the cache until it is done. The count of requests tells whether a bundle came from the
 * server or from the cache folder.
 */
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/bundles/bundle_cache.h"
#include "temp_folder.h"
#include "test_server.h"

namespace nimbrel {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Reads the whole file unchanged, or gives an empty vector when it cannot be opened.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A bundle file as the content builder makes one, its assets stored as they are.
std::vector<uint8_t> MakeBundle(const Entries& entries) {
  TempFolder folder;
  const auto path = folder / "bundle.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : entries) {
    // The last argument, 0, leaves the buffer with the caller: libzip only points at content,
    // which must live until zip_close has read it.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // Stored without compression, so an asset's text can be found as it is in the archive's bytes,
    // which the test of damaged assets relies on.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // libzip writes the archive on closing; reading the path any earlier would find no finished
  // file.
  zip_close(archive);
  return ReadFile(path);
}

// The order counts, as AssetPaths is expected to list the assets as they were added.
const Entries kSpaceships = {{"Assets/Prefabs/Spaceships/Spaceships.prefab", "ship template"},
                             {"Assets/Prefabs/Spaceships/CameraRig.prefab", "camera rig"}};

TEST(BundleArchive, FindsAssetsInAnyLetterCase) {
  const auto archive = BundleArchive::Open(MakeBundle(kSpaceships));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->AssetPaths(), (std::vector<std::string>{"Assets/Prefabs/Spaceships/Spaceships.prefab",
                                                             "Assets/Prefabs/Spaceships/CameraRig.prefab"}));
  // Letter case is ignored in a lookup, while AssetPaths keeps the spelling of the archive.
  const auto rig = archive->Read("assets/prefabs/SPACESHIPS/camerarig.PREFAB");
  ASSERT_TRUE(rig);
  EXPECT_EQ(std::string(rig->begin(), rig->end()), "camera rig");
  EXPECT_TRUE(archive->Contains("Assets/Prefabs/Spaceships/Spaceships.prefab"));
  EXPECT_FALSE(archive->Contains("Assets/Prefabs/Spaceships/Missing.prefab"));
  EXPECT_FALSE(archive->Read("Assets/Prefabs/Spaceships/Missing.prefab"));
}

TEST(BundleArchive, RefusesWhatIsNotAnArchiveAndDamagedAssets) {
  std::string error;
  EXPECT_FALSE(BundleArchive::Open(std::vector<uint8_t>(100, 7), &error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(BundleArchive::Open({}));
  std::FILE* junk = std::tmpfile();
  ASSERT_TRUE(junk);
  std::fputs("not an archive", junk);
  // OpenFile takes over the handle even when it fails, so the test must not close it again.
  EXPECT_FALSE(BundleArchive::OpenFile(junk, &error)) << "and the file is closed";

  const std::string content(4000, 'x');
  auto bytes = MakeBundle({{"Assets/Prefabs/Big/Big.prefab", content}});
  // Change one byte of the stored asset, leaving the archive's directory intact.
  const auto at = std::search(bytes.begin(), bytes.end(), content.begin(), content.begin() + 100);
  ASSERT_NE(at, bytes.end());
  *at = 'y';
  const auto archive = BundleArchive::Open(bytes);
  ASSERT_TRUE(archive);
  // The archive still opens because its directory is whole; the damage shows only on reading, when
  // the data no longer fits the entry's checksum.
  EXPECT_FALSE(archive->Read("Assets/Prefabs/Big/Big.prefab"));
}

TEST(VersionHash, ReadsAndWritesThirtyTwoHexDigits) {
  const auto hash = VersionHash::Parse("00112233445566778899AABBCCDDEEFF");
  ASSERT_TRUE(hash);
  EXPECT_EQ(hash->ToString(), "00112233445566778899aabbccddeeff");
  // Empty, too short, two digits too long, one wrong letter at the right length, and a path. The
  // hash becomes part of where a bundle is kept, so nothing but digits may pass.
  for (const char* bad : {"", "0011", "00112233445566778899aabbccddeeffaa",
                          "0011223344556677889gaabbccddeeff", "../../../../../../../../etc/passwd"}) {
    EXPECT_FALSE(VersionHash::Parse(bad)) << bad;
  }
}

class Bundles : public ::testing::Test {
 protected:
  void SetUp() override {
    good = MakeBundle(kSpaceships);
    (*server).Get("/bundles/spaceships", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.set_content(std::string(good.begin(), good.end()), "application/octet-stream");
    });
    (*server).Get("/bundles/not-an-archive", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.set_content("plain text", "application/octet-stream");
    });
    // Promises the whole bundle, sends half and hangs up.
    (*server).Get("/bundles/cut-short", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      // The full size is announced and the first call sends half of it. The second call, at an
      // offset above 0, returns false, which ends the connection early.
      response.set_content_provider(good.size(), "application/octet-stream",
                                    [this](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;
                                      sink.write(reinterpret_cast<const char*>(good.data()), good.size() / 2);
                                      return true;
                                    });
    });
    // The routes are set before the server starts to answer.
    server.Start();
  }

  // A bundle's version is the hash of its bytes, so the cache can check what it received.
  std::string Hash(const std::vector<uint8_t>& bytes) const { return VersionHash::Of(bytes).ToString(); }

  // Returns when the download is done, which includes a failed one, so callers look at Error or
  // Archive. Nothing completes without the polling of both the client and the cache.
  std::shared_ptr<BundleDownload> Fetch(BundleCache& cache, const std::string& name, const std::string& path,
                                        const std::string& hash) {
    auto download = cache.Download(name, server.Url(path), hash);
    EXPECT_TRUE(PollUntil(
        [&] {
          http.Poll();
          cache.Poll();
        },
        [&] { return download->IsDone(); }))
        << name;
    return download;
  }

  // Counts regular files only, so folders left behind by a failed download do not matter. The root
  // has to exist, or the iterator throws.
  std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& root) const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
  }

  TempFolder folder;
  TestServer server;
  HttpClient http;
  std::vector<uint8_t> good;
  // Atomic because the server's handlers raise it on their own thread while the test reads it.
  std::atomic<int> requests = 0;
};

TEST_F(Bundles, AreFetchedOnceAndThenOpenedFromTheDevice) {
  std::shared_ptr<BundleArchive> fetched;
  {
    // This cache is gone at the end of the block, so the next one can know the bundle only from
    // the disk. The archive in fetched outlives it.
    BundleCache cache(folder / "bundles", http);
    const auto download = Fetch(cache, "Spaceships.prefab", "/bundles/spaceships", Hash(good));
    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(download->Progress(), 1);
    ASSERT_TRUE(download->Archive());
    EXPECT_TRUE(download->Archive()->Contains("Assets/Prefabs/Spaceships/CameraRig.prefab"));
    EXPECT_TRUE(cache.IsReady());
    fetched = download->Archive();
  }
  EXPECT_EQ(requests, 1);
  BundleCache again(folder / "bundles", http);
  const auto cached = Fetch(again, "Spaceships.prefab", "/bundles/spaceships", Hash(good));
  EXPECT_EQ(cached->Error(), "");
  ASSERT_TRUE(cached->Archive());
  // Still one request: the second cache answered from the kept file.
  EXPECT_EQ(requests, 1);
  // Both read from the file they were opened on, whatever becomes of it in the cache folder.
  for (const auto& file : FilesIn(folder / "bundles")) std::filesystem::remove(file);
  for (const auto& archive : {fetched, cached->Archive()}) {
    const auto rig = archive->Read("Assets/Prefabs/Spaceships/CameraRig.prefab");
    ASSERT_TRUE(rig);
    EXPECT_EQ(std::string(rig->begin(), rig->end()), "camera rig");
  }
}

TEST_F(Bundles, WhatIsCutShortDamagedOrOfAnotherVersionIsNeverKept) {
  BundleCache cache(folder / "bundles", http);
  // The rows fail at different stages: content that is not what a well-formed hash names, a broken
  // transfer, a hash that fits but bytes that are no archive, a missing route, and a malformed
  // hash.
  const struct {
    const char* path;
    std::string hash;
    const char* error;
  } cases[] = {
      {"/bundles/spaceships", std::string(32, '0'), "does not match its version hash"},
      {"/bundles/cut-short", Hash(good), ""},
      {"/bundles/not-an-archive", Hash({'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'}),
       "not a readable archive"},
      {"/bundles/missing", Hash(good), "HTTP error 404"},
      {"/bundles/spaceships", "not a hash", "is not 32 hexadecimal digits"},
  };
  for (const auto& c : cases) {
    const auto download = Fetch(cache, "Spaceships.prefab", c.path, c.hash);
    EXPECT_NE(download->Error(), "") << c.path;
    // The row without a text matches any message, so the check above is what demands an error
    // there.
    EXPECT_NE(download->Error().find(c.error), std::string::npos) << c.path << ": " << download->Error();
    EXPECT_FALSE(download->Archive()) << c.path;
    // Checked after each row, so a partial or rejected file cannot hide behind a later one.
    EXPECT_TRUE(FilesIn(folder / "bundles").empty()) << c.path;
  }
}

TEST_F(Bundles, ADamagedKeptFileIsFetchedAgain) {
  BundleCache cache(folder / "bundles", http);
  Fetch(cache, "Spaceships.prefab", "/bundles/spaceships", Hash(good));
  const auto kept = cache.PathOf("Spaceships.prefab", *VersionHash::Parse(Hash(good)));
  ASSERT_TRUE(std::filesystem::exists(kept));
  // Opening for both reading and writing does not cut the file, so just the first byte changes and
  // the size stays. The temporary stream closes at the end of the statement, before the next fetch
  // reads the file.
  std::fstream(kept, std::ios::in | std::ios::out | std::ios::binary).put('!');

  const auto download = Fetch(cache, "Spaceships.prefab", "/bundles/spaceships", Hash(good));
  EXPECT_EQ(download->Error(), "");
  EXPECT_TRUE(download->Archive());
  // The damaged file was noticed on opening, and the bundle was asked for a second time.
  EXPECT_EQ(requests, 2);
  // The fresh copy has taken the damaged one's place.
  EXPECT_EQ(ReadFile(kept), good);
}

TEST_F(Bundles, OtherVersionsCanBeRemoved) {
  BundleCache cache(folder / "bundles", http);
  const std::string current = Hash(good);
  // 31 letters and one more make 32 hexadecimal digits, so it parses as a hash that no bundle here
  // has.
  const std::string old = std::string(31, 'a') + "b";
  Fetch(cache, "Spaceships.prefab", "/bundles/spaceships", current);
  const auto oldPath = cache.PathOf("Spaceships.prefab", *VersionHash::Parse(old));
  const auto otherBundle = cache.PathOf("Shots.prefab", *VersionHash::Parse(old));
  for (const auto& path : {oldPath, otherBundle}) {
    std::filesystem::create_directories(path.parent_path());
    // Not a bundle at all: removal goes by the path, so any content will do.
    std::ofstream(path) << "older";
  }
  // A hash that does not parse removes nothing; otherwise every version would count as another
  // one.
  cache.ClearOtherCachedVersions("Spaceships.prefab", "bad hash");
  EXPECT_TRUE(std::filesystem::exists(oldPath));
  cache.ClearOtherCachedVersions("Spaceships.prefab", current);
  EXPECT_FALSE(std::filesystem::exists(oldPath));
  EXPECT_TRUE(std::filesystem::exists(cache.PathOf("Spaceships.prefab", *VersionHash::Parse(current))));
  // The same old hash under another bundle's name stays, as clearing concerns one name.
  EXPECT_TRUE(std::filesystem::exists(otherBundle));
}

TEST_F(Bundles, NamesFromOutsideStayInsideTheCache) {
  BundleCache cache(folder / "cache" / "bundles", http);
  // Steps upwards, an absolute path, the two dot names, an empty name and mixed separators, each
  // of which could leave the folder if joined to it unchanged.
  for (const char* name : {"../../escaped", "/etc/escaped", "..", ".", "", "a/../../b\\c"}) {
    const auto download = Fetch(cache, name, "/bundles/spaceships", Hash(good));
    EXPECT_EQ(download->Error(), "") << name;
    // Clearing must stay inside as well: it may not delete another name's bundle.
    cache.ClearOtherCachedVersions(name, Hash(good));
  }
  // Searched from the temporary folder, two levels above the bundles, so a file that got out by
  // "../../" would be listed too.
  const auto files = FilesIn(folder.path);
  // Six names leave six files, so no two names share a place.
  EXPECT_EQ(files.size(), 6u);
  for (const auto& file : files) {
    // A kept file lies exactly two levels below the cache folder: a folder for the name, then the
    // file.
    EXPECT_EQ(file.parent_path().parent_path(), folder / "cache" / "bundles") << file;
  }
}

TEST_F(Bundles, AReleasedDownloadNeverCompletes) {
  BundleCache cache(folder / "bundles", http);
  auto download = cache.Download("Spaceships.prefab", server.Url("/bundles/spaceships"), Hash(good));
  download->Release();
  // This second fetch polls the same client and cache, which gives the released download every
  // chance to complete if it still could.
  auto other = Fetch(cache, "Other.prefab", "/bundles/spaceships", Hash(good));
  EXPECT_EQ(other->Error(), "");
  EXPECT_FALSE(download->IsDone());
  EXPECT_FALSE(download->Archive());
}

}  // namespace
}  // namespace nimbrel
