#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class GameInstance;
class PickableWeapon;
class Player;
class Texture;
class View;
struct BattleConfig;
struct GameConfigClass;

/// What the battle's set-up and run need of the battle's screens and effects, which are built beside
/// them: the effect pools, the beacon and weapon views' reports, the heads-up display, the pre-battle
/// map and the intro. The app fills it once at start. A hook left empty stands for a piece the game
/// does not have: nothing is shown, a step that waits for it goes on at once, and without a
/// heads-up clock the battle's own clock on the host ends the battle.
struct BattleScreenHooks {
  using Done = std::function<void()>;

  /// Warms the pools of explosions, smoke, spawn effects and every weapon's shots.
  std::function<void(const GameConfigClass& config)> warmPools;
  /// Reports every capture of the beacon view: the capturer's user id and the beacon's id.
  std::function<void(View& beaconView, std::function<void(const std::string&, uint16_t)> captured)>
      onControlBeacon;
  /// Reports every pick-up of the pickable-weapon view: the user id and the weapon.
  std::function<void(View& weaponView,
                     std::function<void(const std::string&, const std::shared_ptr<PickableWeapon>&)> picked)>
      onPickingUp;

  /// The heads-up display view, bound to the local ship.
  std::function<void(View& hudView, std::shared_ptr<Player> player)> initHud;
  std::function<void(View& hudView, bool enabled)> setHudInput;
  /// Tears the display down with its effects and trackers.
  std::function<void(View& hudView)> destroyHud;
  /// Starts the battle clock; `ended` runs once when it reaches zero.
  std::function<void(SceneObject& hud, int seconds, Done ended)> startTimer;
  std::function<void(SceneObject& hud, std::shared_ptr<BattleConfig> battle)> updatePlayers;
  /// A points pop-up: the points with their sign and the text, for that many seconds.
  std::function<void(SceneObject& hud, int32_t points, const std::string& text, const std::string& sign,
                     int seconds)>
      showPointsText;
  std::function<void(SceneObject& hud)> onPlayerHit;
  /// The countdown to a respawn of the local ship; `over` runs when it is done.
  std::function<void(SceneObject& hud, int seconds, Done over)> startRespawnTimer;
  /// The info button's visibility, and whether the help panel shows its information or goes.
  std::function<void(SceneObject& hud, bool infoButton, bool helpPanel)> showHelp;
  /// Moves the battle camera on to the next ship.
  std::function<void(View& hudView, bool next)> changeCamera;

  /// Adds a joining player's row to the pre-battle map.
  std::function<void(SceneObject& mapScreen, const std::string& name, int32_t teamId,
                     std::shared_ptr<Texture> picture)>
      addMapPlayer;
  std::function<void(SceneObject& mapScreen)> hideMap;
  /// Hides the session's loading screen.
  std::function<void(GameInstance& session)> hideLoading;
  /// Plays the intro cut scene on the main camera; false when there is none, and `done` never runs.
  std::function<bool(SceneObject& camera, const GameConfigClass& config, Done done)> playIntro;

  static void Set(BattleScreenHooks hooks);
  static const BattleScreenHooks& Get();
};

}  // namespace nimbrel
