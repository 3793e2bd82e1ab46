/*
 * Turns presses on screen controls into Input's virtual axes and buttons. A press claims the stick
 * for one pointer id, and drags and releases from other ids are ignored; Follow then moves the
 * knob and Publish writes the axes. The resting place is read on enable, and later offsets are
 * measured from it. The button counts its presses instead of remembering ids.
 */
#include "platform/ui/controls/on_screen_stick.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {

void OnScreenStick::OnPointerDown(PointerEventData& data) {
  pointerId = data.pointerId;
  Follow(data);
}

void OnScreenStick::OnDrag(PointerEventData& data) {
  if (data.pointerId == pointerId) Follow(data);
}

void OnScreenStick::OnPointerUp(PointerEventData& data) {
  if (data.pointerId != pointerId) return;
  pointerId = -1;
  if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(rest);
  Publish(glm::vec2(0));
}

void OnScreenStick::OnEnable() {
  if (const auto* rect = GetComponent<RectTransform>()) rest = rect->AnchoredPosition();
}

void OnScreenStick::OnDisable() {
  // The knob is put back only if a pointer held it, while the axes are zeroed either way.
  if (pointerId >= 0) {
    if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(rest);
  }
  pointerId = -1;
  Publish(glm::vec2(0));
}

Input& OnScreenStick::GetInput() const {
  return inputOverride ? *inputOverride : Input::Current();
}

void OnScreenStick::Follow(const PointerEventData& data) {
  auto* rect = GetComponent<RectTransform>();
  const SceneObject* parent = Object().Parent();
  // Written as a negated test so that a NaN range is refused too; the range is a divisor below.
  if (!rect || !parent || !(movementRange > 0)) return;
  // The finger's place in the parent's units, where the anchored position is measured.
  const glm::vec2 finger(parent->InverseTransformPoint({data.position, 0}));
  // The origin that anchored positions are measured from, in the parent's units. With local x 130
  // and anchored x 30 it is 100, so a finger at 180 with rest at 20 gives an offset of 60.
  const glm::vec2 reference = glm::vec2(Object().LocalPosition()) - rect->AnchoredPosition();
  glm::vec2 offset = finger - reference - rest;
  if (axesToUse == Axes::OnlyHorizontal) offset.y = 0;
  if (axesToUse == Axes::OnlyVertical) offset.x = 0;
  const float length = glm::length(offset);
  // One factor for both axes keeps the direction: at range 100, (120, 160) has length 200, becomes
  // (60, 80) and is published as (0.6, 0.8). A zero length never reaches the division.
  if (length > movementRange) offset *= movementRange / length;
  rect->SetAnchoredPosition(rest + offset);
  Publish(offset / movementRange);
}

void OnScreenStick::Publish(glm::vec2 push) {
  Input& input = GetInput();
  // An axis not in use is left unwritten, not set to 0, so a value set elsewhere stands.
  if (axesToUse != Axes::OnlyVertical) input.SetVirtualAxis(horizontalAxisName, push.x);
  if (axesToUse != Axes::OnlyHorizontal) input.SetVirtualAxis(verticalAxisName, push.y);
}

void OnScreenButton::SetDownState() {
  GetInput().SetVirtualButton(buttonName, true);
}

void OnScreenButton::SetUpState() {
  GetInput().SetVirtualButton(buttonName, false);
}

void OnScreenButton::OnPointerDown(PointerEventData&) {
  ++pressedBy;
  SetDownState();
}

void OnScreenButton::OnPointerUp(PointerEventData&) {
  // With two fingers down the count is 2, so the first release leaves 1 and the button stays held.
  // A release without a counted press cannot take it below 0.
  if (pressedBy > 0) --pressedBy;
  if (pressedBy == 0) SetUpState();
}

void OnScreenButton::OnDisable() {
  if (pressedBy > 0) SetUpState();
  pressedBy = 0;
}

Input& OnScreenButton::GetInput() const {
  return inputOverride ? *inputOverride : Input::Current();
}

}  // namespace nimbrel
