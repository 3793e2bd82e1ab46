#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/vector.h"
#include "platform/core/color.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

/// A shape that the debug drawing leaves in the scene while a developer looks at the navigation data: a
/// sphere or a cube the size of its object, or a line through world points. It outlines itself in the
/// frame's debug lines every frame while it is enabled on an active object, so it moves, hides and goes
/// with its object and with the scene. A disabled marker is an invisible box that only carries a collider.
class DebugMarker : public Component {
 public:
  enum class Shape : uint8_t {
    Sphere,  // of the object's scale as its diameter
    Cube,    // of the object's scale as its size
    Line,    // through `positions`, in order
  };

  Shape shape = Shape::Sphere;
  Color color;
  std::vector<Vector3> positions;

  NIMBREL_COMPONENT(DebugMarker, Component)

 protected:
  void OnLateUpdate() override;
};

}  // namespace nimbrel
