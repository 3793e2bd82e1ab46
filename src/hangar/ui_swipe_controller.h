#pragma once

#include "foundation/log/logger.h"
#include "platform/core/event.h"
#include "ui/recording/recording_scroller.h"

namespace nimbrel {

/// Turns a horizontal finger drag across a warehouse carousel into next and previous: one swipe for
/// each stretch of more than the configured distance, by the first finger only. Every drag event it
/// takes is reported to the server as the interface's drag recorder does. The tutorial switches all
/// swiping off and on through `EnableDrag`.
class UISwipeController : public RecordingScroller {
 public:
  Logger Log = Logger::Get("UISwipeController");
  /// True for a swipe to the left (towards smaller x), false to the right.
  Event<bool> OnSwipe;
  static inline bool EnableDrag = true;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  NIMBREL_COMPONENT(UISwipeController, RecordingScroller)

 protected:
  void OnStart() override;

 private:
  void Swipe();

  int firstFingerId = -1;
  float prevTouch1Postion = 0;
  float newDirectionInput = 0;
};

}  // namespace nimbrel
