/*
 * Steers the ship towards the blackboard's target point. Each update tests for contact with
 * obstacles, chooses the waypoint to fly at, and turns the direction to it into yaw and pitch
 * controls that change by at most one step per update. When the straight line is blocked, it asks
 * the navigation graph for a path and follows its waypoints; the answer arrives through UsePath in
 * a later update. The previous controls are kept because the next ones are worked out from them.
 */
#include "ai/pilot/follow_target.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "ai/navigation/nav_builder.h"
#include "ai/navigation/nav_util.h"
#include "ai/pilot/pilot_hooks.h"
#include "ai/pilot/pilot_math.h"
#include "platform/components/physics.h"

namespace nimbrel {

using pilot::Approximately;

namespace {

constexpr float kLineRadius = 1;
constexpr float kCapsuleRadius = 1;
const Vector3 kWorldUp(0, 1, 0);
// Near enough to its point the adjusted angle is a tenth of the real one.
constexpr float kNearAngleDivisor = 10;
// The angle under which the turn side counts as up, in degrees.
constexpr float kUpSideAngle = 1;

}  // namespace

FollowTarget::FollowTarget(Memory& memory)
    : Module(memory, "FollowTarget"), me(memory.Me()), config(memory.AIConfig()->FollowTarget) {}

bool FollowTarget::ClearLine(Vector3 from, Vector3 to) const {
  return NavUtil::ClearPath(PilotWorld(), from, to, true, kLineRadius);
}

void FollowTarget::Update(float time) {
  const std::optional<Vector3> target = memory.GetTargetPoint();
  if (!target) return;
  const Vector3 position = me->Position();
  const Vector3 forward = me->Forward();
  // The capsule runs from one unit ahead of the ship to one unit behind it, so with its radius it
  // reaches two units along the nose.
  isCollided =
      !Physics::OverlapCapsule(position + forward, position - forward, kCapsuleRadius, NavUtil::kObstacleMask)
           .empty();
  // Each update in contact pushes the end back: contact last seen at time 10 with a cool-down of 2
  // counts as stuck until 12.
  if (isCollided) collidedCoolDownTime = time + config->CollidedCoolDownTime;
  isCollidedCoolDownTime = time < collidedCoolDownTime;
  memory.IsStuckInWall = isCollidedCoolDownTime;
  if (config->UpdateWaypointWhileCollided || !isCollidedCoolDownTime) UpdateWaypoint(time);
  movementDirection = wayPoint - me->Position();
  const float yaw = GetYaw(direction.x);
  const float pitch = GetPitch(direction.y);
  direction = {yaw, pitch};
  memory.Direction = direction;
  memory.CurrentWayPoint = wayPoint;
}

void FollowTarget::UpdateWaypoint(float time) {
  const auto mesh = NavBuilder::GetDefault(false);
  // Delivering results can run UsePath inside this call, so it has to come before the waypoints
  // are read below.
  if (requestedPath && mesh) mesh->UpdateTime();
  requestedPath = false;
  const Vector3 target = *memory.GetTargetPoint();
  const Vector3 position = me->Position();
  // Without a graph there is nothing to search: the ship flies straight at its point.
  if (!mesh || ClearLine(target, position)) {
    waypoints.reset();
    wayPoint = target;
    return;
  }
  bool nextNotClear = false;
  if (waypoints) {
    // front is valid here because a stored list is never empty: UsePath and the arrival step both
    // reset it instead.
    nextNotClear = !ClearLine(position, waypoints->front());
    if (nextNotClear && config->PathFind->UsePrimaryThreadIfSecondryFails && time > nextTimePathFind &&
        currentMoveTarget) {
      nextTimePathFind = time + config->MinTimeBetweenPathFind;
      Log.d("Main thread find path between ", VectorText(position), " and ", VectorText(*currentMoveTarget));
      UsePath(mesh->FindPath(position, *currentMoveTarget));
      if (!waypoints) {
        // Goes one level deep at most: the waypoints are gone, so the repeat skips this block.
        UpdateWaypoint(time);
        return;
      }
      nextNotClear = !ClearLine(position, waypoints->front());
    }
    if (pilot::SqrMagnitude(waypoints->front() - position) <
        config->MinSqrDistanceToWaypointToConsiderArrival) {
      // One waypoint at most is dropped per update. After the last one wayPoint keeps its value,
      // so the ship holds its course until a new path arrives.
      waypoints->erase(waypoints->begin());
      if (waypoints->empty())
        waypoints.reset();
      else
        wayPoint = waypoints->front();
    }
  }
  bool targetMoved = false;
  // A target that moved is no reason to search while it can still be reached in a clear line from
  // the path's last waypoint.
  if ((!currentMoveTarget || !pilot::SamePoint(target, *currentMoveTarget)) && waypoints) {
    targetMoved = !ClearLine(target, waypoints->back());
    if (targetMoved)
      Log.d("Target moved, there is no clear path between ", VectorText(target), " and ",
            VectorText(waypoints->back()));
  }
  if (!targetMoved && !nextNotClear && waypoints && !isCollided) return;
  // Limits how often a search starts. currentMoveTarget changes only when one does, so a target
  // that moved during the wait is still noticed afterwards.
  if (!(time > nextTimePathFind)) return;
  if (targetMoved) Log.d("Getting new path as Target has moved");
  if (!waypoints) Log.d("Getting new path as there are no waypoints");
  if (isCollided) Log.d("Getting new path as AI isCollided with obstacle");
  if (nextNotClear) Log.d("Getting new path as next waypoint is not clear");
  currentMoveTarget = target;
  requestedPath = true;
  nextTimePathFind = time + config->MinTimeBetweenPathFind;
  // The answer runs on the main thread at a later collection, perhaps another pilot's; a pilot gone
  // by then no longer hears it.
  std::weak_ptr<Module> weak = weak_from_this();
  mesh->FindPath(
      position, target,
      [weak](const std::vector<Vector3>& path) {
        // The cast is sound because the weak pointer was taken from this very object. It also
        // needs the module to be owned by a shared pointer, as AIControl's are.
        if (const auto self = weak.lock()) static_cast<FollowTarget&>(*self).UsePath(path);
      },
      config->ForceFindBathInBackgroundThread);
}

void FollowTarget::UsePath(const std::optional<std::vector<Vector3>>& path) {
  if (!path || path->empty()) {
    waypoints.reset();
    return;
  }
  waypoints = *path;
  wayPoint = path->front();
}

float FollowTarget::GetDistanceAdjustedAngle(float angle) const {
  const float sqrLength = pilot::SqrMagnitude(movementDirection);
  if (sqrLength < config->MinSqrDistanceToWaypointToConsiderArrival) return angle / kNearAngleDivisor;
  // Shrinks the angle as the ship nears the point: 9 units beyond the arrival distance leaves 0.9
  // of it, 1 unit leaves half. The squared arrival setting must not be below the square of the
  // plain one, or the difference could turn negative.
  return angle / (1 / (std::sqrt(sqrLength) - config->MinDistanceToWaypointToConsiderArrival) + 1);
}

float FollowTarget::GetYaw(float current) {
  const Vector3 toPoint = pilot::Horizontal(movementDirection);
  const Vector3 forward = pilot::Horizontal(me->Forward());
  const float angle = GetDistanceAdjustedAngle(pilot::Angle(forward, toPoint));
  const bool circling =
      (angle > config->MaxAngleToPointToConsiderLooping &&
       pilot::SqrMagnitude(movementDirection) < config->MinSqrDistanceToPointToConsiderLooping) ||
      memory.IsLoopingWithPoint;
  // While stuck, the ship turns harder the way it was already turning, whatever the waypoint's
  // side: with a step of 0.1, 0.3 becomes 0.4, up to full control.
  if (isCollidedCoolDownTime)
    return std::clamp(current + pilot::Sign(current) * config->MaxControlDelta, -1.0f, 1.0f);
  float wanted;
  // Two thresholds stop the control from flickering. With stop at 2 and start at 5, an angle of 3
  // leaves a straight flight straight but lets a turn under way go on. A circling ship straightens
  // out to break the circle.
  if (!isCollided && (circling || angle < config->AngleDifferenceToStopRotation ||
                      (angle < config->AngleDifferenceToStartRotation && Approximately(current, 0)))) {
    memory.IsLoopingWithPoint = false;
    wanted = 0;
  } else {
    // Both vectors are horizontal, so their cross product points straight up or down. Facing +z
    // with the point at +x it points up, which gives 1.
    wanted = pilot::Angle(kWorldUp, glm::cross(forward, toPoint)) < kUpSideAngle ? 1.0f : -1.0f;
    const float turning = Approximately(current, 0) ? 0.0f : pilot::Sign(current);
    if (!Approximately(turning, wanted) && !Approximately(turning, 0) &&
        angle < config->AngleDifferenceToStartRotation)
      wanted = turning;
  }
  return getControlMagnitude(wanted, current, angle);
}

float FollowTarget::GetPitch(float current) {
  const float toPoint = pilot::Angle(kWorldUp, movementDirection);
  const float nose = pilot::Angle(kWorldUp, me->Forward());
  const float angle = std::fabs(toPoint - nose);
  float wanted;
  if (angle < config->AngleDifferenceToStopRotation ||
      (angle < config->AngleDifferenceToStartRotation && Approximately(current, 0))) {
    wanted = 0;
  } else {
    // Angles are measured from straight up, so the larger one is lower: a nose at 100 with the
    // point at 90 gives 1, which raises the nose. The next two lines refuse to climb or dive
    // further past the vertical limits.
    wanted = toPoint > nose ? -1.0f : 1.0f;
    if (nose < config->MinVerticalAngleToUp && Approximately(wanted, 1)) wanted = 0;
    if (nose > config->MaxVerticalAngleToUp && Approximately(wanted, -1)) wanted = 0;
    const float turning = Approximately(current, 0) ? 0.0f : pilot::Sign(current);
    if (!Approximately(turning, wanted) && !Approximately(turning, 0) &&
        angle < config->AngleDifferenceToStartRotation) {
      Log.t("Preventing oscillation, forcing new Control: currentControl ", current, " new control", wanted);
      wanted = turning;
    }
  }
  return getControlMagnitude(wanted, current, angle);
}

// Moves one step towards zero and snaps to it when less than a step remains, so it never swings to
// the other side: with a step of 0.1, 0.25 goes to 0.15 and then to 0.
float FollowTarget::Brake(float current) const {
  const float delta = config->MaxControlDelta;
  float result = current > 0 ? current - delta : current + delta;
  if (std::fabs(result) < delta) result = 0;
  return result;
}

float FollowTarget::getControlMagnitude(float wanted, float current, float angle) const {
  const float delta = config->MaxControlDelta;
  if (Approximately(wanted, 0)) return Approximately(current, 0) ? 0.0f : Brake(current);
  if (angle < config->ChangeInAngleWhenStopping && Approximately(current, 1)) return Brake(current);
  // The most control the angle left can take without overshooting it.
  const float limit = (std::sqrt(angle * 160 + 1) - 1) * 0.5f * delta;
  // At an angle of 0.5 the root is 9, so the limit is 4 steps, or 0.4 with a step of 0.1: a
  // control of 0.5 brakes, while 0.3 may still grow to 0.4.
  if (limit < std::fabs(current)) return Brake(current);
  return std::clamp(current + delta * wanted, -1.0f, 1.0f);
}

}  // namespace nimbrel
