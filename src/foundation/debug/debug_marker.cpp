/*
 * Sends one marker's outline to the debug drawing, or does nothing while there is none.
 */
#include "foundation/debug/debug_marker.h"

#include "foundation/debug/app_debug.h"

namespace nimbrel {

void DebugMarker::OnLateUpdate() {
  DebugDrawing* drawing = AppDebug::Drawing();
  if (!drawing) return;
  const SceneObject& object = Object();
  switch (shape) {
    case Shape::Sphere: {
      // The x scale alone counts: 4 gives a radius of 2.
      const float diameter = object.LossyScale().x;
      drawing->WireSphere(object.Position(), diameter / 2, color);
      break;
    }
    case Shape::Cube:
      drawing->WireBox(object.Position(), object.LossyScale(), color);
      break;
    case Shape::Line:
      // Fewer than two points draw nothing.
      for (size_t i = 1; i < positions.size(); ++i) drawing->Line(positions[i - 1], positions[i], color);
      break;
  }
}

}  // namespace nimbrel
