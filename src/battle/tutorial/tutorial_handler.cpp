/*
 * Turns the server's tutorial records into either a hint on one button or a scripted battle.
 * Handle routes a record to its step: a hint loads its icon, then fills the bubble and lifts the
 * button until the click undoes both. A lesson runs in the order tutorial start, its own join,
 * players and beacons, battle start, and BattleTutorialStarted decides whether those records are
 * taken here. Assets arrive through callbacks, which hold the shared alive flag or weak pointers
 * because the handler, the session or the lesson may be gone by then.
 */
#include "battle/tutorial/tutorial_handler.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "ai/pilot/ai_player_factory.h"
#include "assets/asset_loader.h"
#include "battle/battle_screen_hooks.h"
#include "battle/player.h"
#include "battle/player_template.h"
#include "battle/run/battle_handler.h"
#include "battle/tutorial/tutorial_dialog.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle/tutorial/tutorial_layer.h"
#include "battle/weapon.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/factories/ship_factories.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "client/sign_in/stored_account.h"
#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/registry.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/sprite.h"
#include "ui/ui_utils.h"

namespace nimbrel {

namespace {
constexpr const char* kLimits = "Limits";
constexpr const char* kMapScreen = "MapScreen";
constexpr const char* kHud = "PlayerControlBoard";
// The button is drawn again this long after its click, in game seconds, so that it leaves its layer.
constexpr float kRestoreWait = 0.1f;
constexpr int kWeaponTypes = 7;

const BattleScreenHooks& Screens() {
  return BattleScreenHooks::Get();
}

const TutorialHooks& Hooks() {
  return TutorialHooks::Get();
}

// Gives null when the view is of another kind, so callers must test the result before using it.
PlayerView* ShipView(const Ref<View>& view) {
  return dynamic_cast<PlayerView*>(view.Get());
}

// Tells the server over TCP that the player is in place, with result code 0. Both load paths of
// AddPlayer end up here from a callback, so the session is held weakly and nothing is sent once it
// has gone.
void SendAdded(const std::weak_ptr<GameInstance>& session, const std::string& id) {
  const auto live = session.lock();
  if (!live) return;
  auto result = std::make_shared<ReqBattleAddPlayerResult>();
  result->resultCode = 0;
  result->_id = id;
  live->Send(result, ProtocolType::Tcp, false);
}

// The lesson's own weapon never tires: a private copy of its stats loses nothing per shot, and the
// weapons table keeps its row for the battles after.
void NeverTire(Player& player) {
  const auto& weapon = player.Weapon();
  if (!weapon || !weapon->Config()) return;
  auto stats = std::make_shared<WeaponClass>(*weapon->Config());
  stats->FireCapcityLostPerShot = 0;
  weapon->SetConfig(std::move(stats));
}
}  // namespace

// The order of the branches matters. A hint, a lesson start and a join are looked at whether or
// not a lesson runs, and they are not ended, so later handlers can still see them. The
// BattleTutorialStarted test then lets the records of an ordinary battle pass untouched; below it,
// End keeps the lesson's records from the later handlers.
void TutorialHandler::Handle(MessageResponse& res) {
  GameInstance& session = res.GameInstance;
  if (const auto* hint = res.As<ResTutorialStart>()) {
    ShowButtonHint(session, *hint);
  } else if (res.As<ResTutorialBattleStart>()) {
    StartBattleTutorial();
  } else if (res.As<ResBattleJoinStart>()) {
    JoinStarted();
  } else if (!BattleTutorialStarted) {
    return;
  } else if (const auto* player = res.As<ResBattleAddPlayer>()) {
    AddPlayer(session, *player);
    res.End();
  } else if (res.As<ResBattleStart>()) {
    StartBattle(session);
    res.End();
  } else if (const auto* beacon = res.As<ResBattleAddBeacon>()) {
    AddBeacon(session, *beacon);
    res.End();
  } else if (res.As<ResVoiceOverQueue>()) {
    // The lesson speaks through its own texts.
    res.End();
  }
}

// Hints.

void TutorialHandler::ShowButtonHint(GameInstance& session, const ResTutorialStart& hint) {
  session.UserInTutorial = true;
  SceneObject* dialogObject = Registry::GetStaticGameObject(TutorialDialog::kName);
  SceneObject* button = GameobjectUtils::FindObj(hint.name);
  if (!button || !Hooks().hasRecordingButton || !Hooks().hasRecordingButton(*button)) {
    Log.w("Something wrong happened when getting RecordingButton");
    return;
  }
  // Refs are kept instead of the raw pointers because the icon loads in its own time, and the
  // dialog or the button may be destroyed meanwhile.
  Ref<SceneObject> dialog(dialogObject);
  Ref<SceneObject> target(button);
  const UITutorialAlignments alignment = hint.alignment;
  const std::string message = hint.translatableMessage;
  // The lambda keeps its own share of the alive flag, so the flag can be read even after the
  // handler is destroyed; it must be tested before anything that uses `this`. The message is
  // copied for the same reason, as the record does not outlive the call.
  auto loaded = [this, alive = alive, dialog, target, alignment,
                 message](const std::shared_ptr<Texture>& icon) {
    if (!*alive) return;
    if (!icon) {
      Log.w("Something wrong happened when loading Icon");
      return;
    }
    // Without the button there is nothing to point at, so the panel stays where it is. A missing
    // bubble is milder: the button is still highlighted.
    if (!target) return;
    UIUtils::SetUIPositionElement(TutorialDialog::kPanel, Vector3(0.0f));
    auto* bubble = dialog ? dialog->GetComponent<TutorialDialog>() : nullptr;
    if (bubble)
      bubble->Init(TutorialDialog::IconOf(icon), alignment,
                   Ref<RectTransform>(target->GetComponent<RectTransform>()), message);
    HighlightButton(*target);
  };
  // A bundle the manifest does not list is a failed load like any other.
  try {
    AssetLoader::Load<Texture>(hint.iconAssetBundle, hint.iconAssetPath, loaded);
  } catch (const std::exception& error) {
    Log.w("Something wrong happened when loading Icon: ", error.what());
  }
}

// Lifts the button and holds the carousels still, then hands over a callback that undoes both at
// the click. What is changed here and what `clicked` restores must be kept in step.
void TutorialHandler::HighlightButton(SceneObject& button) {
  TutorialLayer::Lift(button, true);
  TutorialHooks::EnableSwipe(false);
  Ref<SceneObject> target(&button);
  Ref<SceneObject> dialog(Registry::GetStaticGameObject(TutorialDialog::kName));
  // Read now and captured by value, so that the click callback needs neither the handler nor its
  // config and still works when the handler has gone.
  const int32_t dialogOrder = config->EscapeButtonConfig->sortingOrder;
  auto clicked = [target, dialog, dialogOrder] {
    if (!target) return;
    TutorialLayer::Lower(*target);
    UIUtils::SetUIPositionElement(TutorialDialog::kPanel, Vector3(InvisiblePosition, 0.0f));
    if (auto* bubble = dialog ? dialog->GetComponent<TutorialDialog>() : nullptr) bubble->StopAnimation();
    // Lower has just destroyed the button's canvas; the redraw has to wait, so it runs as a task
    // on the host and not inside the click. With no host the redraw is skipped.
    if (Instance* host = Instance::GetInstance()) host->StartTask(RestoreButton(target));
    // Lift raised the whole confirmation dialog for a button inside it, and Lower does not touch
    // the dialog, so its order is set back here.
    if (SceneObject* root = TutorialLayer::ConfirmationRoot(*target)) {
      if (auto* canvas = root->GetComponent<Canvas>()) canvas->sortingOrder = dialogOrder;
    }
    if (GameInstance* session = Instance::Get()) session->UserInTutorial = false;
    TutorialHooks::EnableSwipe(true);
  };
  if (Hooks().highlightButton) Hooks().highlightButton(button, clicked);
}

// The button may be destroyed during the wait, hence the second look at the ref. Switching it off
// and on again is what makes it redraw.
Task TutorialHandler::RestoreButton(Ref<SceneObject> button) {
  co_await Seconds(kRestoreWait);
  if (!button) co_return;
  button->SetActive(false);
  button->SetActive(true);
}

// The lesson's battle.

void TutorialHandler::StartBattleTutorial() {
  // A new script replaces the one of an earlier lesson. Callbacks that still hold the earlier one
  // weakly do not reach the new script.
  BattleTutorial = std::make_shared<nimbrel::BattleTutorial>(config->TutorialConfig);
  BattleTutorial->OnBattleTutorialEnd.Add(
      [this, alive = alive] {
        if (*alive) OnBattleEnd();
      },
      this);
  BattleTutorialStarted = true;
  // The lesson's own join is still to come. Left true from before, the flag would make JoinStarted
  // take that join for another battle and drop the lesson.
  lessonJoined = false;
}

// Counts joins since the lesson started. The first is the lesson's own and just sets the flag; a
// second one while BattleTutorialStarted is still true abandons the script and clears all lesson
// state. Joins outside a lesson change nothing.
void TutorialHandler::JoinStarted() {
  if (!BattleTutorialStarted) return;
  if (!lessonJoined) {
    lessonJoined = true;
    return;
  }
  // The server has left the lesson before its last pop-up was clicked: this battle is an ordinary one,
  // and the pop-up's slowed clock and held carousels go with the lesson.
  Log.w("A battle joined before the lesson ended; the lesson is left");
  if (BattleTutorial) BattleTutorial->Abandon();
  BattleTutorial.reset();
  BattleTutorialStarted = false;
  lessonJoined = false;
}

// Clears both flags first, so records that follow pass on to the later handlers, then empties the
// registry and the asset pool. BattleTutorial itself stays set, since this runs from that object's
// own event; the next lesson replaces it.
void TutorialHandler::OnBattleEnd() {
  BattleTutorialStarted = false;
  lessonJoined = false;
  Registry::Clear();
  AssetLoader::ClearPool();
}

// Builds a player from the record and starts the load of its ship; the rest happens in the
// callback, which reports to the server once the ship is set up. The position comes from the
// tutorial config, not from the record.
void TutorialHandler::AddPlayer(GameInstance& session, const ResBattleAddPlayer& message) {
  SceneObject* limits = Registry::GetStaticGameObject(kLimits);
  const auto current = session.GameConfig();
  // Checked before the container is indexed and the weapon number is cast. With seven weapon
  // types, 6 is the last number accepted and 7 is refused. A refused player is logged and gets no
  // answer to the server.
  if (message.selectedSpaceship >= current->SpaceshipsContainer.size() ||
      !current->SpaceshipsContainer[message.selectedSpaceship] || message.selectedWeapon >= kWeaponTypes) {
    Log.e("Player ", message._id, " has an unknown spaceship or weapon and is not added");
    return;
  }
  PlayerTemplate playerTemplate;
  playerTemplate.UserId = message._id;
  playerTemplate.Name = message.playerName;
  playerTemplate.TeamId = message.teamId;
  playerTemplate.Position = config->TutorialConfig->BattleTutorialPlayerPos;
  playerTemplate.Rotation = Vector3(0.0f);
  playerTemplate.Config = current->SpaceshipsContainer[message.selectedSpaceship];
  playerTemplate.AILevel = message.aiLevel;
  // Without a Limits object in the registry the template keeps its default boundary.
  if (limits) playerTemplate.Boundary = BoundaryClass(limits->Position(), limits->LocalScale());
  const auto weapon = static_cast<WeaponType>(message.selectedWeapon);
  const std::string id = message._id;
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  // Names the lesson this record belongs to. A ship that finishes loading after a new lesson has
  // begun is therefore not bound to the new script.
  std::weak_ptr<nimbrel::BattleTutorial> script = BattleTutorial;

  // The account stored on this device decides which ship is the user's own. That one also needs
  // the heads-up display; any other id is loaded as an AI player.
  if (id == StoredAccount::OfThisDevice().Id()) {
    AssetLoader::LocalPlayer(
        playerTemplate, message.selectedSpaceship,
        [this, alive = alive, weak, script, weapon, id](const Ref<SceneObject>& ship) {
          if (!*alive || !ship) return;
          auto* view = ship->GetComponent<PlayerView>();
          if (!view) return;
          Log.d("Adding model for local player");
          Registry::IdPlayerViews().Set(view->player->UserId(), Ref<View>(view));
          // The ship is held in place until RunBattle releases it.
          view->SetStationary(true);
          view->player->Equip(weapon);
          // The display is a second load, so its callback tests the flag and the ship again and
          // looks the view up afresh. The server gets its answer after this load, not after the
          // ship's.
          AssetLoader::PlayerControlBoard(
              [alive = alive, weak, script, weapon, id, ship](const Ref<SceneObject>& hud) {
                if (!*alive || !hud || !ship) return;
                auto* shipView = ship->GetComponent<PlayerView>();
                if (!shipView) return;
                const std::shared_ptr<Player> player = shipView->player;
                player->Equip(weapon);
                if (View* hudView = hud->GetComponent<View>()) {
                  Registry::Add(*hudView);
                  if (Screens().initHud) Screens().initHud(*hudView, player);
                  if (Hooks().disableScoreShowing) Hooks().disableScoreShowing(*hudView);
                }
                NeverTire(*player);
                // Applied again at respawn, so that whatever weapon stats the player has then lose
                // nothing per shot either. The script's address is passed as the listener's owner.
                player->OnPlayerRespawned.Add([](Player& respawned) { NeverTire(respawned); },
                                              script.lock().get());
                if (const auto tutorial = script.lock()) tutorial->PlayerBindings(weak, player);
                // The ship stays inactive until StartBattle switches the local one on.
                ship->SetActive(false);
                SendAdded(weak, id);
              });
        },
        config->Settings->InputMethod);
  } else {
    playerTemplate.IsAI = message.isAI != 0;
    playerTemplate.PlayerType = PlayerTypeEnum::AI;
    AssetLoader::AIPlayer(playerTemplate, message.selectedSpaceship, current->AIConfig, false,
                          [alive = alive, weak, script, weapon, id](const Ref<SceneObject>& ship) {
                            if (!*alive || !ship) return;
                            auto* view = ship->GetComponent<PlayerView>();
                            if (!view) return;
                            Registry::IdPlayerViews().Set(view->player->UserId(), Ref<View>(view));
                            view->player->Equip(weapon);
                            view->SetStationary(true);
                            SendAdded(weak, id);
                            // Switched off after the set-up, as for the local ship; StartBattle
                            // does not switch this one on.
                            ship->SetActive(false);
                            if (const auto tutorial = script.lock())
                              tutorial->PlayerBindings(weak, view->player);
                          });
  }
}

// The callback does not use `this`, so it needs no alive flag. It binds the beacon when the load
// gave an object, the registry knows its view and the lesson still exists; otherwise it does
// nothing.
void TutorialHandler::AddBeacon(GameInstance& session, const ResBattleAddBeacon& message) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  std::weak_ptr<nimbrel::BattleTutorial> script = BattleTutorial;
  AssetLoader::Beacon(
      message.position,
      [weak, script](const Ref<SceneObject>& object) {
        const auto* view = object ? Registry::Beacons().Find(object) : nullptr;
        const auto tutorial = script.lock();
        if (view && *view && tutorial) tutorial->BeaconBindings(weak, **view);
      },
      message._id, message.name);
}

// Switches the local ship on, warms the pools and then builds the targets in sequence: beacons,
// then players, then RunBattle. Each step is started from the callback of the one before, and the
// handler may go in between, so both callbacks test the flag.
void TutorialHandler::StartBattle(GameInstance& session) {
  session.SetIsBattleEnded(false);
  if (Ref<View> local = Registry::LocalPlayer()) local->Object().SetActive(true);
  const auto current = session.GameConfig();
  if (Screens().warmPools) Screens().warmPools(*current);
  Log.d("DebugStuckBattleMap Finished warm calls");
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  BattleHandler::CreateBeaconsTargets([this, alive = alive, weak] {
    if (!*alive) return;
    Log.d("DebugStuckBattleMap Finished CreateBeaconsTargets");
    BattleHandler::CreatePlayersTargets([this, alive = alive, weak] {
      if (!*alive) return;
      Log.d("DebugStuckBattleMap Finished CreatePlayersTargets");
      // The lesson's battle is staged without the pre-battle map; it is looked up only when there.
      SceneObject* map =
          Scene::Current().Find(kMapScreen) ? Registry::GetStaticGameObject(kMapScreen) : nullptr;
      if (map && Screens().hideMap) {
        Log.d("Hiding map");
        Screens().hideMap(*map);
      }
      if (const auto live = weak.lock()) RunBattle(*live);
    });
  });
  // These last two calls stand outside the target callbacks, so they do not wait for RunBattle.
  if (Screens().hideLoading) Screens().hideLoading(session);
  if (BattleTutorial) BattleTutorial->BattleStarted(weak);
}

// Opens play once the targets exist: starts pause detection, fills the display with the players,
// attaches the camera, and then frees the ship and the controls. Display, camera and ship are
// tested separately, so a missing one skips just its own steps.
void TutorialHandler::RunBattle(GameInstance& session) {
  const auto current = session.GameConfig();
  if (session.pauseDetect)
    session.pauseDetect->Enable(true, static_cast<float>(current->PauseDetect->BattleSeconds));
  SceneObject* board = Registry::GetStaticGameObject(kHud);
  if (board && Screens().updatePlayers) Screens().updatePlayers(*board, session.Battle());
  session.UpdateBattleClass(session.Battle());
  PlayerView* local = ShipView(Registry::LocalPlayer());
  Ref<SceneObject> camera = Registry::MainCamera();
  // The camera is attached while the ship is still stationary; the next line lets it move.
  if (local && camera) CameraUtils::AddCameraToPlayer(camera.Get(), local->Object(), false);
  if (local) local->SetStationary(false);
  Ref<View> hudView = Registry::playerControlBoardView();
  if (hudView && Screens().setHudInput) Screens().setHudInput(*hudView, true);
  if (board && Hooks().showTutorialHelp) Hooks().showTutorialHelp(*board);
  if (board && Hooks().hideBattleClock) Hooks().hideBattleClock(*board);
}

}  // namespace nimbrel
