/*
 * Connects the ship views, the pilots and the interface to the asset loader, the shot views and
 * the music player by filling sets of function hooks. InstallShipHooks builds the ship view and
 * pilot hooks afresh, but reads the asset and interface hooks, changes some entries and sets them
 * back, so entries filled elsewhere survive. The hooks look up components when called, and most
 * have an answer for an object that lacks the one they need.
 */
#include "app/ship_wiring.h"

#include <optional>
#include <string>
#include <utility>

#include "ai/pilot/ai_player_view.h"
#include "ai/pilot/pilot_hooks.h"
#include "assets/asset_hooks.h"
#include "assets/audio/music_player.h"
#include "assets/effect_factories.h"
#include "battle/shot.h"
#include "battle_view/beacons/pickable_weapon_view.h"
#include "battle_view/factories/ship_factories.h"
#include "battle_view/ship/ship_view_hooks.h"
#include "battle_view/shots/shot_factory.h"
#include "battle_view/shots/shot_view.h"
#include "foundation/scene/registry.h"
#include "ui/ui_hooks.h"

namespace nimbrel {
namespace {

// Null when the object carries no shot view; each caller tests for it.
ShotView* ShotViewOf(SceneObject& shotObject) {
  return shotObject.GetComponent<ShotView>();
}

ShipViewHooks MakeShipViewHooks() {
  ShipViewHooks hooks;
  hooks.getSmoke = [](const std::string& asset, const SmokeClass& config, ShipViewHooks::Delivered done) {
    AssetLoader::GetSmoke(asset, config, std::move(done));
  };
  hooks.getSpawnEffect = [](const std::string& asset, Vector3 position, const SpawnClass& config,
                            ShipViewHooks::Delivered done) {
    AssetLoader::GetSpawnEffect(asset, position, config, std::move(done));
  };
  // The carrier places itself once it knows its shot, so the factory is given no placement.
  hooks.takeShot = [](ShipViewHooks::Delivered done) {
    AssetLoader::Shot(Vector3(0.0f), Vector3(0.0f), std::move(done));
  };
  hooks.initShot = [](SceneObject& shotObject, const Ref<SceneObject>& shootingPlayer,
                      std::shared_ptr<Shot> shot) {
    ShotView* view = ShotViewOf(shotObject);
    // Without a view the shot is let go and nothing is shown.
    if (!view) return;
    view->SetShootingPlayer(shootingPlayer.Get());
    view->Init(std::move(shot));
  };
  // An object that carries no shot view shows nothing, so it counts as finished. A view that ended
  // went back to its pool, which may since have handed it to another ship.
  hooks.shotEnded = [](SceneObject& shotObject, SceneObject& ship) {
    const ShotView* view = ShotViewOf(shotObject);
    // The order matters: the null test guards the two calls after it. If ship A's view was pooled
    // and handed to ship B, ShotEnded may be false again, but the shooter is now B, so A is still
    // told that its shot has ended.
    return !view || view->ShotEnded() || &view->ShootingPlayer() != &ship;
  };
  hooks.updateHitPoint = [](SceneObject& shotObject, Vector3 spawnPoint, Vector3 hitPoint) {
    if (ShotView* view = ShotViewOf(shotObject)) view->UpdateHitPoint(spawnPoint, hitPoint);
  };
  return hooks;
}

// Looked up afresh on each call instead of being kept, so a changed main camera is followed. Null
// when there is no camera or it has no player.
MusicPlayer* MainMusicPlayer() {
  SceneObject* camera = Registry::MainCamera().Get();
  return camera ? camera->GetComponent<MusicPlayer>() : nullptr;
}

void AddInterfaceSound(UiHooks& hooks) {
  hooks.setMusicVolume = [](float volume) {
    MusicPlayer* player = MainMusicPlayer();
    // A missing player and a missing audio source both end up as null here, and the volume is then
    // dropped.
    if (AudioSourceComponent* music = player ? player->MusicAudioSource.Get() : nullptr)
      music->SetVolume(volume);
  };
  hooks.playSoundEffect = [](const std::shared_ptr<AudioClip>& clip) {
    MusicPlayer* player = MainMusicPlayer();
    // False tells the caller that the clip was not handed to a player.
    if (!player) return false;
    player->PlaySoundEffect(clip);
    return true;
  };
  hooks.createAudioEffect = [](const std::string& bundle, const std::string& sound,
                               std::function<void(Ref<SceneObject>)> done) {
    AssetLoader::CreateAudioEffect(bundle, sound, std::move(done));
  };
  hooks.isAiStuckInWall = [](View& playerView) {
    // A view of another kind casts to null, and an AI view may have no control yet; both count as
    // not stuck.
    const auto* ai = dynamic_cast<AIPlayerView*>(&playerView);
    return ai && ai->AIControl() && ai->AIControl()->memory().IsStuckInWall;
  };
}

}  // namespace

void InstallShipHooks() {
  ShipViewHooks::Set(MakeShipViewHooks());

  // Starts from the current hooks because Set takes the whole record: a fresh one would lose
  // entries such as the `highlight` that InstallHangarHooks adds in the same way.
  AssetHooks assets = AssetHooks::Get();
  assets.spaceShip = &AssetLoader::SpaceShip;
  assets.loadSkybox = &AssetLoader::LoadSkybox;
  AssetHooks::Set(std::move(assets));

  PilotHooks pilots;
  pilots.weaponPickedUp = [](View& pickableWeaponView) {
    // A view that is not a pickable weapon gives null and counts as not picked up.
    const auto* weapon = dynamic_cast<PickableWeaponView*>(&pickableWeaponView);
    return weapon && weapon->pickedUP;
  };
  PilotHooks::Set(std::move(pilots));

  // Read, extended and set back like the asset hooks, to keep the interface's other entries.
  UiHooks interface = UiHooks::Current();
  AddInterfaceSound(interface);
  UiHooks::Set(std::move(interface));
}

}  // namespace nimbrel
