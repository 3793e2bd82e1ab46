// A player's visit to the hangar, played through the real game against the local server: the game's
// own wiring, scenes and bundles, loopback sockets, and the mouse and fingers as the only input. The
// server's clock is moved on where the player would wait for hours.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/client_wiring.h"
#include "assets/audio/music_player.h"
#include "battle/player.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/registry.h"
#include "hangar/hangar_cameras.h"
#include "manual_clock.h"
#include "platform/components/audio_source_component.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/storage/built_in_resources.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/ui_text.h"
#include "platform/window/window.h"
#include "server/account_store.h"
#include "server/local_server.h"
#include "temp_folder.h"
#include "ui/i18n/i18n.h"
#include "ui/recording/recording_button.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using server::ManualClock;

constexpr std::chrono::seconds kStartOfTime{1'800'000'000};
// Long enough for the bundles to come over HTTP on a loaded machine; a step that never comes fails.
constexpr auto kPatience = 30s;
// A button takes a click only some time after the last one.
constexpr int kFramesBetweenClicks = 40;
constexpr int32_t kThirstyShip = 15;

/// One player's device and the server it plays against. The game can be quit and started again on the
/// same data folders, as a player starts it anew.
class HangarJourney : public ::testing::Test {
 protected:
  HangarJourney()
      : folder(server::FreshFolder()),
        clock(std::make_shared<ManualClock>(kStartOfTime)),
        config(std::make_shared<GameConfigClass>()) {
    // The bought ship uses so much energy that, with its preparation paid for, a second battle is out
    // of reach.
    config->SpaceshipsContainer[1]->EnergyConsumption = kThirstyShip;
    // The first collector yields the same every time, so that the energy left is known.
    config->Collectors[0]->EnergyCubesStandardDeviation = 0;
    config->Collectors[0]->GoldStandardDeviation = 0;
    BuiltInResources::SetFolder(NIMBREL_RESOURCES_DIR);
    StartServer();
  }
  ~HangarJourney() override {
    engine.reset();
    localServer.reset();
    std::filesystem::remove_all(folder);
  }

  void StartServer() {
    localServer.reset();
    server::LocalServer::Options options;
    options.dataDirectory = folder / "server";
    options.gameConfig = config;
    options.clock = clock;
    options.contentDirectory = NIMBREL_CONTENT;
    // The game runs here many times faster than on a device, and sends its log lines as fast.
    options.limits.recordsPerSecond = 1e9;
    options.limits.recordBurst = 1e9;
    localServer = std::make_unique<server::LocalServer>(options);
    localServer->Start();
  }
  /// Writes the pilot's record into the server's accounts while neither the game nor the server runs,
  /// as days of play the test does not go through would have left it.
  void StoreAccount(const std::string& id, const UserConfigClass& user) {
    engine.reset();
    localServer.reset();
    ASSERT_TRUE(server::AccountStore(folder / "server").Update(id, user));
    StartServer();
  }

  void StartGame() {
    engine.reset();
    engine = std::make_unique<Engine>(testing::WholeGameOptions(folder / "player", localServer->Port()));
    ASSERT_TRUE(engine->Start());
  }

  /// Runs frames until `done` holds; false when it does not come in time.
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine->Step();
    }
    return true;
  }
  void Frames(int count) { engine->RunFrames(count); }

  Scene& TheScene() { return engine->GetScene(); }
  SceneObject* Find(const std::string& name) { return TheScene().Find(name); }
  std::shared_ptr<UserConfigClass> User() {
    const GameInstance* session = Instance::Get();
    return session ? session->UserConfig() : nullptr;
  }
  /// The player's record once the server has pushed one that passes `test`.
  bool UserUntil(const std::function<bool(const UserConfigClass&)>& test) {
    return Until([&] {
      const auto user = User();
      return user && test(*user);
    });
  }

  /// Where a control of the interface lies on the screen; far off screen while its panel is hidden.
  static glm::vec2 CentreOf(const SceneObject& control) {
    const auto corners = control.GetComponent<RectTransform>()->WorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  static bool OnScreen(glm::vec2 at) { return at.x > 0 && at.y > 0 && at.x < 1280 && at.y < 720; }
  bool Showing(const std::string& name) {
    SceneObject* control = Find(name);
    return control && control->IsActiveInHierarchy() && OnScreen(CentreOf(*control));
  }

  /// Events as the player's devices would send them, handed out with the next frame's own.
  void Play(std::vector<DeviceEvent> events) {
    for (DeviceEvent& event : events) engine->GetWindow().Supply(std::move(event));
  }

  /// A press and release of the left button over the named control, once it shows.
  void Click(const std::string& name) {
    ASSERT_TRUE(Until([&] { return Showing(name); })) << name << " never showed";
    // A panel that slides in is let come to rest first.
    Frames(kFramesBetweenClicks);
    ASSERT_TRUE(Showing(name)) << name << " went away";
    const glm::vec2 at = CentreOf(*Find(name));
    Play({MouseMoveEvent{at}, MouseButtonEvent{MouseButton::Left, true, at}});
    Frames(2);
    Play({MouseButtonEvent{MouseButton::Left, false, at}});
    Frames(kFramesBetweenClicks);
  }
  /// The mouse pressed at `from` and moved to `to` in steps, then let go.
  void Drag(glm::vec2 from, glm::vec2 to) {
    constexpr int kSteps = 40;
    Play({MouseMoveEvent{from}, MouseButtonEvent{MouseButton::Left, true, from}});
    Frames(1);
    for (int step = 1; step <= kSteps; ++step) {
      Play({MouseMoveEvent{from + (to - from) * (static_cast<float>(step) / kSteps)}});
      Frames(1);
    }
    Play({MouseButtonEvent{MouseButton::Left, false, to}});
    Frames(2);
  }
  /// Two fingers down; the first moves a little, so that it holds the camera, then the second moves
  /// away from it; both lift.
  void Pinch(glm::vec2 first, glm::vec2 second, glm::vec2 secondTo) {
    constexpr int kSteps = 40;
    using Phase = TouchEvent::Phase;
    Play({TouchEvent{1, Phase::Began, first}, TouchEvent{2, Phase::Began, second}});
    Frames(1);
    const glm::vec2 firstTo = first + glm::vec2(0, 30);
    for (int step = 1; step <= kSteps; ++step) {
      const float along = static_cast<float>(step) / kSteps;
      const glm::vec2 secondAt = step < kSteps / 4 ? second : second + (secondTo - second) * along;
      Play({TouchEvent{1, Phase::Moved, first + (firstTo - first) * std::min(1.0f, 4 * along)},
            TouchEvent{2, Phase::Moved, secondAt}});
      Frames(1);
    }
    Play({TouchEvent{1, Phase::Ended, firstTo}, TouchEvent{2, Phase::Ended, secondTo}});
    Frames(2);
  }
  std::string TextOf(const std::string& name) {
    SceneObject* object = Find(name);
    const UiText* text = object ? object->GetComponentInChildren<UiText>(true) : nullptr;
    return text ? text->Text() : "";
  }

  /// The ship the player flies in the battle scene.
  const Player* FlownPlayer() {
    for (PlayerView* view : TheScene().FindComponents<PlayerView>()) {
      if (view->player && PlayerView::IsLocalPlayer(*view) && view->player->Config())
        return view->player.get();
    }
    return nullptr;
  }
  const SpaceshipClass* FlownShip() {
    const Player* player = FlownPlayer();
    return player ? player->Config().get() : nullptr;
  }
  bool CameraHandsFree() {
    SceneObject* controller = Find("SphericalCameraController");
    const auto* hands = controller ? controller->GetComponent<SphericalCameraController>() : nullptr;
    return hands && hands->IsEnabled();
  }
  /// The hangar after the game has started, signed in and flown its camera in.
  void ReachHangar() {
    StartGame();
    ASSERT_TRUE(Until([&] { return User() && Find("SphericalCameraController") && !CameraHandsFree(); }));
    ASSERT_TRUE(
        Until([&] { return CameraHandsFree() && Showing("ToBattle") && Showing("CollectorsButton"); }));
  }

  std::filesystem::path folder;
  std::shared_ptr<ManualClock> clock;
  std::shared_ptr<GameConfigClass> config;
  std::unique_ptr<server::LocalServer> localServer;
  std::unique_ptr<Engine> engine;
};

TEST_F(HangarJourney, APlayerMinesBuysRenamesAndFliesTheChosenShipAndFindsItAllOnTheNextRun) {
  ReachHangar();
  const auto first = User();
  const int32_t startingGold = first->Gold;

  // A new player's hint: the bubble, in the player's language, points at To Battle.
  ASSERT_TRUE(Until([&] { return Showing("PopUpTutorialPanel"); }));
  EXPECT_EQ(TextOf("PopUpTutorialPanel/Message"), "Tap To Battle when your spaceship is ready");
  EXPECT_TRUE(Find("ToBattle")->GetComponent<RecordingButton>()->IsHighlighted());

  // Orbiting with the mouse and zooming with two fingers move the camera about the ship.
  const SceneObject* camera = Registry::MainCamera().Get();
  ASSERT_TRUE(camera);
  const glm::vec3 before = camera->Position();
  Drag({250, 500}, {550, 500});
  const glm::vec3 orbited = camera->Position();
  EXPECT_GT(glm::distance(glm::normalize(before), glm::normalize(orbited)), 0.05f);
  Pinch({250, 550}, {350, 550}, {650, 550});
  EXPECT_GT(std::fabs(glm::length(camera->Position()) - glm::length(orbited)), 0.1f);

  // A collector mines on the server's clock; its reminders are set on the device, due when it is done.
  Click("CollectorsButton");
  Click("Collector1");
  ASSERT_TRUE(
      UserUntil([](const UserConfigClass& u) { return u.Collectors[0]->state == CollectorState::Mining; }));
  const int64_t collection = config->Collectors[0]->CollectionTime;
  const auto& pending = engine->Notifications().Pending();
  const auto reminder =
      std::find_if(pending.begin(), pending.end(), [](const auto& e) { return e.id == 100; });
  ASSERT_NE(reminder, pending.end());
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_NEAR(static_cast<double>(reminder->due - now), static_cast<double>(collection), 60.0);

  // The warehouse. While the hint points at To Battle the carousels do not swipe; a card beside the
  // centre brings itself to it. A ship two places on is refused with its reason; the next is bought.
  Click("WarehouseButton");
  Click("SelectSpaceship2");
  Click("SelectSpaceship3");
  Click("Spaceship3");
  ASSERT_TRUE(Until([&] { return Showing("PopUpOk"); }));
  EXPECT_EQ(TextOf("PopUpMessagePanel"), "You need to unlock level by level");
  Click("PopUpOk");
  Click("SelectSpaceship2");
  Click("Spaceship2");
  Click("ConfirmationOk");
  ASSERT_TRUE(UserUntil([](const UserConfigClass& u) { return u.SpaceShipUnlockLevel == 2; }));
  EXPECT_EQ(User()->SelectedSpaceshipIndex, 1);

  // A weapon bought, then the first one chosen again.
  Click("TabWeapons");
  Click("SelectWeapon2");
  Click("Weapon2");
  Click("ConfirmationOk");
  ASSERT_TRUE(UserUntil([](const UserConfigClass& u) { return u.WeaponUnlockLevel == 2; }));
  Click("SelectWeapon1");
  Click("Weapon1");
  ASSERT_TRUE(UserUntil([](const UserConfigClass& u) { return u.SelectedWeaponIndex == 0; }));
  const int32_t goldSpent = User()->Gold;
  EXPECT_LT(goldSpent, startingGold);
  Click("WarehouseCloseButton");

  // Hours later, as the player renames the pilot, the collector is found done, and collected.
  clock->Advance(std::chrono::seconds(collection));
  Click("SettingsButton");
  Click("ChangeUsername");
  Click("NameField");
  Play({TextEvent{"Falcon_9"}});
  Frames(2);
  Click("SelectUsernameDialogOk");
  ASSERT_TRUE(UserUntil([](const UserConfigClass& u) { return u.UsernameChangedTimes == 1; }));
  ASSERT_TRUE(UserUntil(
      [](const UserConfigClass& u) { return u.Collectors[0]->state == CollectorState::MiningComplete; }));
  const int32_t mined = User()->Collectors[0]->AddedGoldValue;
  Click("SelectUsernameDialogClose");
  if (Showing("SettingsDialogCloseButton")) Click("SettingsDialogCloseButton");
  Click("CollectorsButton");
  Click("CollectButton");
  ASSERT_TRUE(UserUntil(
      [](const UserConfigClass& u) { return u.Collectors[0]->state == CollectorState::ReadyToMine; }));
  EXPECT_EQ(User()->Gold, goldSpent + mined);

  // To battle (the lesson, for a new player) in the ship the player chose.
  const int32_t beforeLesson = User()->EnergyCubes;
  Click("ToBattle");
  ASSERT_TRUE(Until([&] { return TheScene().ActiveSceneName() == "BattleTutorial"; }));
  ASSERT_TRUE(Until([&] { return FlownShip() != nullptr; }));
  EXPECT_EQ(FlownShip()->Name, config->SpaceshipsContainer[1]->Name);
  const std::string pilot = FlownPlayer()->UserId();

  // A new run finds it all again. The lesson was left unfinished, so the hint is back; following it
  // begins the lesson again, and that still costs no energy.
  ReachHangar();
  const auto back = User();
  EXPECT_EQ(back->SelectedSpaceshipIndex, 1);
  EXPECT_EQ(back->SelectedWeaponIndex, 0);
  EXPECT_EQ(back->WeaponUnlockLevel, 2);
  EXPECT_EQ(back->UsernameChangedTimes, 1);
  EXPECT_EQ(back->Gold, goldSpent + mined);
  EXPECT_EQ(back->EnergyCubes, beforeLesson);
  ASSERT_TRUE(Until([&] { return Showing("PopUpTutorialPanel"); }));
  Click("ToBattle");
  ASSERT_TRUE(Until([&] { return TheScene().ActiveSceneName() == "BattleTutorial"; }));
  EXPECT_EQ(User()->EnergyCubes, back->EnergyCubes);

  // Later the lesson is done and a battle has just been flown in the bought ship, which took its
  // energy: the ship is still being prepared, and the player pays energy to have it ready.
  auto flown = std::static_pointer_cast<UserConfigClass>(User()->Clone());
  flown->CountBattles = 1;
  flown->EnergyCubes -= kThirstyShip;
  flown->SpaceshipLastUsed.at(static_cast<size_t>(flown->SelectedSpaceshipIndex)) = clock->Seconds();
  StoreAccount(pilot, *flown);
  ReachHangar();
  const int32_t energy = User()->EnergyCubes;
  Click("ToBattle");
  Click("ConfirmationOk");
  ASSERT_TRUE(UserUntil([&](const UserConfigClass& u) { return u.SpeedUpSpaceshipPreparationCount == 1; }));
  EXPECT_LT(User()->EnergyCubes, energy);

  // With no hint showing, both carousels swipe under the mouse: a drag to the left brings the next card to
  // the centre, one to the right the card before it, wherever on the card it starts (a weapon card's
  // statistic bars once took the drag for themselves).
  Click("WarehouseButton");
  const auto centred = [&](const char* card) {
    return Until([&] {
      const SceneObject* shown = Find(card);
      return shown && std::abs(CentreOf(*shown).x - 640) < 4;
    });
  };
  ASSERT_TRUE(centred("Spaceship2"));
  Drag({720, 333}, {570, 333});
  EXPECT_TRUE(centred("Spaceship3"));
  Drag({570, 333}, {720, 333});
  EXPECT_TRUE(centred("Spaceship2"));
  Click("TabWeapons");
  ASSERT_TRUE(centred("Weapon1"));
  Drag({720, 333}, {570, 333});
  EXPECT_TRUE(centred("Weapon2"));
  Click("WarehouseCloseButton");

  // Now the energy is short: the player is told so, and the server points at the collectors.
  ASSERT_LT(User()->EnergyCubes, config->SpaceshipsContainer[1]->EnergyConsumption);
  Click("ToBattle");
  Click("ConfirmationOk");
  const auto* collectors = Find("CollectorsButton")->GetComponent<RecordingButton>();
  ASSERT_TRUE(collectors);
  EXPECT_TRUE(Until([&] { return collectors->IsHighlighted(); }));
}

TEST_F(HangarJourney, SettingsChosenInTheDialogTakeEffectRestartIntoArabicAndHoldOnTheNextRun) {
  ReachHangar();
  ASSERT_EQ(User()->SettingLanguage, SystemLanguage::English);
  const std::string englishCaption = TextOf("ToBattle");
  Click("SettingsButton");
  // A press at the left end of a slider takes it to its lowest value.
  const auto lowest = [&](const std::string& name) {
    ASSERT_TRUE(Showing(name)) << name;
    const auto corners = Find(name)->GetComponent<RectTransform>()->WorldCorners();
    const glm::vec2 at(corners[0].x + 1, (corners[0].y + corners[2].y) / 2);
    Play({MouseMoveEvent{at}, MouseButtonEvent{MouseButton::Left, true, at}});
    Frames(2);
    Play({MouseButtonEvent{MouseButton::Left, false, at}});
    Frames(2);
    EXPECT_EQ(Find(name)->GetComponent<Slider>()->Value(), 0) << name;
  };
  lowest("MusicSlider");
  lowest("QualitySlider");
  lowest("ResolutionSlider");
  // The quality shows while the slider moves; the music is heard at its new volume at once.
  EXPECT_EQ(engine->GetRenderer().QualityLevel(), 0);
  const auto musicVolume = [&] {
    const SceneObject* camera = Registry::MainCamera().Get();
    const auto* player = camera ? camera->GetComponent<MusicPlayer>() : nullptr;
    const AudioSourceComponent* music = player ? player->MusicAudioSource.Get() : nullptr;
    return music ? music->Volume() : -1.0f;
  };
  EXPECT_EQ(musicVolume(), 0);
  Click("LanguageArabic");
  Click("SettingsSaveButton");

  // The server stores the settings and restarts the game, which signs in again and comes back in
  // Arabic, with the lowest quality and the smallest picture of the device's shape.
  const auto settled = [](const UserConfigClass& u) {
    return u.SettingLanguage == SystemLanguage::Arabic && u.SettingQualityLevel == 0 &&
           u.SettingResolutionLevel == 0 && u.SettingMusicVolume == 0;
  };
  ASSERT_TRUE(Until([&] { return TheScene().ActiveSceneName() == "Splash"; })) << "the game restarts";
  ASSERT_TRUE(UserUntil(settled));
  ASSERT_TRUE(Until([&] { return CameraHandsFree() && Showing("ToBattle"); }));
  EXPECT_EQ(TextOf("ToBattle"), I18n::Instance().__("To Battle"));
  EXPECT_NE(TextOf("ToBattle"), englishCaption);
  EXPECT_EQ(engine->GetRenderer().QualityLevel(), 0);
  EXPECT_EQ(engine->GetWindow().PictureSize().x, 600);

  // A new run finds them all again.
  ReachHangar();
  EXPECT_TRUE(settled(*User()));
  EXPECT_EQ(TextOf("ToBattle"), I18n::Instance().__("To Battle"));
  EXPECT_EQ(engine->GetRenderer().QualityLevel(), 0);
  EXPECT_EQ(engine->GetWindow().PictureSize().x, 600);
  EXPECT_TRUE(Until([&] { return musicVolume() == 0; }));
}

TEST_F(HangarJourney, TwoKeysAndTheWheelZoomTheCameraAndTheSpaceBarStopsIt) {
  ReachHangar();
  const SceneObject* camera = Registry::MainCamera().Get();
  ASSERT_TRUE(camera);
  const auto* hands = Find("SphericalCameraController")->GetComponent<SphericalCameraController>();
  const auto radius = [&] { return glm::length(camera->Position()); };
  // Each way of zooming is followed by the bar key, which stops the camera where it is. A key held
  // on the side keeps the idle drift from moving the camera meanwhile.
  const auto zoomed = [&](std::vector<DeviceEvent> start, std::vector<DeviceEvent> end) {
    Play({KeyEvent{Key::LeftShift, true, false}});
    Frames(2);
    const float before = radius();
    Play(std::move(start));
    Frames(30);
    Play(std::move(end));
    Frames(30);
    Play({KeyEvent{Key::Space, true, false}});
    Frames(1);
    Play({KeyEvent{Key::Space, false, false}, KeyEvent{Key::LeftShift, false, false}});
    Frames(90);
    return radius() - before;
  };
  const struct {
    const char* how;
    std::vector<DeviceEvent> start, end;
    bool in;
  } cases[] = {
      {"Q held", {KeyEvent{Key::Q, true, false}}, {KeyEvent{Key::Q, false, false}}, true},
      {"E held", {KeyEvent{Key::E, true, false}}, {KeyEvent{Key::E, false, false}}, false},
      {"the wheel turned away", {MouseWheelEvent{3}}, {}, true},
      {"the wheel turned back", {MouseWheelEvent{-3}}, {}, false},
  };
  for (const auto& c : cases) {
    const float change = zoomed(c.start, c.end);
    EXPECT_GT(c.in ? -change : change, 0.2f) << c.how << " moves the camera " << (c.in ? "in" : "out");
    const float stopped = radius();
    Frames(60);
    EXPECT_NEAR(radius(), stopped, 0.01f) << c.how << ": the bar key stopped it";
    EXPECT_NEAR(hands->Zoom(), 0.0f, 0.01f) << c.how;
  }
}

TEST_F(HangarJourney, AClickTheServerSendsPressesTheNamedButtonInTheHangarAndInBattle) {
  // The record as the connection hands it over, to every listener of the session's client.
  const auto replay = [&](const std::string& name) {
    ASSERT_TRUE(Until([&] { return Showing(name); })) << name << " never showed";
    Frames(kFramesBetweenClicks);
    auto pressed = std::make_shared<int>(0);
    auto* button = Find(name)->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.AddListener([pressed] { ++*pressed; });
    auto click = std::make_shared<ReqEvent>();
    click->eventName = "PointerClick_" + name;
    click->gameObjectName = name;
    Instance::Get()->Client().OnMessage.Raise(nullptr, click);
    Frames(2);
    EXPECT_EQ(*pressed, 1) << name << " in " << TheScene().ActiveSceneName();
  };
  ReachHangar();
  replay("SettingsButton");
  EXPECT_TRUE(Until([&] { return Showing("SettingsDialogCloseButton"); })) << "the settings open";
  replay("SettingsDialogCloseButton");
  replay("ToBattle");
  ASSERT_TRUE(Until([&] { return TheScene().ActiveSceneName() == "BattleTutorial"; }));
  replay("InfoBtn");
}

}  // namespace
}  // namespace nimbrel
