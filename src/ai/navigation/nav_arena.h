#pragma once
// What the navigation builder reads of a battle's scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/math/vector.h"
#include "platform/physics/collision_world.h"

namespace nimbrel {

/// An active object tagged "Obstacle": its name, and the world box of the first collider found on it
/// or its active descendants, if it has one.
struct NavObstacle {
  std::string name;
  std::optional<ColliderBounds> collider;
};

/// The battle's arena as the builder sees it: the colliders that clear-line tests ask, the
/// "SpawnLimits" object when the scene has one (its position and world scale), and the obstacles.
struct NavArena {
  struct SpawnLimits {
    Vector3 position{0};
    Vector3 scale{1};
  };

  std::shared_ptr<const CollisionWorld> world;
  std::optional<SpawnLimits> spawnLimits;
  std::vector<NavObstacle> obstacles;
};

/// Describes the current battle's scene; the battle fills it in when it loads its environment.
using NavArenaSource = std::function<std::optional<NavArena>()>;

class Scene;

/// The arena as a scene holds it: the registered "SpawnLimits" object, every active object tagged
/// "Obstacle" with the world box of the first collider on it or its active descendants, and the
/// scene's own colliders for the clear-line tests. The scene must outlive what is built over it.
NavArena ReadSceneArena(Scene& scene);

}  // namespace nimbrel
