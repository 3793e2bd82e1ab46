/*
 * Builds battles whose time moves only when Step turns the clock, so a test decides which moment
 * its pilots see. AddPilot ties together a player, a scene object and the view that flies it, then
 * files the object in the registry, where pilots find their targets. Registry, default graph,
 * logger switch and random generator belong to the whole process, not to one test, so the
 * constructor prepares them and the destructor clears what would leak into the next test.
 */
#pragma once
// A small arena for single pilots: a real scene on a hand-turned clock, box obstacles on the
// obstacle layer, ships flown by pilots, beacons and weapons filed in the registry.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ai/navigation/nav_builder.h"
#include "ai/pilot/ai_player_view.h"
#include "battle/beacon.h"
#include "battle/player.h"
#include "battle/weapon.h"
#include "foundation/scene/registry.h"
#include "pilot_battle.h"
#include "platform/components/colliders.h"
#include "platform/components/scene_colliders.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"

namespace nimbrel::testing {

class PilotTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  PilotTest() {
    Logger::Disabled = true;
    // A fixed seed gives each test the same run of random draws, whichever tests ran before it.
    Random::Shared().Seed(11);
    ComponentTypes::Register<BoxCollider>();
    NavBuilder::SetDefault(nullptr);
  }
  // The body runs before the members are destroyed, so registry and default graph are let go while
  // the scene still exists.
  ~PilotTest() override {
    Registry::Clear();
    NavBuilder::SetDefault(nullptr);
    Logger::Disabled = false;
  }

  // The clock moves first, so the frame already sees the new time.
  void Step() {
    time->Advance(kFrame);
    scene.Frame();
  }
  float Now() const { return static_cast<float>(time->Now()); }

  /// Collects the graph's answers until `done`; false when none came in a generous while.
  template <class Done>
  static bool WaitForAnswers(NavMesh& mesh, Done done) {
    // The deadline is real time, since the graph's worker runs on its own thread and the
    // hand-turned clock says nothing about it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      mesh.UpdateTime();
    }
    return true;
  }

  // The scale is the full size of the box: centre z 20 with depth 4 spans z 18 to 22.
  SceneObject& AddBox(Vector3 center, Vector3 size) {
    SceneObject& box = scene.CreateObject("Rock");
    box.SetTag("Obstacle");
    box.SetLayer(kObstaclesLayer);
    box.SetPosition(center);
    box.SetLocalScale(size);
    box.AddComponent<BoxCollider>();
    return box;
  }

  /// A ship flown by a pilot of that level, facing +z, not yet stepped.
  AIPlayerView& AddPilot(int team, float level, Vector3 position,
                         std::shared_ptr<AIConfigClass> config = std::make_shared<AIConfigClass>(),
                         std::shared_ptr<WeaponClass> weapon = nullptr) {
    PlayerTemplate from;
    // The list of ships only grows during a test, so ids stay unique: ship0, ship1 and so on.
    from.UserId = "ship" + std::to_string(ships.size());
    from.Name = from.UserId;
    from.TeamId = team;
    from.Position = position;
    from.IsAI = true;
    from.PlayerType = PlayerTypeEnum::AI;
    from.AILevel = level;
    from.Boundary = BoundaryClass(Vector3(0), Vector3(1000));
    if (weapon) from.weapon = std::make_shared<Weapon>(std::move(weapon));
    auto player = Player::Create(from);
    SceneObject& object = scene.CreateObject(from.Name);
    object.SetTag("Player");
    object.SetPosition(position);
    scene.CreateObject("Spawn1", &object).SetLocalPosition({0, 0, 1.5f});
    auto& view = object.AddComponent<AIPlayerView>();
    view.SetStationary(true);
    Registry::Add(object);
    view.Init(player, std::move(config));
    ships.push_back(player);
    return view;
  }

  SceneObject& AddBeacon(Vector3 position, int32_t team = Beacon::kNoTeam) {
    auto beacon = std::make_shared<Beacon>(std::make_shared<BeaconClass>(), position);
    if (team != Beacon::kNoTeam) beacon->SetTeamId(team);
    SceneObject& object = scene.CreateObject("Beacon");
    object.SetTag("Beacon");
    object.SetPosition(position);
    object.AddComponent<BeaconView>().Init(beacon);
    Registry::Add(object);
    return object;
  }

  // Declared before the scene, which is constructed from it; members are initialised in this
  // order.
  std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
  Scene scene{time};
  std::vector<std::shared_ptr<Player>> ships;
};

}  // namespace nimbrel::testing
