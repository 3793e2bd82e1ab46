#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "ai/pilot/module.h"
#include "foundation/config/ai_config.h"

namespace nimbrel {

/// Flies the ship to the pilot's target point; the only module that steers.
///
/// Each frame it picks the point to steer at: the target point itself while a clear line runs to it,
/// otherwise the next waypoint of a path through the arena's navigation graph. Paths are searched on
/// the graph's worker thread, asked for only with a reason (no path, a contact with an obstacle, the
/// next waypoint hidden, the target gone from the path's end) and at most once per configured
/// interval; the answers are collected on the main thread. An answer for a pilot that no longer
/// exists is dropped, and with no graph at all the ship steers straight at its point.
///
/// The two controls then move toward full lock on the side of the point by a small step per frame.
/// A control stops short of small angles instead of hunting around them, never reverses while the
/// angle is small, and brakes early so that the turn dies away as the nose comes round. A small
/// capsule round the ship watches for obstacles: on contact, and for a short cool-down after, the
/// yaw keeps turning hard the way it turns, which carries the ship off a wall.
class FollowTarget : public Module {
 public:
  explicit FollowTarget(Memory& memory);
  void Update(float time) override;

  /// The waypoints still to fly; none while flying straight at the target point.
  const std::optional<std::vector<Vector3>>& Waypoints() const { return waypoints; }
  /// The point steered at.
  Vector3 WayPoint() const { return wayPoint; }

 private:
  void UpdateWaypoint(float time);
  void UsePath(const std::optional<std::vector<Vector3>>& path);
  float GetYaw(float current);
  float GetPitch(float current);
  float getControlMagnitude(float wanted, float current, float angle) const;
  float Brake(float current) const;
  float GetDistanceAdjustedAngle(float angle) const;
  bool ClearLine(Vector3 from, Vector3 to) const;

  Ref<SceneObject> me;
  std::shared_ptr<const FollowTargetClass> config;
  glm::vec2 direction{0};
  std::optional<std::vector<Vector3>> waypoints;
  Vector3 wayPoint{0};
  std::optional<Vector3> currentMoveTarget;
  Vector3 movementDirection{0};
  bool isCollided = false;
  bool isCollidedCoolDownTime = false;
  float collidedCoolDownTime = 0;
  bool requestedPath = false;
  float nextTimePathFind = 0;
};

}  // namespace nimbrel
