/*
 * Works out a control's state from its pointer flags, its own switch and its canvas groups, and
 * tints the target graphic when the outcome changes. Pointer handlers and setters change their
 * fields and call Refresh, which compares the result with what was last shown. OnUpdate calls it
 * too, which catches changes that arrive without an event. Clearing `shown` makes the next Refresh
 * apply the colour whatever was shown before.
 */
#include "platform/ui/controls/selectable.h"

#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/events/event_system.h"

namespace nimbrel {

// A key left out keeps what the field already holds, so {"fadeDuration": 0} changes the fade
// alone.
void FieldTraits<ColorBlock>::Read(ColorBlock& field, const DataValue& value, const FieldContext& context) {
  if (!value.IsObject()) detail::FailValue(value, "a colour block");
  const auto color = [&](const char* key, Color& into) {
    if (const auto entry = value.Get(key)) FieldTraits<Color>::Read(into, *entry, context);
  };
  color("normalColor", field.normalColor);
  color("highlightedColor", field.highlightedColor);
  color("pressedColor", field.pressedColor);
  color("disabledColor", field.disabledColor);
  if (const auto entry = value.Get("colorMultiplier")) field.colorMultiplier = detail::Float(*entry);
  if (const auto entry = value.Get("fadeDuration")) field.fadeDuration = detail::Float(*entry);
}

void Selectable::SetColors(const ColorBlock& value) {
  colors = value;
  Refresh();
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  Refresh();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic = Ref<Graphic>(graphic);
  // The new graphic has not been given the colour yet; with `shown` still true, Refresh would see
  // an unchanged state and return early.
  shown = false;
  Refresh(true);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::On(Object()).interactable;
}

Selectable::State Selectable::CurrentState() const {
  // The order sets the priority: disabled hides a press, and a press hides the highlight. Pressed
  // also needs the pointer inside, so dragging off shows Normal and dragging back, still held,
  // shows Pressed again.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown && pointerInside) return State::Pressed;
  if (pointerInside) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside = false;
  Refresh();
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  if (IsInteractable() && SelectOnPress() && data.eventSystem)
    data.eventSystem->SetSelectedObject(&Object(), &data);
  // Recorded even while the control is not interactable, when CurrentState still answers Disabled;
  // if it becomes interactable during the hold, it shows Pressed.
  pointerDown = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  pointerDown = false;
  Refresh();
}

void Selectable::OnSelect(PointerEventData&) {}

void Selectable::OnDeselect(PointerEventData&) {}

void Selectable::OnCreate() {
  // A graphic already set, for instance from data, is kept.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  shown = false;
  Refresh(true);
}

void Selectable::OnDisable() {
  // Forgotten here so that a control enabled again does not start out highlighted or pressed by an
  // old pointer.
  pointerInside = false;
  pointerDown = false;
  shown = false;
  if (Graphic* graphic = targetGraphic.Get()) graphic->CrossFadeColor(Color(), 0);
}

void Selectable::OnUpdate() {
  Refresh();
}

void Selectable::Refresh(bool instant) {
  const State state = CurrentState();
  // Without this return OnUpdate would start the fade afresh at every call. The colours are
  // compared as well, so SetColors shows even when the state stays the same.
  if (shown && state == shownState && colors == shownColors) return;
  if (Graphic* graphic = targetGraphic.Get()) {
    graphic->CrossFadeColor(TargetColor(state), instant ? 0 : colors.fadeDuration);
  }
  shown = true;
  shownState = state;
  shownColors = colors;
}

Color Selectable::TargetColor(State state) const {
  Color base = colors.normalColor;
  if (state == State::Highlighted) base = colors.highlightedColor;
  if (state == State::Pressed) base = colors.pressedColor;
  if (state == State::Disabled) base = colors.disabledColor;
  // Alpha is multiplied too, and nothing is clamped here: the default disabled colour with a
  // multiplier of 2 becomes 1.56 in r, g and b with alpha 1.
  const float m = colors.colorMultiplier;
  return {base.r * m, base.g * m, base.b * m, base.a * m};
}

}  // namespace nimbrel
