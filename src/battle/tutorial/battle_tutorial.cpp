/*
 * Drives the lesson by events: captures and deaths arrive through the bindings, raise a counter,
 * and the counter against its configured goal decides the next instruction. Ships are reached
 * through the shared registry, and the same death counter also picks the spawn place. The last
 * goal leads to a pop-up that loads its icon, slows the game clock and waits for a click, which
 * restores the clock and ends the battle. Callbacks hold the tutorial and the session weakly, so
 * either may be gone when one runs.
 */
#include "battle/tutorial/battle_tutorial.h"

#include <stdexcept>
#include <vector>

#include "assets/asset_loader.h"
#include "battle/battle_screen_hooks.h"
#include "battle/player.h"
#include "battle/tutorial/tutorial_dialog.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle/tutorial/tutorial_layer.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/ship/player_view.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/registry.h"
#include "platform/components/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/game_time.h"
#include "platform/ui/graphics/sprite.h"
#include "ui/i18n/i18n.h"
#include "ui/ui_utils.h"

namespace nimbrel {

namespace {
constexpr const char* kSpawnPlaceHolders = "SpawnPlaceHolders";
constexpr const char* kFirstGoal = "Follow the beacon cursor and control it to gain 5 points";
constexpr const char* kCaptureAgain = "Control all beacons";
constexpr const char* kSecondGoal = "Nice! Now Destroy enemy spaceships to gain 3 points";
constexpr const char* kHit = "Keep Shooting";
constexpr const char* kKilled = "Great!\n Now Find another enemy";
constexpr const char* kRewards = "You will gain or lose gold and medals based on your points ranking";

// Null when there is no local player or its view is not a ship view, so callers check it.
PlayerView* LocalShip() {
  return dynamic_cast<PlayerView*>(Registry::LocalPlayer().Get());
}

// The enemies were made hidden and stay so until the lesson first brings them back.
void BringBack(PlayerView& ship, Vector3 place) {
  ship.Object().SetActive(true);
  ship.Respawn(place, true);
}

Vector3 Hidden() {
  return Vector3(BattleTutorial::InvisiblePosition, 0.0f);
}

}  // namespace

// A null config is replaced by default settings, so later reads of `config` need no check.
BattleTutorial::BattleTutorial(std::shared_ptr<TutorialClass> config)
    : config(config ? std::move(config) : std::make_shared<TutorialClass>()) {}

float BattleTutorial::ShowPointsDuration() const {
  return static_cast<float>(ConfigProvider::GetGameConfig()->ClassicBattle->ShowPointsDuration);
}

// Without the hook or a heads-up display the text is dropped and the lesson goes on.
void BattleTutorial::ShowText(const std::string& text, float seconds) const {
  const auto& show = TutorialHooks::Get().showTutorialText;
  Ref<View> hud = Registry::playerControlBoardView();
  if (show && hud) show(hud->Object(), text, seconds);
}

// Counts only places that still exist, so the index is wrapped over the live ones: with three
// places, index 4 gives the second. A negative index counts as 0.
Vector3 BattleTutorial::SpawnPlace(int32_t index) {
  std::vector<Vector3> places;
  for (const auto& place : SpawnPlaceHolders)
    if (place) places.push_back(place->Position());
  // Also keeps the modulo below from dividing by zero.
  if (places.empty()) {
    Log.w("The arena has no spawn places; the ship comes back where the lesson began");
    return config->BattleTutorialPlayerPos;
  }
  return places[static_cast<size_t>(index < 0 ? 0 : index) % places.size()];
}

void BattleTutorial::BattleStarted(const std::weak_ptr<GameInstance>& session) {
  PlayerView* local = LocalShip();
  std::vector<PlayerView*> enemies;
  // Without a local ship, every ship in the registry counts as an enemy.
  for (const auto& [object, view] : Registry::Players()) {
    auto* ship = dynamic_cast<PlayerView*>(view.Get());
    if (ship && (!local || ship->player->UserId() != local->player->UserId())) enemies.push_back(ship);
  }
  // Destroyed only after the walk, so that nothing Destroy does can change the registry while it
  // is being iterated.
  for (PlayerView* ship : enemies) ship->player->Destroy();
  ShowText(kFirstGoal, 0);
  if (const auto live = session.lock()) live->DesignEvent("BattleTutorialStarted", 0);
  // Emptied first, so that a second start does not keep the places of an earlier arena.
  SpawnPlaceHolders.clear();
  if (SceneObject* holders = GameobjectUtils::FindObj(kSpawnPlaceHolders)) {
    holders->ForEachInTree(
        [&](SceneObject& object) {
          // Only objects with a mesh count as places, which leaves out nodes that merely group
          // them.
          if (object.GetComponent<MeshRenderer>()) SpawnPlaceHolders.emplace_back(&object);
        },
        true);
  }
}

void BattleTutorial::PlayerBindings(const std::weak_ptr<GameInstance>& session,
                                    const std::shared_ptr<Player>& player) {
  // This needs the tutorial to be owned by a shared_ptr; otherwise the weak pointer is empty and
  // the handlers below do nothing.
  std::weak_ptr<BattleTutorial> self = weak_from_this();
  player->WasShoot.Add(
      [self](const std::string&, const std::string&, float) {
        if (const auto tutorial = self.lock()) tutorial->ShowText(kHit, tutorial->ShowPointsDuration());
      },
      this);
  player->OnPlayerDied.Add(
      [self, session](const std::string&, const std::string& targetId) {
        if (const auto tutorial = self.lock()) tutorial->OnPlayerDied(session, targetId);
      },
      this);
}

void BattleTutorial::BeaconBindings(const std::weak_ptr<GameInstance>& session, View& beacon) {
  const auto& report = BattleScreenHooks::Get().onControlBeacon;
  if (!report) return;
  std::weak_ptr<BattleTutorial> self = weak_from_this();
  report(beacon, [self, session](const std::string& userId, uint16_t beaconId) {
    if (const auto tutorial = self.lock()) tutorial->OnControlBeacon(session, userId, beaconId);
  });
}

void BattleTutorial::OnControlBeacon(const std::weak_ptr<GameInstance>& session, const std::string& userId,
                                     uint16_t beaconId) {
  PlayerView* local = LocalShip();
  // Captures by other ships stop here, before they are counted or sent.
  if (!local || userId != local->player->UserId()) return;
  const auto live = session.lock();
  ++currentBeaconsControlled;
  if (live) live->DesignEvent("BattleTutorialControlledBeacon", currentBeaconsControlled);
  // The counter is already raised: with a goal of 2, the first capture asks for more and the
  // second moves on to the enemies.
  if (currentBeaconsControlled < config->BattleTutorialBeaconsToControl) {
    ShowText(kCaptureAgain, ShowPointsDuration());
  } else {
    ShowText(kSecondGoal, 0);
    // All enemies come back at this one place, the first if none has died yet.
    const Vector3 place = SpawnPlace(currentEnemiesKilled);
    // Collected as refs before any is brought back, and each is tested again before use, since
    // bringing one ship back may affect the registry or another view.
    std::vector<Ref<PlayerView>> enemies;
    for (const auto& [object, view] : Registry::Players()) {
      auto* ship = dynamic_cast<PlayerView*>(view.Get());
      if (ship && ship != local) enemies.emplace_back(ship);
    }
    for (const auto& ship : enemies)
      if (ship) BringBack(*ship, place);
  }
  // The lesson has moved on by now even without a session; only the report needs one.
  if (!live) return;
  auto report = std::make_shared<ReqBattleControlBeacon>();
  report->userId = userId;
  report->beaconId = beaconId;
  live->Send(report, ProtocolType::Tcp, false);
}

void BattleTutorial::OnPlayerDied(const std::weak_ptr<GameInstance>& session, const std::string& targetId) {
  const auto live = session.lock();
  ++currentEnemiesKilled;
  if (live) live->DesignEvent("BattleTutorialKillEnemy", currentEnemiesKilled);
  // With a goal of 3, the first death brings the ship back at index 1, the second at index 2, and
  // the third falls through to the ending.
  if (currentEnemiesKilled < config->BattleTutorialEnemiesToKill) {
    ShowText(kKilled, ShowPointsDuration());
    const Ref<View>* view = Registry::IdPlayerViews().Find(targetId);
    if (auto* ship = view ? dynamic_cast<PlayerView*>(view->Get()) : nullptr)
      BringBack(*ship, SpawnPlace(currentEnemiesKilled));
    return;
  }
  ShowText("", ShowPointsDuration());
  Ref<View> hud = Registry::playerControlBoardView();
  if (hud && BattleScreenHooks::Get().setHudInput) BattleScreenHooks::Get().setHudInput(*hud, false);
  // Marked as ended here, before the pop-up, while the end request to the server waits for the
  // click in EndBattle.
  if (live) live->SetIsBattleEnded(true);
  std::weak_ptr<BattleTutorial> self = weak_from_this();
  PopUp(kRewards, {}, [self, session] {
    if (const auto tutorial = self.lock()) tutorial->EndBattle(session);
  });
}

void BattleTutorial::PopUp(const std::string& message, const Ref<RectTransform>& target,
                           const std::function<void()>& action) {
  const std::string translated = I18n::Instance().__(message, true, false);
  std::weak_ptr<BattleTutorial> self = weak_from_this();
  // The load may finish after the caller has returned, so the lambda keeps its own copies of the
  // text, target and action, and checks that the tutorial still exists.
  auto loaded = [self, translated, target, action](const std::shared_ptr<Texture>& icon) {
    const auto tutorial = self.lock();
    if (!tutorial) return;
    if (!icon) {
      tutorial->Log.w("Something wrong happened when loading Icon");
      return;
    }
    tutorial->OpenPopUp(icon, translated, target, action);
  };
  // A bundle the manifest does not list is a failed load like any other.
  try {
    AssetLoader::Load<Texture>(kPopUpIconBundle, std::string(kPopUpIcon), loaded);
  } catch (const std::exception& error) {
    Log.w("Something wrong happened when loading Icon: ", error.what());
  }
}

void BattleTutorial::OpenPopUp(const std::shared_ptr<Texture>& icon, const std::string& message,
                               const Ref<RectTransform>& target, const std::function<void()>& action) {
  UIUtils::SetUIPositionElement(TutorialDialog::kPanel, Vector3(0.0f));
  SceneObject* dialogObject = Registry::GetStaticGameObject(TutorialDialog::kName);
  auto* dialog = dialogObject ? dialogObject->GetComponent<TutorialDialog>() : nullptr;
  // This check comes before the clock and the swiping are touched, so a missing dialog leaves both
  // as they were.
  if (!dialog) {
    Log.w("There is no tutorial pop-up to show");
    return;
  }
  dialog->Init(TutorialDialog::IconOf(icon), UITutorialAlignments::MiddleCenter, target, message);
  if (target) TutorialLayer::Lift(target->Object(), false);
  TutorialHooks::EnableSwipe(false);
  GameTime::SetScale(kPopUpTimeScale);
  // Counted so that Abandon knows whether there is a clock and swiping to give back.
  ++openPopUps;
  Ref<TutorialDialog> shown(dialog);
  std::weak_ptr<BattleTutorial> self = weak_from_this();
  // The clean-up does not depend on the tutorial: if it has gone, the click still hides the panel,
  // restores the clock and turns swiping on. The dialog and the target are refs, tested because
  // the scene may have dropped them.
  auto closed = [self, shown, target, action] {
    const auto tutorial = self.lock();
    // Abandon may already have set the count to 0, so it must not drop below that.
    if (tutorial && tutorial->openPopUps > 0) --tutorial->openPopUps;
    if (target) TutorialLayer::Lower(target->Object());
    UIUtils::SetUIPositionElement(TutorialDialog::kPanel, Hidden());
    if (shown) shown->StopAnimation();
    GameTime::SetScale(1.0f);
    TutorialHooks::EnableSwipe(true);
    // Runs last, so the action starts with the clock at normal speed.
    if (action) action();
  };
  if (const auto& clickOnce = TutorialHooks::Get().clickOnce) {
    clickOnce(*dialogObject, closed);
  } else {
    Log.w("The pop-up cannot take a click");
  }
}

void BattleTutorial::Abandon() {
  // Set even when no pop-up is open, so that EndBattle returns at once if a click comes later.
  ended = true;
  if (openPopUps == 0) return;
  openPopUps = 0;
  GameTime::SetScale(1.0f);
  TutorialHooks::EnableSwipe(true);
}

void BattleTutorial::EndBattle(const std::weak_ptr<GameInstance>& session) {
  // Keeps the end request and the end event from going out twice when several pop-ups lead here.
  if (ended) return;
  ended = true;
  if (PlayerView* local = LocalShip()) local->Object().SetActive(false);
  AssetLoader::ClearPool();
  // The shared pointer is held to the end of the method, so the session outlives the event below
  // even if a listener lets go of it.
  const auto live = session.lock();
  if (live) live->Send(std::make_shared<ReqBattleEnd>(), ProtocolType::Tcp, false);
  if (live) {
    if (Ref<SceneObject> camera = Registry::MainCamera()) CameraUtils::CameraToScene(*camera);
  }
  OnBattleTutorialEnd.Raise();
  if (live) live->DesignEvent("BattleTutorialCompleted", 0);
}

}  // namespace nimbrel
