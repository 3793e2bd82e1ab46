// The two arenas as the content build makes them: the places the battle needs, a navigation graph
// that reaches through the whole volume, and nothing in the way where ships start.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ai/navigation/nav_util.h"
#include "foundation/log/logger.h"
#include "pilot_battle.h"
#include "platform/components/colliders.h"
#include "platform/components/physics.h"

namespace nimbrel::testing {
namespace {

constexpr size_t kFewestNodes = 300;
// Open space between the field and its limits, so that a ship stopped by a limit is plainly in the
// open and not held by an obstacle.
constexpr float kOpenBeforeTheLimits = 15;

size_t Reached(const NavNode* start) {
  std::set<const NavNode*> seen{start};
  std::vector<const NavNode*> open{start};
  while (!open.empty()) {
    const NavNode* node = open.back();
    open.pop_back();
    for (const NavNode* next : node->Neighbors())
      if (next && seen.insert(next).second) open.push_back(next);
  }
  return seen.size();
}

TEST(Arena, HoldsThePlacesAndAGraphThroughTheWholeVolume) {
  Logger::Disabled = true;
  for (const char* name : {"EnvironmentStation", "EnvironmentAsteroids"}) {
    ArenaScene arena(name);
    // Five beacon places named like the HUD's icons, and room to spawn.
    std::vector<std::string> beacons;
    for (const auto& [place, position] : arena.beaconPlaces) beacons.push_back(place);
    EXPECT_EQ(beacons, (std::vector<std::string>{"A", "B", "C", "D", "E"})) << name;
    EXPECT_GE(arena.spawnPlaces.size(), 4u) << name;
    // Ships meet only in an arena of about 240 x 120 x 240.
    EXPECT_EQ(arena.limitsScale, Vector3(240, 120, 240)) << name;

    const NavNodes& nodes = arena.mesh->Mesh();
    ASSERT_GE(nodes.size(), kFewestNodes) << name;
    EXPECT_EQ(Reached(nodes.front().get()), nodes.size()) << name << ": the graph is one piece";
    Vector3 low(1e9f), high(-1e9f);
    for (const auto& node : nodes) {
      EXPECT_TRUE(Physics::OverlapSphere(node->Position(), 0.01f, NavUtil::kObstacleMask).empty())
          << name << ": a node inside an obstacle at " << VectorText(node->Position());
      low = glm::min(low, node->Position());
      high = glm::max(high, node->Position());
    }
    EXPECT_LT(low.x, -80) << name;
    EXPECT_GT(high.x, 80) << name;
    EXPECT_LT(low.y, -30) << name;
    EXPECT_GT(high.y, 30) << name;

    // The ships' start and the tutorial's start are clear, and so is every place.
    std::vector<Vector3> clear{Vector3(0), Vector3(0, 30, -80)};
    for (const auto& [place, position] : arena.beaconPlaces) clear.push_back(position);
    clear.insert(clear.end(), arena.spawnPlaces.begin(), arena.spawnPlaces.end());
    for (const Vector3& point : clear)
      EXPECT_TRUE(Physics::OverlapSphere(point, 3, NavUtil::kObstacleMask).empty())
          << name << ": an obstacle at " << VectorText(point);
  }
  Logger::Disabled = false;
}

TEST(Arena, EndsItsFieldWellInsideItsLimits) {
  Logger::Disabled = true;
  for (const char* name : {"EnvironmentStation", "EnvironmentAsteroids"}) {
    ArenaScene arena(name);
    arena.Step();
    const Vector3 low = arena.limitsPosition - arena.limitsScale / 2.0f;
    const Vector3 high = arena.limitsPosition + arena.limitsScale / 2.0f;
    int crowding = 0, obstacles = 0;
    float closest = 1e9f;
    for (SceneObject* obstacle : arena.scene.FindAllWithTag("Obstacle")) {
      ++obstacles;
      for (ColliderComponent* collider : obstacle->GetComponents<ColliderComponent>()) {
        const ColliderBounds bounds = collider->WorldBounds();
        const Vector3 open = glm::min(bounds.min - low, high - bounds.max);
        const float gap = std::min({open.x, open.y, open.z});
        closest = std::min(closest, gap);
        if (gap < kOpenBeforeTheLimits) ++crowding;
      }
    }
    EXPECT_GT(obstacles, 0) << name;
    EXPECT_EQ(crowding, 0) << name << ": obstacles closer to the limits than " << kOpenBeforeTheLimits
                           << ", the closest " << closest;
  }
  Logger::Disabled = false;
}

}  // namespace
}  // namespace nimbrel::testing
