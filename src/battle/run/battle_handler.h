#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/routing/message_handler.h"
#include "foundation/log/logger.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"

namespace nimbrel {

class NavMesh;

class GameInstance;
class Player;
class PlayerView;
class Texture;
struct PlayerTemplate;

/// Carries out the server's battle on this client. Before the battle it clears the last one, loads
/// the arena and its navigation graph, chooses and announces the places of the beacons and pickable
/// weapons, makes every ship (the local one with its heads-up display, every other one flown by an
/// AI pilot here) and adds each player's row to the pre-battle map, answering each step. At the start
/// it warms the effect pools, makes the trackers, hides the map, plays the intro and starts the
/// clock; during the battle it reports what this client decides (hits, kills, captures, pick-ups and
/// every ship's control record), respawns ships on the server's word and shows the points; when the
/// clock runs out it ends the battle and tells the server. Main thread only.
class BattleHandler : public MessageHandler {
 public:
  explicit BattleHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {}
  ~BattleHandler() override;
  BattleHandler(const BattleHandler&) = delete;
  BattleHandler& operator=(const BattleHandler&) = delete;

  void Handle(MessageResponse& res) override;

  /// Adds a row to the map after the player's join delay, counted on from the players before it in
  /// this battle, and then runs `done`.
  void AddPlayerToMap(const std::string& name, int32_t teamId, std::shared_ptr<Texture> picture,
                      float joinDelay, std::function<void()> done);
  /// The trackers of every beacon and every ship; `done` runs once all exist.
  static void CreateBeaconsTargets(const std::function<void()>& done);
  static void CreatePlayersTargets(const std::function<void()>& done);

  int32_t TotalJoinDelay = 0;

 private:
  void HandleResBattleJoinStart(GameInstance& session);
  void HandleResBattleAddEnvironment(GameInstance& session, const ResBattleAddEnvironment& message);
  void CreateBeacons(GameInstance& session, SceneObject& environment);
  void CreatePickableWeapon(GameInstance& session);
  void HandleResBattleAddBeacon(GameInstance& session, const ResBattleAddBeacon& message);
  void HandleResBattleAddPickableWeapon(GameInstance& session, const ResBattleAddPickableWeapon& message);
  void HandleResBattleAddPlayer(GameInstance& session, const ResBattleAddPlayer& message);
  void AddMapPlayer(GameInstance& session, const ResBattleAddPlayer& message, PlayerTemplate& playerTemplate,
                    const std::shared_ptr<Texture>& picture);
  void HandleResBattleStart(GameInstance& session, const ResBattleStart& message);
  void StartBattleIntroAnimation(GameInstance& session, const std::function<void()>& done);
  void StartBattle(GameInstance& session, uint16_t battleTime);
  void HandleResBattleKillEnemy(GameInstance& session, const ResBattleKillEnemy& message);
  void ShowPointsMessage(int32_t points, const std::string& text, const std::string& sign);
  void HandleResBattlePlayerShot(const ResBattlePlayerShot& message);
  void HandleResBattleRespawnPlayer(GameInstance& session, const ResBattleRespawnPlayer& message);
  void HandleResBattlePickWeapon(const ResBattlePickWeapon& message);
  void PlayerBindings(GameInstance& session, const std::shared_ptr<Player>& player);
  void StopBattle(const std::weak_ptr<GameInstance>& session);
  void DropArenaGraph();
  void ReportCapture(const std::weak_ptr<GameInstance>& session, const std::string& userId,
                     uint16_t beaconId);
  static Task RespawnAIPlayer(float delay, Ref<PlayerView> view, Vector3 point);
  static Task AddToMapAfter(float delay, std::shared_ptr<Ref<SceneObject>> mapScreen, std::string name,
                            int32_t teamId, std::shared_ptr<Texture> picture, std::function<void()> done);
  static Task BattleClock(float seconds, std::function<void()> ended);
  /// Starts one of the battle's own waits on the host, where the battle's end can stop it.
  void StartBattleTask(Task task);
  /// Stops the battle's waits still running on the host, and nothing else of the host's.
  void StopBattleTasks();

  static Logger& Log();

  /// The pre-battle map screen found last; the rows' waits read it.
  std::shared_ptr<Ref<SceneObject>> interface005Map = std::make_shared<Ref<SceneObject>>();
  /// Cleared when the handler goes with its session, so that a load or a ship's event that comes later
  /// finds nobody to call.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  /// The arena's graph this handler made the default; dropped when the battle ends, at the next join
  /// and with the session, so that no graph outlives the scene whose colliders it asks.
  std::weak_ptr<NavMesh> arenaGraph;
  /// The battle's clock, respawn waits and map rows started on the host; the host runs other parts'
  /// work too (downloads, the collector's sampling, the self-test's limit), which a battle leaves alone.
  std::vector<TaskHandle> battleTasks;
  /// Set once the clock of the running battle has ended it, so that it ends once.
  bool battleStopped = true;
};

}  // namespace nimbrel
