/*
 * Connects the battle screens, the display, the factories and the lessons to the concrete view
 * classes by filling tables of callbacks. Callers pass a general View or SceneObject; where a
 * callback needs a concrete class, it finds it by a cast or a component lookup, and a failed find
 * ends in no action or a neutral result. InstallBattleScreenHooks builds the tables and sets them,
 * after which control comes in only through the callbacks.
 */
#include "app/battle_screens_wiring.h"

#include "ai/pilot/ai_debug.h"
#include "ai/pilot/ai_player_view.h"
#include "assets/effect_factories.h"
#include "assets/screens/loading_progress.h"
#include "battle/battle_screen_hooks.h"
#include "battle/player.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle_view/beacons/beacon_view.h"
#include "battle_view/beacons/pickable_weapon_view.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/camera/zooming.h"
#include "battle_view/factories/factory_hooks.h"
#include "battle_view/hud/battle_score_animator.h"
#include "battle_view/hud/hud_hooks.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/hud/player_target_view.h"
#include "battle_view/hud/tutorial_panel.h"
#include "battle_view/input/input_controller.h"
#include "battle_view/intro/battle_intro_camera.h"
#include "battle_view/scores/interface005_map.h"
#include "battle_view/ship/player_view.h"
#include "battle_view/shots/shot_factory.h"
#include "client/session/game_instance.h"
#include "foundation/config/weapons.h"

namespace nimbrel {
namespace {

// Null when the object carries no board, so callers test the result before using it.
PlayerControlBoard* Board(SceneObject& hud) {
  return hud.GetComponent<PlayerControlBoard>();
}

// A pointer cast, so a view of another class gives null instead of an exception.
PlayerControlBoardView* HudView(View& view) {
  return dynamic_cast<PlayerControlBoardView*>(&view);
}

PlayerView* ShipView(View& view) {
  return dynamic_cast<PlayerView*>(&view);
}

Interface005Map* Map(SceneObject& screen) {
  return screen.GetComponentInChildren<Interface005Map>(true);
}

/// The camera's aiming zoom as the display asks for it.
class CameraZoom : public HudZoom {
 public:
  // The host is passed on to the zoom by reference, so the component must outlive this object if
  // the zoom keeps it.
  CameraZoom(std::shared_ptr<CameraZoomClass> config, Component& host) : zoom(std::move(config), host) {}
  bool IsZoomedIn() const override { return zoom.IsZoomedIn(); }
  bool KeepTargetLocked() const override { return zoom.KeepTargetLocked(); }
  void ZoomIn(bool isLeft) override { zoom.ZoomIn(isLeft); }
  void ZoomOut() override { zoom.ZoomOut(); }

 private:
  Zooming zoom;
};

// Each section of the configuration may be absent and is then skipped, as is a weapon template
// that is null or has no shot.
void WarmPools(const GameConfigClass& config) {
  if (config.ExplosionConfig) AssetLoader::WormExplosion(config.ExplosionConfig->Explosions);
  if (config.SmokeConfig) AssetLoader::WormSmokes(*config.SmokeConfig);
  if (config.SpawnConfig) AssetLoader::WormSpawnEffect(*config.SpawnConfig);
  for (const auto& [type, weapon] : Weapons::Template()) {
    if (!weapon || !weapon->Shot) continue;
    AssetLoader::WarmShotsPool(std::string(WeaponTypeName(weapon->Shot->Name)), weapon->Shot->Type);
  }
}

/// The display's board: the clock, the lists, the texts and the help.
void AddBoardHooks(BattleScreenHooks& hooks) {
  hooks.startTimer = [](SceneObject& hud, int seconds, BattleScreenHooks::Done ended) {
    PlayerControlBoard* board = Board(hud);
    if (!board) return;
    // Added before the timer starts, so the listener is in place however soon the battle ends.
    // Without a board there is no timer and the callback is never called.
    board->OnEndBattle.Add(std::move(ended));
    board->StartTimer(seconds);
  };
  hooks.updatePlayers = [](SceneObject& hud, std::shared_ptr<BattleConfig> battle) {
    if (PlayerControlBoard* board = Board(hud)) board->UpdatePlayers(std::move(battle));
  };
  hooks.showPointsText = [](SceneObject& hud, int32_t points, const std::string& text,
                            const std::string& sign, int seconds) {
    if (PlayerControlBoard* board = Board(hud)) board->ShowPointsText(points, text, sign, seconds);
  };
  hooks.onPlayerHit = [](SceneObject& hud) {
    if (PlayerControlBoard* board = Board(hud)) board->OnPlayerHit();
  };
  hooks.startRespawnTimer = [](SceneObject& hud, int seconds, BattleScreenHooks::Done over) {
    // The callback is handed to the board, so without a board it is dropped and never called.
    if (PlayerControlBoard* board = Board(hud)) board->StartRespawnTimer(seconds, std::move(over));
  };
  hooks.showHelp = [](SceneObject& hud, bool infoButton, bool helpPanel) {
    PlayerControlBoard* board = Board(hud);
    if (!board) return;
    // The button and the panel are handled separately: a missing button does not keep the panel
    // from changing.
    if (board->InfoBtn) board->InfoBtn->SetActive(infoButton);
    if (!board->Tutorial) return;
    // Opening goes through ShowInfo, while closing just deactivates the panel's object.
    if (helpPanel) {
      board->Tutorial->ShowInfo();
    } else {
      board->Tutorial->Object().SetActive(false);
    }
  };
}

BattleScreenHooks MakeScreenHooks() {
  BattleScreenHooks hooks;
  hooks.warmPools = &WarmPools;
  hooks.onControlBeacon = [](View& view, std::function<void(const std::string&, uint16_t)> captured) {
    // The cast picks out the views that have this event; for another kind of view the listener is
    // dropped.
    if (auto* beacon = dynamic_cast<BeaconView*>(&view)) beacon->OnControlBeacon.Add(std::move(captured));
  };
  hooks.onPickingUp =
      [](View& view, std::function<void(const std::string&, const std::shared_ptr<PickableWeapon>&)> picked) {
        if (auto* weapon = dynamic_cast<PickableWeaponView*>(&view))
          weapon->OnPickingUp.Add(std::move(picked));
      };
  // Calls Init through the base class, so it needs no cast and works for whichever view is passed.
  hooks.initHud = [](View& hudView, std::shared_ptr<Player> player) { hudView.Init(std::move(player)); };
  hooks.setHudInput = [](View& hudView, bool enabled) {
    if (PlayerControlBoardView* hud = HudView(hudView)) hud->inputEnabled = enabled;
  };
  hooks.destroyHud = [](View& hudView) {
    if (PlayerControlBoardView* hud = HudView(hudView)) hud->RequestDestory();
  };
  hooks.changeCamera = [](View& hudView, bool next) {
    if (PlayerControlBoardView* hud = HudView(hudView)) hud->ChangeCamera(next);
  };
  AddBoardHooks(hooks);
  hooks.addMapPlayer = [](SceneObject& screen, const std::string& name, int32_t teamId,
                          const std::shared_ptr<Texture>& picture) {
    if (Interface005Map* map = Map(screen)) map->AddPlayer(name, teamId, picture);
  };
  hooks.hideMap = [](SceneObject& screen) {
    if (Interface005Map* map = Map(screen)) map->Hide();
  };
  hooks.hideLoading = [](GameInstance& session) {
    // A session may have no loader, and then there is nothing to hide.
    if (session.Loader()) session.Loader()->Hide();
  };
  hooks.playIntro = [](SceneObject& camera, const GameConfigClass& config, BattleScreenHooks::Done done) {
    auto* intro = camera.GetComponent<BattleIntroCamera>();
    // Added only when the camera has none, so playing the intro again reuses the same component.
    if (!intro) intro = &camera.AddComponent<BattleIntroCamera>();
    // The intro gets a copy it can share ownership of, because the caller's reference promises
    // nothing about how long the configuration lives.
    intro->Animate(std::make_shared<GameConfigClass>(config), std::move(done));
    // True in every case, since a missing intro component has just been added.
    return true;
  };
  return hooks;
}

HudHooks MakeHudHooks() {
  HudHooks hooks;
  hooks.arabicFixedName = [](View& view) {
    PlayerView* ship = ShipView(view);
    // An explicit empty string, because the returns of a lambda without a declared type must all
    // have the same type.
    if (!ship) return std::string();
    // The fixed name wins, then the model's name, then an empty string. A ship with no fixed name
    // whose model is called "Ship3" yields "Ship3".
    if (!ship->ArabicFixedName.empty()) return ship->ArabicFixedName;
    return ship->player ? ship->player->Name() : std::string();
  };
  hooks.avatar = [](View& view) -> std::shared_ptr<Texture> {
    PlayerView* ship = ShipView(view);
    return ship ? ship->Avatar() : nullptr;
  };
  hooks.nextShotSpawnPoint = [](View& view) {
    PlayerView* ship = ShipView(view);
    // A view that is no ship has no gun to ask, so the shot starts at the object's own position.
    if (!ship) return Vector3(view.Object().Position());
    return ship->GetNextShotSpawnPoint();
  };
  hooks.onChangePlayerControlBoard = [](View& view, std::function<void(std::shared_ptr<Player>)> changed) {
    PlayerView* ship = ShipView(view);
    // The caller gets an id in either case; for a view that is no ship it is a default one that
    // belongs to no listener added here.
    return ship ? ship->ChangePlayerControlBoard.Add(std::move(changed)) : ListenerId{};
  };
  hooks.addCameraToPlayer = [](SceneObject& camera, View& view, bool setCameraDirectly) {
    CameraUtils::AddCameraToPlayer(&camera, view.Object(), setCameraDirectly);
  };
  hooks.setSpeedSlider = [](IPlayerController& controller, Slider& slider, float stepFactor) {
    // Only an InputController takes the slider; with another kind of controller the slider is left
    // as it is.
    if (auto* input = dynamic_cast<InputController*>(&controller)) input->SetSpeedSlider(slider, stepFactor);
  };
  // Each call makes a new zoom, which the caller owns.
  hooks.makeZoom = [](std::shared_ptr<CameraZoomClass> config, Component& host) -> std::unique_ptr<HudZoom> {
    return std::make_unique<CameraZoom>(std::move(config), host);
  };
  hooks.isAIView = [](View& view) { return dynamic_cast<AIPlayerView*>(&view) != nullptr; };
  hooks.closeAIDebug = [] { AIDebug::DestoryAIDebuging(); };
  hooks.openAIDebug = [](View& view) {
    // Makes its own check, so calling it without asking isAIView first does nothing for a view
    // that is not an AI pilot's.
    if (auto* pilot = dynamic_cast<AIPlayerView*>(&view)) AIDebug::AIDebuging(*pilot);
  };
  return hooks;
}

FactoryHooks MakeFactoryHooks() {
  FactoryHooks hooks;
  hooks.initBeaconTargetView = [](View& tracker, std::shared_ptr<Beacon> beacon, SceneObject* tracked) {
    auto* marker = dynamic_cast<BeaconTargetView*>(&tracker);
    // Init takes the tracked object by reference, so null has to be ruled out before it is
    // dereferenced.
    if (marker && tracked) marker->Init(std::move(beacon), *tracked);
  };
  hooks.beaconContainer = [](SceneObject& hud) -> SceneObject* {
    PlayerControlBoard* board = Board(hud);
    // Null both when there is no board and when the board's container is unset, so the caller
    // needs a single test.
    return board ? board->beaconContainer.Get() : nullptr;
  };
  hooks.warmShotPool = [] { AssetLoader::WarmShot(Vector3(0.0f), Vector3(0.0f), nullptr); };
  return hooks;
}

/// The lessons' reach into the display: its tutorial line, its scores and its help.
void AddTutorialHooks() {
  // Starts from the hooks already installed and changes three of them, so those filled elsewhere
  // survive. Starting from an empty table, as the other builders do, would wipe them when the set
  // is stored below.
  TutorialHooks hooks = TutorialHooks::Get();
  hooks.showTutorialText = [](SceneObject& hud, const std::string& text, float seconds) {
    // The cast drops the fraction: 2.9 seconds become 2, and 0.5 becomes 0.
    if (PlayerControlBoard* board = Board(hud)) board->ShowTutorialText(text, static_cast<int>(seconds));
  };
  hooks.disableScoreShowing = [](View& hudView) {
    PlayerControlBoardView* hud = HudView(hudView);
    if (!hud) return;
    hud->DisableScoreShowing();
    // The display is first enabled as it is bound to its ship, so its panels may already be up.
    if (hud->scoreAnimator()) hud->scoreAnimator()->Disable();
  };
  hooks.showTutorialHelp = [](SceneObject& hud) {
    PlayerControlBoard* board = Board(hud);
    if (!board) return;
    if (board->InfoBtn) board->InfoBtn->SetActive(true);
    // Opens the help without the score part, unlike showHelp, which calls ShowInfo.
    if (board->Tutorial) board->Tutorial->ShowInfoWithoutScore();
  };
  TutorialHooks::Set(std::move(hooks));
}

}  // namespace

// The first three tables are replaced whole, so hooks set on them earlier are lost; the lessons'
// table is merged into what is there. Calling this again installs the same callbacks once more.
void InstallBattleScreenHooks() {
  BattleScreenHooks::Set(MakeScreenHooks());
  HudHooks::Set(MakeHudHooks());
  FactoryHooks::Set(MakeFactoryHooks());
  AddTutorialHooks();
}

}  // namespace nimbrel
