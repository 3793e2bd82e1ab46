/*
 * Fixes the area's pixel bounds once at start; each update then filters the travel found by the
 * previous update before reading the current touches, so Control trails the finger by one update.
 */
#include "battle_view/input/touch_input.h"

#include <glm/common.hpp>

#include "foundation/config/game_config.h"
#include "platform/input/input.h"

namespace nimbrel {

void TouchInput::OnStart() {
  const glm::vec2 screen(Input::Current().ScreenSize());
  minPixel = bottomLeft * screen;
  maxPixel = topRight * screen;
  maxDistancePixels = maxDistance * (screenDpi > 0 ? screenDpi : kDefaultDpi);
}

void TouchInput::OnUpdate() {
  const auto sensitivity = static_cast<float>(ConfigProvider::GetUserConfig()->SettingTouchSensitivity);
  if (maxDistancePixels > 0) delta = delta / maxDistancePixels * sensitivity;
  // Each update covers a tenth of the remaining gap: from rest, a full push gives 0.1, 0.19, then
  // 0.271.
  Control = glm::clamp(lpfValue * delta + (1.0f - lpfValue) * Control, glm::vec2(-1.0f), glm::vec2(1.0f));
  const Input& input = Input::Current();
  if (activeFingerId == -1 && input.TouchCount() == 0) return;
  for (const Touch& touch : input.Touches()) {
    const bool began = touch.phase == TouchPhase::Began;
    const bool inside = minPixel.x < touch.position.x && touch.position.x < maxPixel.x &&
                        minPixel.y < touch.position.y && touch.position.y < maxPixel.y;
    if (touch.fingerId != activeFingerId && !(began && inside)) continue;
    if (began) {
      center = touch.position;
      activeFingerId = touch.fingerId;
    }
    // A touch the system cancels lets go of the area like a lifted finger, or the gun would keep firing.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
      // Moving the centre under the lifted finger makes the travel zero, so later updates ease
      // Control back to the middle instead of holding the last push.
      center = touch.position;
      activeFingerId = -1;
    }
    delta = touch.position - center;
  }
}

}  // namespace nimbrel
