// The server's asset commands through a whole signed-in client, against the client tests' server
// stand-in: what each one does to the scene, and which of them are answered, and when.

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

namespace nimbrel::test {
namespace {

class AssetCommandsSession : public SessionTest {
 protected:
  AssetCommandsSession() {
    GameobjectUtils::SetHooks({.setInteractable = [this](SceneObject& object, bool interactable) {
      interactables.push_back(object.Name() + (interactable ? " on" : " off"));
    }});
  }
  ~AssetCommandsSession() override {
    GameobjectUtils::SetHooks({});
    Registry::Clear();
  }

  void SignIn() {
    Boot();
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
  }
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
    for (const auto& record : outbox->Records()) {
      if (const auto* set = dynamic_cast<const ReqAssetSetActiveResult*>(record.get()))
        add("SetActive", set->id, set->resultCode);
      if (const auto* enable = dynamic_cast<const ReqAssetsEnableResult*>(record.get()))
        add("Enable", enable->id, enable->resultCode);
      if (const auto* create = dynamic_cast<const ReqAssetsCreateResult*>(record.get()))
        add("Create", create->id, create->resultCode);
    }
    return answers;
  }

  AssetHandler handler{std::make_shared<GameConfigClass>()};
  std::vector<std::string> interactables;
};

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
  right.SetActive(false);

  Route(SetActive("show", {{"LeftPanel", 0}, {"RightPanel", 7}, {"NoSuchPanel", 1}}));
  EXPECT_FALSE(left.IsActiveSelf());
  EXPECT_TRUE(right.IsActiveSelf()) << "any value but 0 shows";
  Route(SetActive("nothing", {}));

  auto enable = std::make_shared<ResAssetsEnable>();
  enable->id = "buttons";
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
  create->assets.back()->type = "Skybox";
  Route(create);
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_EQ(interactables, (std::vector<std::string>{"RightPanel off", "LeftPanel on"}));
  EXPECT_EQ(Answers(), (std::vector<std::string>{"SetActive show 0", "Enable buttons 0"}));
}

TEST_F(AssetCommandsSession, ASkyWithoutABundleOrNameAsksForNoneAndTheCreationIsAnsweredOnceEverySkyArrives) {
  SignIn();
  const AssetHooks wired = AssetHooks::Get();
  AssetHooks hooks = wired;
  std::vector<std::string> asked;
  std::vector<std::function<void(std::shared_ptr<Material>)>> pending;
  hooks.loadSkybox = [&](std::optional<std::string> bundle, std::optional<std::string> name, auto done) {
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
  rename->name = "Nobody";
  EXPECT_THROW(Route(rename), std::runtime_error) << "a rename of nothing fails and changes no name";

  auto highlight = std::make_shared<ResAssetHighlight>();
  highlight->name = "Nobody";
  EXPECT_NO_THROW(Route(highlight));
  EXPECT_EQ(LogCount("Cannot Highlight button because it is null"), 1u);
  EXPECT_TRUE(Answers().empty()) << "neither is answered";
}

}  // namespace
}  // namespace nimbrel::test
