#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

/// One rectangle of the screen that a finger can own: a finger that goes down inside it takes it
/// (a newer finger takes it from an older one) and keeps it until that finger lifts or the system
/// cancels its touch. As a stick it turns the owning finger's travel from where it went down into a
/// filtered value from -1 to 1 on each axis, full at `maxDistance` inches at sensitivity 1; as a
/// button it is pressed while owned. Main thread only.
class TouchInput : public Component {
 public:
  /// The screen's dots per inch when the device does not say.
  static constexpr float kDefaultDpi = 96.0f;
  /// What the app measured of the display; the default when it did not.
  static inline float screenDpi = kDefaultDpi;

  bool Pressed() const { return activeFingerId != -1; }
  static bool between(float test, float min, float max) { return min < test && test < max; }

  glm::vec2 Control{0};
  glm::vec2 bottomLeft{0};
  glm::vec2 topRight{0.5f, 0.5f};

  NIMBREL_COMPONENT(TouchInput, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  glm::vec2 minPixel{0};
  glm::vec2 maxPixel{0};
  glm::vec2 center{0};
  glm::vec2 delta{0};
  int64_t activeFingerId = -1;
  float lpfValue = 0.1f;
  float maxDistance = 1;
  float maxDistancePixels = 0;
};

}  // namespace nimbrel
