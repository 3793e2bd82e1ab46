/*
 * Follows asset bundles from the manifest that lists them, through the registry and the download
 * into the disk cache, to the assets handed to callers. Bundles are built in memory and served by
 * a local server; the manifest is published after the server starts, because its entries carry the
 * server's address. Downloads finish over several frames, so the tests step frames until a
 * callback or a restart has been recorded. Once a bundle is at hand, the same calls answer before
 * they return, and several checks rely on that.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "assets/asset_loader.h"
#include "assets/commands/asset_handler.h"
#include "bundle_fixture.h"
#include "platform/audio/audio_clip.h"

namespace nimbrel::testing {
namespace {

// The requested name is lowercased and loses its extension, then the first listed name that begins
// with it wins, even when an exact match comes later. "Shots.prefab" becomes "shots", which finds
// u1 when shots is listed first but u2 when shotssounds is. The order of the list is therefore
// part of its meaning. ".prefab" leaves an empty base, which every name begins with, so the first
// entry answers.
TEST_F(BundleTest, ManifestFindsTheFirstListedNameThatBeginsWithTheBase) {
  const std::string shotsFirst =
      R"({"BundlesInfo":[{"Name":"shots","Hash":"a","Url":"u1"},{"Name":"shotssounds","Hash":"b","Url":"u2"}]})";
  const std::string soundsFirst =
      R"({"BundlesInfo":[{"Name":"shotssounds","Hash":"b","Url":"u2"},{"Name":"shots","Hash":"a","Url":"u1"}]})";
  const struct {
    const std::string& document;
    const char* requested;
    const char* url;
  } cases[] = {
      {shotsFirst, "Shots.prefab", "u1"}, {shotsFirst, "ShotsSounds.wav", "u2"}, {shotsFirst, "SHOTS", "u1"},
      {shotsFirst, ".prefab", "u1"},      {soundsFirst, "Shots.prefab", "u2"},
  };
  for (const auto& c : cases) {
    BundleManifest manifest;
    manifest.Overwrite(c.document);
    const auto info = manifest.GetBundleInfoWithName(c.requested);
    ASSERT_TRUE(info) << c.requested;
    EXPECT_EQ(info->Url, c.url) << c.requested;
  }

  BundleManifest manifest;
  manifest.Overwrite(shotsFirst);
  manifest.Overwrite(R"({"Other":1})");
  EXPECT_EQ(manifest.BundlesInfo.size(), 2u) << "a text without the list keeps the list";
  // A name that matches nothing gives null, and the log holds the searched base along with the
  // listed names, which is what the next two checks look for.
  EXPECT_FALSE(manifest.GetBundleInfoWithName("Missing.prefab"));
  EXPECT_TRUE(Logged("Failed to find bunlde with name missing in bundles: "));
  EXPECT_TRUE(Logged(" : shotssounds"));
  // Valid JSON whose root is not an object is refused with an exception, unlike an object that
  // merely lacks the list.
  EXPECT_THROW(manifest.Overwrite("[1, 2]"), std::invalid_argument);
}

// A bundle copies its manifest entry when it is first asked for, so a later manifest does not
// change one already made. The registry key includes the extension, and a name without one answers
// to the .prefab bundle.
TEST_F(BundleTest, RegistryMakesABundleOnceAndKeepsWhatTheManifestSaidThen) {
  BundlesManager registry;
  registry.Manifest().Overwrite(R"({"BundlesInfo":[{"Name":"spaceships","Hash":"h1","Url":"u1"}]})");
  const auto made = registry.Get("Spaceships.prefab");
  EXPECT_EQ(made->Hash(), "h1");
  EXPECT_EQ(registry.Get("Spaceships"), made);
  EXPECT_EQ(registry.Bundles().size(), 1u);

  // An unlisted name throws and must leave no half-made entry behind, hence the unchanged count
  // below.
  EXPECT_THROW(registry.Get("Beacon.prefab"), std::runtime_error);
  EXPECT_EQ(registry.Bundles().size(), 1u);

  registry.Manifest().Overwrite(R"({"BundlesInfo":[{"Name":"spaceships","Hash":"h2","Url":"u2"}]})");
  EXPECT_EQ(registry.Get("Spaceships.prefab")->Hash(), "h1");
  // The .wav name is a new key, so this bundle is made now, from the second manifest, while the
  // .prefab one above still has h1.
  EXPECT_EQ(registry.Get("Spaceships.wav")->Hash(), "h2");
  // Nothing to fetch counts as finished, so an empty list reports 1 and not 0.
  EXPECT_FLOAT_EQ(registry.GetPreCacheProgress({}), 1);
  EXPECT_FLOAT_EQ(registry.GetPreLoadProgress({"Spaceships.prefab"}), 0);
}

TEST_F(BundleTest, PreCachesAListAndReportsItsLowestProgress) {
  const std::string hangar = MakeBundle({{"Assets/Prefabs/Hangar/Hangar.prefab", R"({"name":"Deck"})"}});
  const std::string music = MakeBundle({{"Assets/Prefabs/MusicHangar1/MusicHangar1.mp3", "tune"}});
  Serve("hangar", hangar);
  Serve("music", music);
  server.Start();
  Publish({Entry("hangar", "hangar", hangar), Entry("musichangar1", "music", music)});
  const std::vector<std::string> list = {"Hangar.prefab", "MusicHangar1.mp3"};

  EXPECT_FLOAT_EQ(AssetLoader::GetPreCacheProgress(list), 0);
  int done = 0;
  AssetLoader::PreCache(list, [&] { ++done; });
  ASSERT_TRUE(RunUntil([&] { return done > 0; }));
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(AssetLoader::GetPreCacheProgress(list), 1);
  EXPECT_EQ(downloads, 2);
  // The cache path is built from both the bundle name and its hash, so another version of the same
  // bundle has a path of its own.
  EXPECT_TRUE(std::filesystem::exists(cache.PathOf("Hangar.prefab", *VersionHash::Parse(HashOf(hangar)))));

  AssetLoader::PreCache(list, [&] { ++done; });
  EXPECT_EQ(done, 2) << "bundles at hand complete inside the call";
  AssetLoader::PreCache({}, [&] { ++done; });
  // A few frames give a deferred callback the chance to arrive, so the unchanged count shows that
  // none was queued.
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(done, 2) << "an empty list never completes";
  EXPECT_EQ(downloads, 2);
}

// Load hands out one shared asset, while Create makes a new copy on each call. Without an asset
// name, both take the asset named after the bundle. The first Load has to wait for the download;
// later calls on the same bundle are checked without stepping a frame.
TEST_F(BundleTest, LoadsSharedAssetsAndCreatesNewCopies) {
  const std::string beacon = MakeBundle({{"Assets/Prefabs/Beacon/Beacon.prefab", R"({"name":"Beacon"})"},
                                         {"Assets/Prefabs/Beacon/Ping.wav", Wav()}});
  const std::string chimes = MakeBundle({{"Assets/Prefabs/Chimes/Bell.wav", Wav()}});
  ServeAndPublish({{"beacon", beacon}, {"chimes", chimes}});

  std::shared_ptr<Template> loaded;
  AssetLoader::Load<Template>("Beacon.prefab", std::nullopt, [&](auto asset) { loaded = asset; });
  EXPECT_FALSE(loaded) << "the bundle is still on its way";
  ASSERT_TRUE(RunUntil([&] { return loaded != nullptr; }));
  EXPECT_EQ(loaded->Name(), "Beacon");

  std::shared_ptr<Template> again;
  AssetLoader::Load<Template>("Beacon.prefab", "Beacon", [&](auto asset) { again = asset; });
  EXPECT_EQ(again, loaded) << "a cached asset is handed out at once, shared";

  std::vector<Ref<SceneObject>> made;
  for (int i = 0; i < 2; ++i) {
    AssetLoader::Create<Template>("Beacon.prefab", std::nullopt,
                                  [&](Ref<SceneObject> object) { made.push_back(object); });
  }
  ASSERT_EQ(made.size(), 2u);
  ASSERT_TRUE(made[0] && made[1]);
  EXPECT_NE(made[0], made[1]);
  EXPECT_EQ(made[0]->Name(), "Beacon(Clone)");

  std::shared_ptr<AudioClip> ping, pingCopy;
  AssetLoader::Load<AudioClip>("Beacon.prefab", "Ping.wav", [&](auto clip) { ping = clip; });
  AssetLoader::Create<AudioClip>("Beacon.prefab", "Ping.wav", [&](auto clip) { pingCopy = clip; });
  ASSERT_TRUE(ping && pingCopy);
  EXPECT_EQ(ping->Frames(), 800);
  EXPECT_NE(ping, pingCopy);

  std::shared_ptr<AudioClip> bell;
  AssetLoader::Load<AudioClip>("Chimes.wav", "Bell", [&](auto clip) { bell = clip; });
  ASSERT_TRUE(RunUntil([&] { return bell != nullptr; }))
      << "a name without a dot takes the bundle's extension";
  EXPECT_EQ(AssetLoader::Bundles().Get("Chimes.wav")->LoadedAssets(), std::vector<std::string>{"Bell.wav"});

  // A failed Create still calls back, with a null object, so a caller waiting for the answer is
  // not left hanging.
  bool answered = false;
  AssetLoader::Create<Template>("Beacon.prefab", "Missing", [&](Ref<SceneObject> object) {
    answered = true;
    EXPECT_FALSE(object);
  });
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Logged("Failed to load asset Assets/Prefabs/Beacon/Missing.prefab from "));
  EXPECT_TRUE(Logged("Failed to create Missing"));
  // A bundle missing from the manifest throws instead of calling back, so the null callback is
  // never reached.
  EXPECT_THROW(AssetLoader::Load<Template>("Unlisted.prefab", std::nullopt, nullptr), std::runtime_error);
}

TEST_F(BundleTest, KeepingOnlySomeBundlesUnloadsTheOthersWholeAndMakesNoBundleOfAnAssetName) {
  const std::string beacon = MakeBundle({{"Assets/Prefabs/Beacon/Beacon.prefab", R"({"name":"Beacon"})"},
                                         {"Assets/Prefabs/Beacon/Ping.wav", Wav()}});
  const std::string chimes = MakeBundle({{"Assets/Prefabs/Chimes/Bell.wav", Wav()}});
  // "pingpong" would answer to the asset name Ping.wav if that were walked as a bundle name.
  ServeAndPublish({{"beacon", beacon}, {"chimes", chimes}},
                  {Entry("pingpong", "chimes", chimes), Entry("idle", "chimes", chimes)});
  int loads = 0;
  AssetLoader::Load<Template>("Beacon.prefab", std::nullopt, [&](auto) { ++loads; });
  AssetLoader::Load<AudioClip>("Beacon.prefab", "Ping.wav", [&](auto) { ++loads; });
  AssetLoader::Load<AudioClip>("Chimes.wav", "Bell", [&](auto) { ++loads; });
  ASSERT_TRUE(RunUntil([&] { return loads == 3; }));
  AssetLoader::Bundles().Get("Idle.prefab");  // registered, never downloaded
  // Taken after Idle.prefab is registered, so the later comparison shows both that unloading keeps
  // its registry entries and that it adds none, such as pingpong.
  const size_t registered = AssetLoader::Bundles().Bundles().size();

  EXPECT_EQ(AssetHandler::UnloadAllBut({"Beacon"}), std::vector<std::string>{"Chimes.wav"})
      << "a bundle is kept by the name the registry answers to; one never downloaded is left alone";
  const auto kept = AssetLoader::Bundles().Get("Beacon.prefab");
  EXPECT_TRUE(kept->HasArchive());
  std::vector<std::string> still = kept->LoadedAssets();
  // Sorted because the test does not depend on the order in which loaded assets are reported.
  std::sort(still.begin(), still.end());
  EXPECT_EQ(still, (std::vector<std::string>{"Beacon.prefab", "Ping.wav"}));
  const auto dropped = AssetLoader::Bundles().Get("Chimes.wav");
  EXPECT_FALSE(dropped->HasArchive());
  EXPECT_TRUE(dropped->LoadedAssets().empty());
  EXPECT_FLOAT_EQ(dropped->CacheProgress(), 0);
  EXPECT_EQ(AssetLoader::Bundles().Bundles().size(), registered);

  // Chimes.wav was already unloaded by the first call, so only the bundle that still has its
  // archive is named this time.
  EXPECT_EQ(AssetHandler::UnloadAllBut({}), std::vector<std::string>{"Beacon.prefab"});
  EXPECT_TRUE(AssetLoader::GetLoadedAssets().empty());
}

// The listed hash is that of the broken bundle itself, so download and archive both pass and only
// the assets inside fail to decode. Each failure is logged and answered with null, and no restart
// is involved.
TEST_F(BundleTest, DamagedAssetsAreLoggedAndRefused) {
  const std::string broken = MakeBundle({{"Assets/Prefabs/Wreck/Wreck.prefab", "{\"name\": "},
                                         {"Assets/Prefabs/Wreck/Noise.wav", "RIFF but not a sound"}});
  Serve("wreck", broken);
  server.Start();
  Publish({Entry("wreck", "wreck", broken)});
  bool templateAnswered = false, clipAnswered = false;
  AssetLoader::Load<Template>("Wreck.prefab", std::nullopt, [&](auto asset) {
    templateAnswered = true;
    EXPECT_FALSE(asset);
  });
  ASSERT_TRUE(RunUntil([&] { return templateAnswered; }));
  AssetLoader::Load<AudioClip>("Wreck.prefab", "Noise.wav", [&](auto asset) {
    clipAnswered = true;
    EXPECT_FALSE(asset);
  });
  EXPECT_TRUE(clipAnswered);
  EXPECT_TRUE(Logged("The template Assets/Prefabs/Wreck/Wreck.prefab cannot be read"));
  EXPECT_TRUE(Logged("The sound Assets/Prefabs/Wreck/Noise.wav cannot be read"));
}

// Three different faults end the same way: wrong content for the listed hash, a transfer cut off
// midway, and content that matches its hash but is no archive. Each uses up the download attempts,
// asks for a single restart, never reports completion and leaves nothing in the cache.
TEST_F(BundleTest, ABundleThatCannotBeHadIsTriedThreeTimesThenTheGameRestarts) {
  const std::string good = MakeBundle({{"Assets/Prefabs/Rocks/Rocks.prefab", R"({"name":"Rocks"})"}});
  std::string damaged = good;
  // Changes one byte in the middle and keeps the length, so the size alone cannot give the damage
  // away.
  damaged[damaged.size() / 2] ^= 0x55;
  const std::string notArchive = "plain text";
  Serve("damaged", damaged);
  Serve("not-an-archive", notArchive);
  (*server).Get("/cut-short", [&](const httplib::Request&, httplib::Response& response) {
    ++downloads;
    // Announces the full length but sends only the first half; the second call returns false,
    // which breaks off the response.
    response.set_content_provider(good.size(), "application/octet-stream",
                                  [&](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset > 0) return false;
                                    sink.write(good.data(), good.size() / 2);
                                    return true;
                                  });
  });
  server.Start();
  const struct {
    const char* bundle;
    const char* listed;
    const char* path;
    const std::string& hashed;
  } cases[] = {
      {"Damaged.prefab", "damaged", "damaged", good},
      {"Truncated.prefab", "truncated", "cut-short", good},
      {"Plain.prefab", "plain", "not-an-archive", notArchive},
  };
  for (const auto& c : cases) {
    downloads = 0;
    restarts.clear();
    Publish({Entry(c.listed, c.path, c.hashed)});
    bool done = false;
    AssetLoader::PreCache({c.bundle}, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return !restarts.empty(); })) << c.bundle;
    EXPECT_EQ(restarts, std::vector<std::string>{"Loading Game Again"});
    EXPECT_EQ(downloads, Bundle::kDownloadAttempts) << c.bundle;
    EXPECT_FALSE(done) << c.bundle;
    EXPECT_FALSE(AssetLoader::Bundles().Get(c.bundle)->HasArchive()) << c.bundle;
    // A bad file left under the listed hash could be taken for a good one at the next start.
    EXPECT_FALSE(std::filesystem::exists(cache.PathOf(c.bundle, *VersionHash::Parse(HashOf(c.hashed)))));
  }
  EXPECT_TRUE(Logged("Trying to redownload again"));
}

// Giving up on a bundle is not final: the registered bundle takes its address from the next
// manifest, although a bundle otherwise keeps the entry it was made with.
TEST_F(BundleTest, ABundleGivenUpOnTakesTheNextManifestsEntryAndAsksThePlayerOnceRestartsDoNotBringIt) {
  const std::string good =
      MakeBundle({{"Assets/Prefabs/Asteroids/Asteroids.prefab", R"({"name":"Asteroids"})"}});
  Serve("asteroids", good);
  server.Start();
  std::vector<std::string> asked;
  // Starts from a copy of the current hooks so that the fixture's restart recording stays in place
  // and only the question to the player is replaced.
  AssetHooks hooks = AssetHooks::Get();
  hooks.askToTryAgain = [&](const std::string& reason) { asked.push_back(reason); };
  AssetHooks::Set(hooks);

  // Listed where nothing is served: each round of tries restarts the game, until a few rounds in a
  // row have not brought the bundle; then the player is asked.
  Publish({Entry("asteroids", "gone", good)});
  // Two rounds beyond the restart limit, so the player must be asked twice, which shows that
  // restarts do not resume after the first question.
  const size_t rounds = Bundle::kRestartsBeforeAsking + 2;
  for (size_t round = 1; round <= rounds; ++round) {
    AssetLoader::PreCache({"Asteroids.prefab"}, [] {});
    // A round ends in either one restart or one question, so the two counts together equal the
    // number of rounds finished.
    ASSERT_TRUE(RunUntil([&] { return restarts.size() + asked.size() == round; })) << round;
  }
  EXPECT_EQ(restarts.size(), static_cast<size_t>(Bundle::kRestartsBeforeAsking));
  EXPECT_EQ(asked,
            std::vector<std::string>(rounds - restarts.size(), "The bundle Asteroids.prefab cannot be had"));

  // The content server lists it where it is by the player's next try.
  Publish({Entry("asteroids", "asteroids", good)});
  bool done = false;
  AssetLoader::PreCache({"Asteroids.prefab"}, [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  const auto bundle = AssetLoader::Bundles().Get("Asteroids.prefab");
  EXPECT_TRUE(bundle->HasArchive());
  EXPECT_EQ(bundle->Url(), server.Url("/asteroids"));
  EXPECT_EQ(restarts.size() + asked.size(), rounds) << "no more restarts once it arrived";
}

}  // namespace
}  // namespace nimbrel::testing
