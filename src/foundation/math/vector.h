#pragma once

#include <glm/vec3.hpp>

namespace nimbrel {

/// A point or direction in the scene: left-handed, y up, z forward.
using Vector3 = glm::vec3;

}  // namespace nimbrel
