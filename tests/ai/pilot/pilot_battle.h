#pragma once
// A headless battle of AI pilots in a real arena: the arena's colliders and navigation graph from its
// built bundle, in a real scene on a supplied clock, with the combat model settling shots. The
// battle's own rules that the views and the server would apply (captures, pick-ups, respawns and
// scores) are applied here directly.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/navigation/nav_mesh.h"
#include "ai/pilot/ai_player_view.h"
#include "battle/beacon.h"
#include "battle/pickable_weapon.h"
#include "battle/player.h"
#include "foundation/scene/view.h"
#include "platform/core/clock.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene.h"

namespace nimbrel::testing {

/// What the registry files a beacon and a pickable weapon by: their views, with the model.
class BeaconView : public View {
  NIMBREL_COMPONENT(BeaconView, View)
};
class PickableWeaponView : public View {
 public:
  bool pickedUP = false;
  float backAt = 0;
  NIMBREL_COMPONENT(PickableWeaponView, View)
};

/// An arena's assets as its bundle holds them.
struct ArenaBundle {
  std::string arenaTemplate;
  std::vector<uint8_t> navMesh;
  /// Reads the bundle the content build made; throws std::runtime_error when it is missing.
  static ArenaBundle Load(const std::string& name);
};

/// The arena in a scene of its own: its objects and colliders (nothing is drawn), its navigation
/// graph as the default mesh, and the registry emptied when it goes.
class ArenaScene {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit ArenaScene(const std::string& name);
  ~ArenaScene();
  ArenaScene(const ArenaScene&) = delete;
  ArenaScene& operator=(const ArenaScene&) = delete;

  void Step();
  float Now() const { return static_cast<float>(time->Now()); }

  std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
  Scene scene{time};
  SceneObject* arena = nullptr;
  std::shared_ptr<NavMesh> mesh;
  std::vector<std::pair<std::string, Vector3>> beaconPlaces;
  std::vector<Vector3> spawnPlaces;
  Vector3 limitsPosition{0}, limitsScale{0};
};

struct BattleSettings {
  std::string arena = "EnvironmentStation";
  uint64_t seed = 1;
  float levels[2] = {0.5f, 0.5f};
  int shipsPerTeam = 5;
  float seconds = 240;
  int pickableWeapons = 4;
};

struct TeamFigures {
  int kills = 0;
  int captures = 0;
  int pickups = 0;
  int shots = 0;
  int Score() const { return 3 * kills + 5 * captures; }
};

struct BattleFigures {
  TeamFigures teams[2];
  /// The share of the pilots' living frames spent within a collision cool-down.
  double stuckShare = 0;
  int explored = 0;
  /// Where a pilot had been stuck for kLongStuck seconds on end, for shaping the arenas.
  std::vector<Vector3> longStucks;
};

class PilotBattle {
 public:
  static constexpr float kRespawnTime = 20;
  static constexpr float kCheckInterval = 0.1f;
  static constexpr int kLongStuckFrames = 180;

  explicit PilotBattle(BattleSettings settings);
  ~PilotBattle();

  BattleFigures Run();
  /// One frame: the scene, then every pilot, then the battle's rules.
  void Step();

  ArenaScene& Arena() { return arena; }
  /// The pilots whose ships still exist.
  std::vector<AIPlayerView*> Pilots() const;
  const BattleFigures& Figures() const { return figures; }

 private:
  struct Ship {
    Ref<SceneObject> object;
    std::shared_ptr<Player> player;
    Ref<AIPlayerView> view;
    float respawnAt = -1;
    int stuckRun = 0;
  };

  void AddShip(int team, int index);
  void PlaceShip(Ship& ship);
  void AddBeacons();
  void AddPickableWeapons();
  void ApplyRules();

  BattleSettings settings;
  ArenaScene arena;
  std::vector<Ship> ships;
  std::vector<std::pair<SceneObject*, std::shared_ptr<Beacon>>> beacons;
  std::vector<std::pair<SceneObject*, PickableWeaponView*>> weapons;
  std::map<std::string, int> teamOf;
  BattleFigures figures;
  float nextCheck = 0;
  long long livingFrames = 0, stuckFrames = 0;
  std::vector<Subscription> subscriptions;
};

}  // namespace nimbrel::testing
