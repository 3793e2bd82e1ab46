/*
 * Follows one finger from the start of its drag to its end and raises OnSwipe whenever it has
 * moved far enough from a reference x. Events are recorded for every finger, but only the tracked
 * one can swipe.
 */
#include "hangar/ui_swipe_controller.h"

#include <cmath>

#include "foundation/config/game_config.h"
#include "platform/ui/events/pointer_event_data.h"

namespace nimbrel {

void UISwipeController::OnStart() {
  Log.d("Curent gameObject is ", Name());
  Init();
}

void UISwipeController::OnBeginDrag(PointerEventData& data) {
  if (!EnableDrag) return;
  RecordEvent(data, PointerEventType::BeginDrag);
  if (firstFingerId == -1) {
    firstFingerId = data.pointerId;
    prevTouch1Postion = data.position.x;
  }
}

void UISwipeController::OnDrag(PointerEventData& data) {
  if (!EnableDrag) return;
  RecordEvent(data, PointerEventType::Drag);
  if (data.pointerId != firstFingerId) return;
  const float x = data.position.x;
  const float d = prevTouch1Postion - x;
  // With a minimum of 50 and a reference of 300, reaching 240 gives d = 60: one swipe to the left,
  // and the next is measured from 240.
  if (std::fabs(d) > ConfigProvider::GetGameConfig()->WarehouseScrollAnimation->MinDistanceToSwipe) {
    newDirectionInput = d > 0 ? 1.0f : -1.0f;
    prevTouch1Postion = x;
    if (newDirectionInput != 0) Swipe();
  }
}

void UISwipeController::OnEndDrag(PointerEventData& data) {
  if (!EnableDrag) return;
  RecordEvent(data, PointerEventType::EndDrag);
  // Another finger's end leaves the tracked one in place; -1 marks that none is tracked.
  if (data.pointerId == firstFingerId) {
    firstFingerId = -1;
    newDirectionInput = 0;
  }
}

void UISwipeController::Swipe() {
  OnSwipe.Raise(newDirectionInput >= 0);
}

}  // namespace nimbrel
