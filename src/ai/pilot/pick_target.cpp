/*
 * Runs on a schedule: when a turn is due, Update either looks for a target or checks whether the
 * present one is finished. A search takes the nearest acceptable object of each kind, adds that
 * kind's penalty and hands the lowest score to the shared memory. A finished target is dropped by
 * switching the memory to exploring without a point, so the search for the next one happens at a
 * later turn. The flags that end a pursuit are raised by other modules and cleared here once acted
 * on.
 */
#include "ai/pilot/pick_target.h"

#include <limits>
#include <vector>

#include "ai/navigation/nav_util.h"
#include "ai/pilot/pilot_hooks.h"
#include "ai/pilot/pilot_math.h"
#include "battle/beacon.h"
#include "battle/player.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/components/colliders.h"
#include "platform/core/random.h"
#include "platform/render/geometry.h"

namespace nimbrel {

namespace {

// UnfollowTarget uses the same radius for its clear-line check; with different values the two
// modules could disagree on whether the same enemy is in sight.
constexpr float kSightRadius = 1;

// Prefers the object's own collider to one on a child; null when there is neither.
ColliderComponent* FirstCollider(SceneObject& object) {
  if (auto* own = object.GetComponent<ColliderComponent>()) return own;
  return object.GetComponentInChildren<ColliderComponent>();
}

}  // namespace

PickTarget::PickTarget(Memory& memory) : Module(memory, "PickTarget"), config(memory.AIConfig()->PickTarget) {
  SceneObject& ship = *memory.Me();
  camera = ship.GetComponent<CameraComponent>();
  if (!camera) camera = ship.GetComponentInChildren<CameraComponent>();
  const float level = memory.aiLevel();
  // The longer time belongs to level 0 and the shorter to level 1. With 5 and 1 seconds, level 0.5
  // gives 0.5 * (1 - 5) + 5 = 3 seconds.
  minTimeBetweenPickingTarget =
      ByLevel(level, config->MaxTimeBetweenPickingTarget, config->MinTimeBetweenPickingTarget);
  // The limit is a squared distance: 10000 means a reach of 100 units. Level 0 gets the smaller
  // limit, level 1 the larger.
  maxSqrDistanceToPickTarget =
      ByLevel(level, config->MinMaxSqrDistanceToPickTarget, config->MaxMaxSqrDistanceToPickTarget);
  Log.d("memory.aiLevel:", level);
}

// The pilot's index lengthens its interval, so pilots with different indices drift apart instead
// of all searching in the same frame. With an interval of 1 second and an offset of 0.1, pilot 3
// takes a turn every 1.3 seconds.
void PickTarget::Update(float time) {
  if (time < nextPickTargetTime) return;
  // The schedule advances from its own last value, so a pilot built late catches up frame by frame.
  nextPickTargetTime +=
      minTimeBetweenPickingTarget + static_cast<float>(memory.Index()) * memory.AIConfig()->IndexTimeOffset;
  // A target whose object is gone reads as none, so it is replaced here without passing through
  // CheckTargetComplete.
  if (!memory.GetTarget())
    PickNewTarget(time);
  else
    CheckTargetComplete(time);
}

float PickTarget::SqrDistance(const SceneObject& object) const {
  return pilot::SqrMagnitude(object.Position() - memory.Me()->Position());
}

// Accepts null, which callers rely on when a registry entry's object is gone. The distance is
// tested first because it is cheap and rules out many objects before the line check; with sight
// not required, distance alone decides.
bool PickTarget::InLOS(SceneObject* object) {
  if (!object) return false;
  if (SqrDistance(*object) > maxSqrDistanceToPickTarget) return false;
  if (!config->OnlyPickInLOSTargets) return true;
  if (!NavUtil::ClearPath(PilotWorld(), object->Position(), memory.Me()->Position(), true, kSightRadius))
    return false;
  if (!camera) return false;
  // A beacon counts as seen when its centre lies on the screen. A point behind a perspective
  // camera can still project into that rectangle, so the depth is tested too.
  if (memory.IsBeacon(object)) {
    const Vector3 screen = camera->WorldToScreenPoint(object->Position());
    return screen.x >= 0 && screen.x <= static_cast<float>(camera->PixelWidth()) && screen.y >= 0 &&
           screen.y <= static_cast<float>(camera->PixelHeight()) && screen.z >= 0;
  }
  ColliderComponent* collider = FirstCollider(*object);
  if (!collider) return false;
  // Other objects are tested by their bounding box, so a ship partly inside the view counts
  // although its centre is outside.
  const ColliderBounds box = collider->WorldBounds();
  return TestPlanesAabb(camera->CalculateFrustumPlanes(), Bounds::FromMinMax(box.min, box.max));
}

// A beacon without a registered view or a beacon model counts as not held by the team, so it stays
// a candidate.
bool PickTarget::IsMyTeamBeacon(SceneObject& beacon) const {
  const Ref<View>* view = Registry::Beacons().Find(Ref<SceneObject>(&beacon));
  if (!view || !*view) return false;
  const auto model = std::dynamic_pointer_cast<Beacon>((*view)->Model());
  return model && model->TeamId() == memory.MePlayer()->TeamId();
}

SceneObject* PickTarget::GetNearestInLOSAvailableBeacon() {
  SceneObject* nearest = nullptr;
  float best = 0;
  for (const auto& [object, view] : Registry::Beacons()) {
    SceneObject* beacon = object.Get();
    // InLOS has to come first: it rejects null before the beacon is dereferenced.
    if (!InLOS(beacon) || IsMyTeamBeacon(*beacon)) continue;
    const float distance = SqrDistance(*beacon);
    // The first hit is taken whatever its distance, so the starting value of best is never
    // compared. On equal distances the earlier entry stays.
    if (!nearest || distance < best) nearest = beacon, best = distance;
  }
  return nearest;
}

SceneObject* PickTarget::GetNearestInLOSEnemy(float time) {
  SceneObject* nearest = nullptr;
  float best = 0;
  for (const auto& entry : Registry::Players()) {
    SceneObject* ship = entry.first.Get();
    // IsEnemy is false for null, which protects the uses of the ship below.
    if (!memory.IsEnemy(ship) || !InLOS(ship)) continue;
    const auto ignored = ignoredTargets.find(ship->Id());
    // An entry whose time has passed simply fails this test, and ignoring the same ship again
    // overwrites it.
    if (ignored != ignoredTargets.end() && time < ignored->second) continue;
    const auto player = memory.ShipPlayer(ship);
    if (!player || player->Destroyed()) continue;
    const float distance = SqrDistance(*ship);
    if (!nearest || distance < best) nearest = ship, best = distance;
  }
  return nearest;
}

SceneObject* PickTarget::GetNearestInLOSPickableWeapons() {
  SceneObject* nearest = nullptr;
  float best = 0;
  const auto& pickedUp = PilotHooks::Get().weaponPickedUp;
  for (const auto& [object, view] : Registry::PickableWeapons()) {
    SceneObject* weapon = object.Get();
    // Without a view or without the hook, the weapon counts as available.
    if (!InLOS(weapon) || (view && pickedUp && pickedUp(*view))) continue;
    const float distance = SqrDistance(*weapon);
    if (!nearest || distance < best) nearest = weapon, best = distance;
  }
  return nearest;
}

// The penalties are in squared units. With a beacon penalty of 700 and none for enemies, a beacon
// 30 units away scores 900 + 700 = 1600 and loses to an enemy 39 units away, which scores 1521.
void PickTarget::PickNewTarget(float time) {
  std::vector<TargetDistance> candidates;
  if (SceneObject* beacon = GetNearestInLOSAvailableBeacon())
    candidates.push_back({beacon, SqrDistance(*beacon) + config->SqrDistanceBeaconAddFactor});
  if (SceneObject* enemy = GetNearestInLOSEnemy(time))
    candidates.push_back({enemy, SqrDistance(*enemy) + config->SqrDistanceEnemyAddFactor});
  if (SceneObject* weapon = GetNearestInLOSPickableWeapons())
    candidates.push_back({weapon, SqrDistance(*weapon) + config->SqrDistancePickableWeaponAddFactor});
  if (candidates.empty()) return;
  const TargetDistance* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const TargetDistance& candidate : candidates) {
    // The strict comparison keeps the earlier candidate on a tie, so the order in which they were
    // added above decides it.
    if (candidate.sqrDistance < bestScore) best = &candidate, bestScore = candidate.sqrDistance;
  }
  if (best) memory.SetTarget(*best->target);
}

// Needs a live target, which Update has checked. At most one reason is handled per turn, and a
// beacon the team already holds comes first.
void PickTarget::CheckTargetComplete(float time) {
  SceneObject& target = *memory.GetTarget();
  if (memory.IsBeacon(&target) && IsMyTeamBeacon(target)) {
    memory.Explore(std::nullopt);
  } else if (memory.IsLoopingWithEnemy) {
    const float span = Random::Shared().Range(config->MinTimeToIgnoreTarget, config->MaxTimeToIgnoreTarget);
    Log.d("Will ignore picking ", target.Name(), " for ", span);
    // Ignored until an absolute time: a span of 5 seconds drawn at time 40 keeps this ship out of
    // the search until 45.
    ignoredTargets[target.Id()] = time + span;
    memory.IsLoopingWithEnemy = false;
    memory.Explore(std::nullopt);
  } else if (memory.IsUnfollow) {
    // Cleared along with the target; left up, it would end the next pursuit at its first check.
    memory.IsUnfollow = false;
    memory.Explore(std::nullopt);
  }
}

}  // namespace nimbrel
