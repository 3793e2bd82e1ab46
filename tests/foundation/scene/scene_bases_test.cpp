/*
 * Exercises the scene layer's base pieces: models with ids and destroy listeners, views bound to a
 * model, and finding, switching and describing scene objects by name. The model tests stand alone,
 * while the SceneBases fixture runs a scene on a clock that moves only when a test steps it. Its
 * log sink collects lines, so a test can tell from the messages which step of a lookup gave the
 * answer. The sink, the hooks and the registry are shared by the whole process, so the fixture
 * resets them when it goes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/model.h"
#include "foundation/scene/registry.h"
#include "foundation/scene/view.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Ship : public Model {};
class Shot : public Model {};

class ShipView : public View {
 public:
  NIMBREL_COMPONENT(ShipView, View)
};

// Ids are compared with the first ship's rather than with fixed numbers, because both classes draw
// on one count that earlier tests may have moved on.
TEST(Model, IdsCountUpOverEveryKindOfModel) {
  Ship ship;
  Shot shot;
  Ship another;
  EXPECT_EQ(shot.Id(), ship.Id() + 1);
  EXPECT_EQ(another.Id(), ship.Id() + 2);
  EXPECT_EQ(ship.Position(), Vector3(0));
  ship.SyncPosition({1, 2, 3});
  ship.SyncRotation({0, 90, 0});
  EXPECT_EQ(ship.Position(), Vector3(1, 2, 3));
  EXPECT_EQ(ship.Rotation(), Vector3(0, 90, 0));
  EXPECT_TRUE(ship.LocalAuthority);

  // The offset shifts the ids handed out while it is set; the count goes on beneath it.
  Model::Offset = 1000;
  // If another has id 7, this shot gets 1008 and the ship after it gets 9: the shifted id still
  // used up one step of the count.
  Shot shifted;
  // Offset is static, so leaving it set would shift the ids of later models too.
  Model::Offset = 0;
  Ship after;
  EXPECT_EQ(shifted.Id(), another.Id() + 1 + 1000);
  EXPECT_EQ(after.Id(), another.Id() + 2);
}

TEST(Model, DestroyTellsEachListenerInTurn) {
  Ship ship;
  ship.Destroy();  // nobody listens: nothing happens
  std::vector<std::string> heard;
  // The comparison prints as 1 when the listener is handed the very ship that was destroyed.
  ship.OnDestroy.Add(
      [&](Model& model) { heard.push_back("first " + std::to_string(model.Id() == ship.Id())); });
  // Two listeners write the same word, so removal has to go by the returned token: the first
  // Destroy is heard three times, the next one twice. Destroy itself leaves the listeners in
  // place.
  const auto twice = ship.OnDestroy.Add([&](Model&) { heard.push_back("second"); });
  ship.OnDestroy.Add([&](Model&) { heard.push_back("second"); });
  ship.Destroy();
  ship.OnDestroy.Remove(twice);
  ship.Destroy();
  EXPECT_THAT(heard, ElementsAre("first 1", "second", "second", "first 1", "second"));
}

class SceneBases : public ::testing::Test {
 protected:
  SceneBases() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    Logger::SetEngineSink(
        [this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
  }
  // The sink captures this fixture, so it is taken away before lines is destroyed. The hooks go
  // for the same reason: a test may have captured its own locals in them.
  ~SceneBases() override {
    Logger::SetEngineSink({});
    GameobjectUtils::SetHooks({});
    Registry::Clear();
  }
  // The clock moves first, so that the frame already sees the new time.
  void Step() {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  bool Logged(LogLevel level, const std::string& part) const {
    for (const auto& [at, line] : lines)
      if (at == level && line.find(part) != std::string::npos) return true;
    return false;
  }

  // Declared before scene, because members are built in this order and the scene's constructor
  // takes the clock.
  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(SceneBases, SelfDestroyLeavesTheObjectUntilTheFrameEnds) {
  SceneObject& object = scene.CreateObject("Spaceship0");
  auto& view = object.AddComponent<ShipView>();
  auto ship = std::make_shared<Ship>();
  view.Init(ship);
  EXPECT_EQ(view.Model(), ship);
  // The handle can still be asked once the object is gone, which the plain reference cannot.
  Ref<SceneObject> handle(&object);
  view.SelfDestroy();
  EXPECT_TRUE(handle);
  Step();
  EXPECT_FALSE(handle);
}

TEST_F(SceneBases, FindObjTriesTheRegistryThenTheActiveObjectsThenEverything) {
  scene.CreateObject("Interface002HangarPanel");  // found first by a search of the scene
  SceneObject& registered = scene.CreateObject("Interface002HangarPanel");
  SceneObject& stale = scene.CreateObject("HangarTopBar");
  SceneObject& hidden = scene.CreateObject("PopUpMessage");
  hidden.SetActive(false);
  // Only the second of the two panels is registered, so getting that one back shows that the
  // registry is asked before the scene.
  Registry::Add(registered);
  Registry::Add(stale);
  EXPECT_EQ(GameobjectUtils::FindObj("Interface002HangarPanel"), &registered);
  EXPECT_TRUE(Logged(LogLevel::DEBUG, "Found gameobject inside registry Interface002HangarPanel"));

  // Destroys at once, without waiting for a frame, so the registry's entry now leads to a dead
  // object.
  scene.DestroyNow(stale);
  SceneObject& replacement = scene.CreateObject("HangarTopBar");
  EXPECT_EQ(GameobjectUtils::FindObj("HangarTopBar"), &replacement) << "a destroyed entry falls through";
  EXPECT_TRUE(Logged(LogLevel::WARN, "GetStaticGameObject returning null for HangarTopBar"));

  // Drops the earlier warnings, so that the next match can only come from this lookup.
  lines.clear();
  EXPECT_EQ(GameobjectUtils::FindObj("PopUpMessage"), &hidden);
  EXPECT_TRUE(Logged(LogLevel::WARN, "Name:PopUpMessage"))
      << "only the widest search finds an inactive object";

  EXPECT_EQ(GameobjectUtils::FindObj("Nothing"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::WARN, "Object: Nothing Not found in the registry"));
  EXPECT_TRUE(Logged(LogLevel::WARN, "Not able to find: Nothing"));
}

TEST_F(SceneBases, SetActiveAndEnableActOnTheNamedObject) {
  SceneObject& button = scene.CreateObject("ToBattle");
  std::vector<std::pair<std::string, bool>> interactable;
  GameobjectUtils::SetHooks(
      {[&](SceneObject& object, bool value) { interactable.emplace_back(object.Name(), value); }});
  // Each case flips the state the one before it left, starting from an active button. The value 2
  // shows that any number but 0 switches on, and it has to find a button that is inactive at that
  // moment.
  const struct {
    uint16_t value;
    bool active;
  } cases[] = {{0, false}, {2, true}, {0, false}, {1, true}};
  for (const auto& c : cases) {
    GameobjectUtils::SetActive("ToBattle", c.value);
    EXPECT_EQ(button.IsActiveSelf(), c.active) << c.value;
  }
  // Enable does not change the object itself here: the hook receives the object found and the
  // value.
  GameobjectUtils::Enable("ToBattle", false);
  EXPECT_THAT(interactable, ElementsAre(std::pair<std::string, bool>("ToBattle", false)));
  GameobjectUtils::SetActive("Missing", 1);
  EXPECT_TRUE(Logged(LogLevel::DEBUG, "Failed to find the Missing"));
}

TEST_F(SceneBases, GetInfoDescribesTheObjectAndEachAncestor) {
  SceneObject& root = scene.CreateObject("Canvas");
  SceneObject& panel = scene.CreateObject("Panel", &root);
  SceneObject& leaf = scene.CreateObject("Button", &panel);
  leaf.AddComponent<ShipView>();
  // 1.25 is exact in binary, so one decimal is a tie, and the text expected below has it as 1.2
  // and not 1.3.
  panel.SetLocalPosition({1.25f, 0, -2});
  const std::string info = GameobjectUtils::GetInfo(leaf);
  EXPECT_THAT(info, HasSubstr("Name:Button, position:(1.2, 0.0, -2.0), scale (1.0, 1.0, 1.0), ID:" +
                              std::to_string(leaf.Id()) + ", Componenets: , ShipView\n|___Name:Panel"));
  EXPECT_THAT(info, HasSubstr("\n|___Name:Canvas, position:(0.0, 0.0, 0.0)"));
  // One line break goes before each of the two ancestors and none after the last.
  EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 2);
}

TEST(DateTimeUtils, CountsSecondsSince1970) {
  EXPECT_EQ(DateTimeUtils::ToUnixTime(std::chrono::system_clock::time_point(std::chrono::seconds(86400))),
            86400);
  EXPECT_GT(DateTimeUtils::UnixTimeNow(), 1700000000);
}

}  // namespace
}  // namespace nimbrel
