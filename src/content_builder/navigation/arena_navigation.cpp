/*
 * Turns an arena template's JSON tree into placed colliders and then into the bytes of a
 * navigation graph. ArenaColliders::Read walks the tree from the root, handing each object's world
 * placement down to its children and collecting colliders, obstacles and spawn limits on the way.
 * BuildArenaNavigation runs NavBuilder over that result and serializes the mesh.
 */
#include "content_builder/navigation/arena_navigation.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "ai/navigation/nav_builder.h"
#include "foundation/config/ai_config.h"
#include "platform/core/rotation.h"

namespace nimbrel {

namespace {

using Json = nlohmann::json;

constexpr const char* kObstacleTag = "Obstacle";
constexpr const char* kSpawnLimitsName = "SpawnLimits";

// The defaults are the identity, which the root object gets as its parent; glm takes a
// quaternion's w first.
struct WorldPlacement {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};

  WorldPlacement Child(const Json& object) const {
    const glm::vec3 local = Vec3(object, "position", glm::vec3(0));
    const glm::vec3 localScale = Vec3(object, "scale", glm::vec3(1));
    WorldPlacement child;
    // Scale, then rotation, then offset: under an unrotated parent at x = 10 with scale 2, a child
    // at local x = 3 lands at 16.
    child.position = position + rotation * (scale * local);
    child.rotation = rotation * EulerToRotation(Vec3(object, "rotation", glm::vec3(0)));
    child.scale = scale * localScale;
    return child;
  }

  // An absent key gives the fallback, but a key that is present with anything other than three
  // elements throws, even when it is null.
  static glm::vec3 Vec3(const Json& object, const char* key, glm::vec3 fallback) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_array() || value.size() != 3)
      throw std::runtime_error(std::string(key) + " is not a 3-vector");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  }
};

// The centre is read before the type is looked at, so a malformed one throws for other components
// too.
std::optional<ColliderShape> ShapeOf(const Json& component) {
  const std::string type = component.value("type", "");
  const Json fields = component.value("fields", Json::object());
  const glm::vec3 center = WorldPlacement::Vec3(fields, "center", glm::vec3(0));
  if (type == "BoxCollider") return BoxShape{center, WorldPlacement::Vec3(fields, "size", glm::vec3(1))};
  if (type == "SphereCollider") return SphereShape{center, fields.value("radius", 0.5f)};
  if (type == "CapsuleCollider")
    return CapsuleShape{center, fields.value("radius", 0.5f), fields.value("height", 2.0f),
                        fields.value("direction", 1)};
  return std::nullopt;
}

/// Walks the arena's active objects, placing their colliders in the world.
struct ArenaReader : ArenaColliders {
  ArenaReader() { world = std::make_shared<CollisionWorld>(); }

  void Walk(const Json& object, const WorldPlacement& parent) {
    // Returning before the children leaves out the whole subtree, including children that are
    // active themselves.
    if (!object.value("active", true)) return;
    const WorldPlacement here = parent.Child(object);
    const std::string name = object.value("name", "");
    const std::string tag = object.value("tag", "Untagged");
    // The first such object in walk order, parents before children, wins; its scale serves as the
    // limits' extent.
    if (name == kSpawnLimitsName && !arena.spawnLimits)
      arena.spawnLimits = NavArena::SpawnLimits{here.position, here.scale};
    const size_t firstCollider = colliders.size();
    for (const Json& component : object.value("components", Json::array())) {
      if (!component.value("enabled", true)) continue;
      const auto shape = ShapeOf(component);
      if (!shape) continue;
      colliders.push_back(world->Add(*shape, Placement{here.position, here.rotation, here.scale},
                                     object.value("layer", 0), tag));
    }
    for (const Json& child : object.value("children", Json::array())) Walk(child, here);
    // This comes after the children, so a tagged object without a collider of its own takes the
    // first one found beneath it. With 4 colliders on entry and one added by a child, the bounds
    // are those of colliders[4]; with none added they stay empty.
    if (tag == kObstacleTag) {
      NavObstacle obstacle{name, std::nullopt};
      if (colliders.size() > firstCollider) obstacle.collider = colliders[firstCollider]->WorldBounds();
      arena.obstacles.push_back(obstacle);
    }
  }
};

}  // namespace

ArenaColliders ArenaColliders::Read(const std::string& arenaTemplate) {
  ArenaReader reader;
  try {
    reader.Walk(Json::parse(arenaTemplate), WorldPlacement{});
  } catch (const Json::exception& error) {
    throw std::runtime_error(std::string("the arena cannot be read: ") + error.what());
  }
  reader.arena.world = reader.world;
  // The colliders are held by unique_ptr, so the result has to be moved out; ArenaReader adds no
  // fields that the cast would lose.
  return std::move(static_cast<ArenaColliders&>(reader));
}

std::vector<uint8_t> BuildArenaNavigation(const std::string& arenaTemplate) {
  // This local owns the colliders and must outlive the builder's work on them.
  const ArenaColliders arena = ArenaColliders::Read(arenaTemplate);
  const PathFindClass pathFind;
  NavBuilder builder(arena.arena, pathFind.NavPointsDistance);
  if (!builder.GetNavMesh() || builder.GetNavMesh()->Mesh().empty())
    throw std::runtime_error("the arena gives no navigation graph");
  const ByteArray bytes = builder.GetNavMesh()->Serialize();
  return {bytes.begin(), bytes.end()};
}

}  // namespace nimbrel
