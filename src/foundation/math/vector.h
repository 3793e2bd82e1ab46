#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace nimbrel {

/// A point or direction in the scene: left-handed, y up, z forward.
using Vector3 = glm::vec3;

/// A vector as log lines show it: "(1.0, -2.5, 0.0)", one decimal per component.
std::string VectorText(Vector3 value);

}  // namespace nimbrel
