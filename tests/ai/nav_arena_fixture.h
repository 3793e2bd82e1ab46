#pragma once
// Small arenas of box obstacles for the navigation tests.

#include <memory>
#include <vector>

#include "ai/navigation/nav_arena.h"
#include "platform/physics/collision_world.h"

namespace nimbrel::test {

/// Obstacle boxes by their world box, kept alive with the world that holds them.
struct BoxArena {
  std::shared_ptr<CollisionWorld> world = std::make_shared<CollisionWorld>();
  std::vector<std::unique_ptr<Collider>> colliders;
  std::vector<ColliderBounds> boxes;

  void AddBox(Vector3 min, Vector3 max) {
    colliders.push_back(world->Add(BoxShape{{0, 0, 0}, max - min}, Placement{(min + max) / 2.0f},
                                   kObstaclesLayer, "Obstacle"));
    boxes.push_back({min, max});
  }

  NavArena Arena() const {
    NavArena arena;
    arena.world = world;
    for (const ColliderBounds& box : boxes) arena.obstacles.push_back({"Rock", box});
    return arena;
  }

  bool Inside(Vector3 p) const {
    for (const ColliderBounds& b : boxes)
      if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
          p.z <= b.max.z)
        return true;
    return false;
  }
};

}  // namespace nimbrel::test
