#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/events/event_handlers.h"
#include "ui/recording/event_recorder.h"

namespace nimbrel {

/// The base of the interface's drag controls (the hangar's orbiting camera, the warehouse's swipe):
/// it takes the event system's drags and lets a subclass report each step to the server as a pointer
/// record. Unlike a button it is not filed in the registry.
class RecordingScroller : public Component,
                          public BeginDragHandler,
                          public DragHandler,
                          public EndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& eventData) override { (void)eventData; }
  void OnDrag(PointerEventData& eventData) override { (void)eventData; }
  void OnEndDrag(PointerEventData& eventData) override { (void)eventData; }

  NIMBREL_COMPONENT(RecordingScroller, Component)

 protected:
  void OnCreate() override { Init(); }
  void Init() { eventRecorder = MakeSessionRecorder(); }
  void RecordEvent(const PointerEventData& eventData, PointerEventType eventType) {
    if (eventRecorder) eventRecorder->Record(eventType, eventData, Object().Name());
  }

 private:
  std::unique_ptr<EventRecorder> eventRecorder;
};

}  // namespace nimbrel
