#include "platform/core/rotation.h"

#include <cmath>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

namespace nimbrel {
namespace {

constexpr float kFullTurn = 360.0f;
// Past this sine of the pitch the object looks straight up or down.
constexpr float kGimbalLimit = 0.99999f;

float Wrap(float degrees) {
  float wrapped = std::fmod(degrees, kFullTurn);
  if (wrapped < 0) wrapped += kFullTurn;
  // fmod can hand back 360 itself for tiny negative angles.
  return wrapped >= kFullTurn ? 0.0f : wrapped;
}

}  // namespace

glm::quat EulerToRotation(glm::vec3 degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

glm::vec3 RotationToEuler(glm::quat rotation) {
  // With m = yaw * pitch * roll: m[2][1] = -sin(pitch), m[2][0] / m[2][2] = tan(yaw) and
  // m[0][1] / m[1][1] = tan(roll), where m[column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch, yaw, roll;
  if (std::abs(sinPitch) < kGimbalLimit) {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    pitch = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {Wrap(glm::degrees(pitch)), Wrap(glm::degrees(yaw)), Wrap(glm::degrees(roll))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  constexpr float kTiny = 1e-12f;
  if (glm::dot(forward, forward) < kTiny) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < kTiny) {
    // Looking along the up axis: any right at a right angle will do.
    right = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, trueUp, f));
}

}  // namespace nimbrel
