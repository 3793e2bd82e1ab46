// The server's HTTP side, which hands out the content build, and the way into the hangar after the
// bundles are loaded: over real loopback sockets.

#include <httplib.h>

#include <fstream>

#include "server/asset_catalogue.h"
#include "server/content_server.h"
#include "server_fixture.h"

namespace nimbrel::server {
namespace {

// {{ContentBase}} is a placeholder that the server replaces with its own address when it serves
// the manifest; the port is not known before it runs.
constexpr const char* kManifest =
    R"({"BundlesInfo": [{"Name": "hangar", "Hash": "00", "Url": "{{ContentBase}}/hangar.bundle"},)"
    R"( {"Name": "skyboxes", "Hash": "11", "Url": "{{ContentBase}}/skyboxes.bundle"}]})";

// The stream is a temporary, so the file is closed and complete when the statement ends. Binary
// mode keeps the bytes from being changed on platforms that translate line ends.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Adds a small content folder to the server fixture: a manifest, the two bundles it lists, and a
// file beside the folder that must never be served.
class ContentTest : public ServerTest {
 protected:
  ContentTest() : content(folder / "content") {
    std::filesystem::create_directories(content);
    Write(content / "manifest.json", kManifest);
    // The explicit length takes the literal's 13 characters and its closing zero byte, 14 in all.
    Write(content / "hangar.bundle", std::string("PK\x03\x04 the deck", 14));
    Write(content / "skyboxes.bundle", "the skies");
    Write(folder / "secret.txt", "not content");
  }
  // Used in place of StartServer. The accounts get a folder of their own, next to the content and
  // not inside it.
  void StartWithContent() {
    server.reset();
    LocalServer::Options options;
    options.dataDirectory = folder / "accounts";
    options.gameConfig = config;
    options.clock = clock;
    options.contentDirectory = content;
    server = std::make_unique<LocalServer>(options);
    server->Start();
  }
  /// Signs a new pilot in and answers every push up to the hangar's bundles.
  std::unique_ptr<TestClient> SignedInPilot(std::vector<std::string>& cached,
                                            std::vector<std::string>& loaded) {
    // Spells the conversation out, unlike TakePushes, because the tests need the bundle lists and
    // the manifest's address from the records on the way. It stops before the scene load, which is
    // left for the caller to take. Both bundle replies carry back the id of the request they
    // answer.
    auto client = Connect();
    ReqHello hello;
    hello.buildNumber = "10621";
    client->Send(hello);
    client->Next<ResHello>();
    client->Next<ResUserStartSignIn>();
    client->Send(ReqUserRegister());
    const auto account = client->Next<ResUserRegister>();
    ReqUserSignIn signIn;
    signIn._id = account->_id;
    signIn.password = account->password;
    client->Send(signIn);
    EXPECT_EQ(client->Next<ResUserSignIn>()->responseCode, 0);
    manifestUrl = client->Next<ResUserSetGameConfig>()->config->Connection->AssetsManifestUrl;
    client->Send(ReqUserSetGameConfigResult());
    client->Next<ResUserSetUserConfig>();
    client->Send(ReqUserSetUserConfigResult());
    const auto cache = client->Next<ResAssetsCache>();
    cached = cache->assets;
    ReqAssetsCacheResult cacheDone;
    cacheDone.id = cache->id;
    client->Send(cacheDone);
    const auto load = client->Next<ResAssetsLoad>();
    loaded = load->assets;
    ReqAssetsLoadResult loadDone;
    loadDone.id = load->id;
    client->Send(loadDone);
    return client;
  }

  std::filesystem::path content;
  std::string manifestUrl;
};

TEST_F(ContentTest, ServesTheManifestWithItsOwnAddressAndOnlyTheFilesOfItsFolder) {
  ContentServer http(content);
  http.Start();
  httplib::Client client(http.BaseUrl());
  const auto manifest = client.Get("/manifest.json");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->status, 200);
  // The placeholder must be gone entirely, and the bundle's address must begin with the one the
  // client is using.
  EXPECT_EQ(manifest->body.find("{{ContentBase}}"), std::string::npos);
  EXPECT_NE(manifest->body.find(http.BaseUrl() + "/hangar.bundle"), std::string::npos);
  const auto bundle = client.Get("/skyboxes.bundle");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->body, "the skies");
  EXPECT_EQ(http.ListedBundles(), (std::set<std::string>{"hangar", "skyboxes"}));

  // %2e is an encoded dot and %2f an encoded slash, so the first three paths all aim at the file
  // above the folder. The others are a hidden name, a file that does not exist and a real file's
  // name under a subfolder that does not. All get the same 404.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/.hidden",
                           "/missing.bundle", "/sub/hangar.bundle"}) {
    const auto refused = client.Get(path);
    ASSERT_TRUE(refused) << path;
    EXPECT_EQ(refused->status, 404) << path;
    EXPECT_EQ(refused->body.find("not content"), std::string::npos) << path;
  }
}

TEST_F(ContentTest, NoIdleConnectionHoldsAWorkerThatTheNextDownloadWaitsFor) {
  ContentServer http(content);
  http.Start();
  // The game fetches every bundle at once, each on a connection of its own that it would keep.
  std::vector<std::unique_ptr<httplib::Client>> downloads;
  for (int i = 0; i < 40; ++i) {
    auto client = std::make_unique<httplib::Client>(http.BaseUrl());
    client->set_keep_alive(true);
    const auto answer = client->Get(i % 2 ? "/hangar.bundle" : "/skyboxes.bundle");
    ASSERT_TRUE(answer) << i;
    EXPECT_EQ(answer->status, 200) << i;
    EXPECT_EQ(answer->get_header_value("Connection"), "close") << i;
    // Keeping the client alive keeps its side of the connection from being closed by its
    // destructor, so only the server's own closing can free a worker for the next of the 40
    // downloads.
    downloads.push_back(std::move(client));
  }
}

TEST_F(ContentTest, APilotFetchesWhatTheContentHoldsAndIsLedIntoTheHangar) {
  StartWithContent();
  std::vector<std::string> cached, loaded;
  auto client = SignedInPilot(cached, loaded);
  EXPECT_EQ(manifestUrl, server->ManifestUrl());
  EXPECT_TRUE(manifestUrl.starts_with("http://127.0.0.1:"));
  // Only the bundles that the manifest lists are asked for; the others would never be answered.
  EXPECT_EQ(cached, (std::vector<std::string>{"Hangar.prefab", "Skyboxes.mat"}));
  // The same two bundles are loaded in the opposite order to the one they were cached in, and the
  // order is part of the check.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Skyboxes.mat", "Hangar.prefab"}));

  EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "Hangar");
  ReqDesignEvent started;
  started.name = "HangarControllerStart";
  client->Send(started);
  const auto create = client->Next<ResAssetsCreate>();
  // At least four, because the checks below index the first four; further objects may follow them.
  ASSERT_GE(create->assets.size(), 4u);
  EXPECT_EQ(create->assets[0]->type, "SkyBox");
  EXPECT_EQ(create->assets[0]->assetBundle, "Skyboxes.mat");
  EXPECT_TRUE(create->assets[0]->asset.starts_with("MSS_01_"));
  EXPECT_EQ(create->assets[1]->asset, "Hangar.prefab");
  EXPECT_EQ(create->assets[2]->name, "HangarEffects");
  EXPECT_EQ(create->assets[3]->type, "Spaceship");
  EXPECT_EQ(create->assets[3]->name, "HangarSpaceship0");
  EXPECT_EQ(create->assets[3]->tag, "HangarSpaceship");
  EXPECT_EQ(create->assets[3]->asset, "Spaceship0.prefab");

  // The reply with the creation's id goes out before the camera flight and the music are awaited.
  ReqAssetsCreateResult created;
  created.id = create->id;
  client->Send(created);
  client->Next<ResSceneHangarStartCameraAnimation>();
  EXPECT_EQ(client->Next<ResSceneShuffleMusic>()->tracksNames,
            (std::vector<std::string>{"MusicHangar1.mp3", "MusicHangar2.mp3"}));
}

TEST_F(ContentTest, AServerStoppedAsSoonAsItHasStartedEnds) {
  // A stop that came before the serving thread listened used to be missed, and Stop waited for ever.
  for (int round = 0; round < 200; ++round) {
    // There is no expectation in the loop: a missed stop would show as a test that hangs. The many
    // rounds give the narrow moment between start and stop many chances to occur.
    ContentServer quick(folder / "content");
    quick.Start();
    quick.Stop();
  }
}

TEST(AssetCatalogue, KeepsOnlyTheBundlesTheManifestLists) {
  AssetCatalogue catalogue = AssetCatalogue::BuiltIn();
  // Listed names are lower case and have no extension, yet "spaceships" keeps "Spaceships.prefab"
  // and "musichangar1" keeps "MusicHangar1.mp3". The result does not follow the order of the names
  // given here.
  catalogue.KeepListed({"voiceover", "spaceships", "musichangar1"});
  EXPECT_EQ(catalogue.allBundles,
            (std::vector<std::string>{"Spaceships.prefab", "VoiceOver", "MusicHangar1.mp3"}));
  // The hangar's own list is cut down too: the voice-over and music bundles stay in the full list
  // without appearing here.
  EXPECT_EQ(catalogue.hangarBundles, (std::vector<std::string>{"Spaceships.prefab"}));
}

}  // namespace
}  // namespace nimbrel::server
