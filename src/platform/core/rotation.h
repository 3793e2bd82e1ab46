#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

namespace nimbrel {

// The world is left-handed with y up and z forward. A rotation given as Euler angles, in degrees,
// turns about z (roll) first, then x (pitch, positive nose down), then y (yaw, positive to the right).

glm::quat EulerToRotation(glm::vec3 degrees);
/// The Euler angles of a rotation, each from 0 to below 360 degrees. Straight up or down, where yaw
/// and roll turn about the same axis, the roll is 0.
glm::vec3 RotationToEuler(glm::quat rotation);
/// The rotation whose forward axis points along `forward` and whose up axis lies as close to `up` as
/// it can. A zero forward gives no rotation; a forward along `up` picks another up.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace nimbrel
