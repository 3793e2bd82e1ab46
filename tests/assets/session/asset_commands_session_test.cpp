// The server's asset commands through a whole signed-in client, against the client tests' server
// stand-in: what each one does to the scene, and which of them are answered, and when.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/asset_hooks.h"
#include "assets/commands/asset_handler.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/registry.h"
#include "platform/render/material.h"
#include "support/session_fixture.h"
#include "test_server.h"

namespace nimbrel::test {
namespace {

// Runs asset commands against a signed-in session and collects what they cause: changes to the
// scene, calls to set a button's interactability, and the answers left in the client's outbox.
class AssetCommandsSession : public SessionTest {
 protected:
  AssetCommandsSession() {
    // The hook is process-wide and captures this fixture, so the destructor has to clear it before
    // the fixture is gone.
    GameobjectUtils::SetHooks({.setInteractable = [this](SceneObject& object, bool interactable) {
      interactables.push_back(object.Name() + (interactable ? " on" : " off"));
    }});
  }
  ~AssetCommandsSession() override {
    GameobjectUtils::SetHooks({});
    Registry::Clear();
  }

  // Also waits for the client's answer about its user configuration, so a test's first command
  // does not run into the tail of signing in.
  void SignIn() {
    Boot();
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
  }
  // Hands the record straight to `handler`, with no server or byte encoding in between. Whatever
  // the handler does at once, a thrown exception included, is therefore visible to the caller on
  // return.
  void Route(std::shared_ptr<MessageBase> record) {
    MessageResponse response(Session(), std::move(record));
    handler.Handle(response);
  }
  /// The answers to asset commands that the client sent, in order, as "kind id code".
  std::vector<std::string> Answers() const {
    std::vector<std::string> answers;
    auto add = [&answers](const char* kind, const std::string& id, uint16_t code) {
      answers.push_back(std::string(kind) + " " + id + " " + std::to_string(code));
    };
    // Goes through everything the client has sent since the start and picks records by their type.
    // Other traffic, such as that of signing in, matches no cast and drops out, so a test may
    // compare the whole list.
    for (const auto& record : outbox->Records()) {
      if (const auto* set = dynamic_cast<const ReqAssetSetActiveResult*>(record.get()))
        add("SetActive", set->id, set->resultCode);
      if (const auto* enable = dynamic_cast<const ReqAssetsEnableResult*>(record.get()))
        add("Enable", enable->id, enable->resultCode);
      if (const auto* create = dynamic_cast<const ReqAssetsCreateResult*>(record.get()))
        add("Create", create->id, create->resultCode);
      if (const auto* cache = dynamic_cast<const ReqAssetsCacheResult*>(record.get()))
        add("Cache", cache->id, cache->resultCode);
      if (const auto* load = dynamic_cast<const ReqAssetsLoadResult*>(record.get()))
        add("Load", load->id, load->resultCode);
    }
    return answers;
  }

  // Used by Route alone; it is not registered with the client, so commands arriving from the
  // server do not reach it.
  AssetHandler handler{std::make_shared<GameConfigClass>()};
  std::vector<std::string> interactables;
};

// Takes `active` as a number rather than a bool because the command carries one, and values above
// 1 have to be tried too.
std::shared_ptr<ResAssetsSetActive> SetActive(const std::string& id,
                                              const std::vector<std::pair<std::string, uint16_t>>& entries) {
  auto command = std::make_shared<ResAssetsSetActive>();
  command->id = id;
  for (const auto& [name, active] : entries) {
    auto entry = std::make_shared<ResAssetSetActive>();
    entry->name = name;
    entry->active = active;
    command->assets.push_back(entry);
  }
  return command;
}

TEST_F(AssetCommandsSession, ShowingHidingAndEnablingAreAnsweredAfterTheirLastEntryAndAnEmptyListNever) {
  SignIn();
  SceneObject& left = scene->CreateObject("LeftPanel");
  SceneObject& right = scene->CreateObject("RightPanel");
  // Hidden beforehand, so that finding it active later proves the command showed it.
  right.SetActive(false);

  // The last entry names no object. It still counts as handled: the answer comes with code 0 all
  // the same.
  Route(SetActive("show", {{"LeftPanel", 0}, {"RightPanel", 7}, {"NoSuchPanel", 1}}));
  EXPECT_FALSE(left.IsActiveSelf());
  EXPECT_TRUE(right.IsActiveSelf()) << "any value but 0 shows";
  Route(SetActive("nothing", {}));

  auto enable = std::make_shared<ResAssetsEnable>();
  enable->id = "buttons";
  // The entries are in the reverse of the order the panels were made in, so the recorded calls
  // show that the command's own order is followed.
  for (const auto& [name, on] :
       std::vector<std::pair<std::string, bool>>{{"RightPanel", false}, {"LeftPanel", true}}) {
    auto entry = std::make_shared<ResAssetEnable>();
    entry->name = name;
    entry->enabled = on;
    enable->assets.push_back(entry);
  }
  Route(enable);
  auto noButtons = std::make_shared<ResAssetsEnable>();
  noButtons->id = "no buttons";
  Route(noButtons);

  // Only the three creation kinds make anything; another, even in another letter case, is never answered.
  auto create = std::make_shared<ResAssetsCreate>();
  create->id = "sky";
  create->assets.push_back(std::make_shared<ResAssetCreate>());
  // Differs from the accepted "SkyBox" in one letter's case, which is enough for the entry to be
  // passed over.
  create->assets.back()->type = "Skybox";
  Route(create);
  // Gives a late answer time to appear before the lists are compared; the ids "nothing", "no
  // buttons" and "sky" must be missing from them.
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_EQ(interactables, (std::vector<std::string>{"RightPanel off", "LeftPanel on"}));
  EXPECT_EQ(Answers(), (std::vector<std::string>{"SetActive show 0", "Enable buttons 0"}));
}

TEST_F(AssetCommandsSession, ASkyWithoutABundleOrNameAsksForNoneAndTheCreationIsAnsweredOnceEverySkyArrives) {
  SignIn();
  // Kept so that the hook below, which refers to locals of this test, can be replaced again before
  // they go.
  const AssetHooks wired = AssetHooks::Get();
  AssetHooks hooks = wired;
  std::vector<std::string> asked;
  std::vector<std::function<void(std::shared_ptr<Material>)>> pending;
  // Stores each completion instead of running it, so the test decides when and in what order the
  // skies arrive.
  hooks.loadSkybox = [&](std::optional<std::string> bundle, std::optional<std::string> name, auto done) {
    // "(none)" is printed for an optional without a value, which makes a missing bundle or name
    // visible in the expected list.
    asked.push_back(bundle.value_or("(none)") + " " + name.value_or("(none)"));
    pending.push_back(std::move(done));
  };
  AssetHooks::Set(hooks);
  auto create = std::make_shared<ResAssetsCreate>();
  create->id = "skies";
  for (const auto& [bundle, asset] : std::vector<std::pair<std::string, std::string>>{
           {"", "Dusk"}, {"Skyboxes.mat", "Dusk"}, {"Nebulae.mat", ""}}) {
    create->assets.push_back(std::make_shared<ResAssetCreate>());
    create->assets.back()->type = "SkyBox";
    create->assets.back()->assetBundle = bundle;
    create->assets.back()->asset = asset;
  }
  Route(create);
  EXPECT_EQ(asked, (std::vector<std::string>{"(none) Dusk", "Skyboxes.mat Dusk", "Nebulae.mat (none)"}));
  ASSERT_EQ(pending.size(), 3u);
  // The skies arrive in the reverse of the order they were asked for. The answer therefore has to
  // depend on how many are still outstanding, not on the last one requested being done.
  pending[2](std::make_shared<Material>());
  pending[1](std::make_shared<Material>());
  EXPECT_TRUE(Answers().empty()) << "one sky is still on its way";
  pending[0](std::make_shared<Material>());
  AssetHooks::Set(wired);
  EXPECT_EQ(Answers(), std::vector<std::string>{"Create skies 0"});
}

TEST_F(AssetCommandsSession, RenamingAndHighlightingFindTheirObjectByName) {
  SignIn();
  SceneObject& panel = scene->CreateObject("OldName");
  auto rename = std::make_shared<ResAssetRename>();
  rename->name = "OldName";
  rename->newName = "NewName";
  Route(rename);
  EXPECT_EQ(panel.Name(), "NewName");
  // The same record is sent again with its new name unchanged; only the object to look for
  // differs.
  rename->name = "Nobody";
  // The exception reaches the test because Route calls the handler directly.
  EXPECT_THROW(Route(rename), std::runtime_error) << "a rename of nothing fails and changes no name";

  auto highlight = std::make_shared<ResAssetHighlight>();
  highlight->name = "Nobody";
  // A missing object is treated more mildly here than in a rename: the handler logs it and carries
  // on.
  EXPECT_NO_THROW(Route(highlight));
  EXPECT_EQ(LogCount("Cannot Highlight button because it is null"), 1u);
  EXPECT_TRUE(Answers().empty()) << "neither is answered";
}

/// The command's bytes with the entry named `unreadable` sent as a record of a kind that no one knows,
/// as a newer server might send one: the client reads the rest of the command without it.
template <class Command>
ByteArray WithUnreadableEntry(const Command& command, const std::string& unreadable) {
  // Works on the encoded command: it encodes the named entry by itself, finds those bytes inside
  // the whole, and puts two bytes of an unknown kind in their place. The bytes before and after
  // stay as they were, so the command still announces the same entries.
  ByteArray bytes = command.Bytes();
  for (const auto& entry : command.assets) {
    if (entry->name != unreadable) continue;
    const ByteArray entryBytes = entry->Bytes();
    // Relies on an entry being encoded the same way alone as inside its command.
    auto at = std::search(bytes.begin(), bytes.end(), entryBytes.begin(), entryBytes.end());
    if (at == bytes.end()) break;
    // Erasing invalidates the old iterator; the returned one points to the gap, where the
    // replacement goes.
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(entryBytes.size()));
    const ByteArray unknownKind{0xFE, 0xFF};
    bytes.insert(at, unknownKind.begin(), unknownKind.end());
    return bytes;
  }
  // Marks the test as failed without stopping it, so the function still has to return something:
  // the bytes unchanged.
  ADD_FAILURE() << "no entry named " << unreadable;
  return bytes;
}

// Sends commands the whole way: the server pushes bytes, the client decodes them, and its
// registered handler carries them out while frames run. Results are therefore waited for, not read
// right after sending.
class AssetCommandsFromTheServer : public AssetCommandsSession {
 protected:
  // Registered in the constructor, so the handler is in the list before SignIn boots the client.
  AssetCommandsFromTheServer() { extraHandlers.push_back(wired); }
  /// What the client answered to the command `id`, once it has.
  std::shared_ptr<const MessageBase> AnswerTo(const std::string& id) {
    // Runs frames until a sent record contains the id in its text form, and returns null if the
    // wait runs out, so callers must check the result. The search covers every record sent so far,
    // which means the ids within a test have to differ.
    std::shared_ptr<const MessageBase> found;
    RunUntil([&] {
      for (const auto& record : outbox->Records()) {
        if (record->ToString().find(R"("id":")" + id + R"(")") != std::string::npos) found = record;
      }
      return found != nullptr;
    });
    return found;
  }

  // Separate from the inherited `handler`. Shared ownership lets the fixture and the list of extra
  // handlers both hold it.
  std::shared_ptr<AssetHandler> wired = std::make_shared<AssetHandler>(std::make_shared<GameConfigClass>());
};

TEST_F(AssetCommandsFromTheServer,
       ACommandWithAnEntryThatCannotBeReadIsAnsweredAndTheOtherEntriesAreCarriedOut) {
  SignIn();
  SceneObject& left = scene->CreateObject("LeftPanel");

  // The unreadable entry comes last here and first in the next command, so both positions are
  // covered: neither may keep the readable entry from being carried out.
  server.PushBytes(
      WithUnreadableEntry(*SetActive("show", {{"LeftPanel", 0}, {"Unreadable", 1}}), "Unreadable"));
  auto enable = std::make_shared<ResAssetsEnable>();
  enable->id = "buttons";
  for (const char* name : {"Unreadable", "LeftPanel"}) {
    enable->assets.push_back(std::make_shared<ResAssetEnable>());
    enable->assets.back()->name = name;
    enable->assets.back()->enabled = false;
  }
  server.PushBytes(WithUnreadableEntry(*enable, "Unreadable"));
  auto create = std::make_shared<ResAssetsCreate>();
  create->id = "made";
  // This command's sole entry is the unreadable one. Nothing is left to create, yet an answer is
  // still due, unlike for a list that was empty from the start.
  create->assets.push_back(std::make_shared<ResAssetCreate>());
  create->assets.back()->name = "Unreadable";
  server.PushBytes(WithUnreadableEntry(*create, "Unreadable"));

  for (const char* id : {"show", "buttons", "made"}) {
    const auto answer = AnswerTo(id);
    ASSERT_TRUE(answer) << id;
    EXPECT_NE(answer->ToString().find("could not be read"), std::string::npos) << answer->ToString();
  }
  // Code 1 reports the unreadable entry even where the other one succeeded.
  EXPECT_EQ(Answers(), (std::vector<std::string>{"SetActive show 1", "Enable buttons 1", "Create made 1"}));
  EXPECT_FALSE(left.IsActiveSelf());
  EXPECT_EQ(interactables, std::vector<std::string>{"LeftPanel off"});
}

TEST_F(AssetCommandsFromTheServer, EveryCommandWaitingForTheManifestIsAnsweredWhenTheFirstFails) {
  TestServer http;
  http->Get("/manifest.json", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"BundlesInfo": []})", "application/json");
  });
  // Closes each connection after a single request instead of keeping it open for another.
  http->set_keep_alive_max_count(1);
  http.Start();
  int loadingScreens = 0;
  // Returns a plain object that bears the screen's name but has no loading component, and counts
  // how often one is asked for.
  hooks.instantiateBuiltIn = [&](const std::string&) -> SceneObject* {
    ++loadingScreens;
    return &scene->CreateObject("Interface001Loading(Clone)");
  };
  SignIn();
  // This game has no loading screen to show: each of them fails as it starts.
  auto cache = std::make_shared<ResAssetsCache>();
  cache->id = "cache";
  cache->assets = {"Spaceships.prefab"};
  cache->useLoader = 1;
  server.Push(*cache);
  auto load = std::make_shared<ResAssetsLoad>();
  load->id = "load";
  load->assets = {"Spaceships.prefab"};
  load->useLoader = 1;
  server.Push(*load);
  // The log line shows that the client has taken up the first command, so the missing answers
  // below mean waiting and not a command still in transit.
  ASSERT_TRUE(RunUntil([&] { return LogCount("will process the message ResAssetsCache") == 1; }));
  EXPECT_TRUE(Answers().empty()) << "both wait for the manifest";

  ResUserSetGameConfig push;
  // The manifest's address reaches the client with this configuration, and fetching that manifest
  // releases both waiting commands.
  push.config = std::make_shared<GameConfigClass>();
  push.config->Connection->AssetsManifestUrl = http.Url("/manifest.json");
  server.Push(push);
  // Waits for the second command, the one that would stay unanswered if the first one's failure
  // cut the queue short.
  ASSERT_TRUE(AnswerTo("load"));
  EXPECT_EQ(Answers(), (std::vector<std::string>{"Cache cache 1", "Load load 1"}));
  // One attempt to make the screen serves both commands, although each asked for a loader.
  EXPECT_EQ(loadingScreens, 1);
}

}  // namespace
}  // namespace nimbrel::test
