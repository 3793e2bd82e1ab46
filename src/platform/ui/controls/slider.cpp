/*
 * Keeps a number within its limits and translates between it and a place along the slider. The
 * setters meet in Set, which clamps, stores, redraws and then notifies. A press or drag becomes a
 * fraction of the travel in UpdateDrag and takes the same path through SetNormalizedValue.
 * UpdateVisuals goes the other way, turning the value into a fill amount or into anchors.
 */
#include "platform/ui/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/graphics/ui_image.h"

namespace nimbrel {

void Slider::SetValue(float newValue) {
  Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
  Set(newValue, false);
}

void Slider::SetMinValue(float newMin) {
  minValue = newMin;
  Set(value, true);
}

void Slider::SetMaxValue(float newMax) {
  maxValue = newMax;
  // Setting the same value again fits it to the new limit: a value of 5 with the maximum lowered
  // to 3 becomes 3, and listeners are told.
  Set(value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers = whole;
  Set(value, true);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero. A range that runs backwards still works: from 10 to 0, a
  // value of 4 gives -6 / -10 = 0.6.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The base runs first so that the press is tracked and tinted even when the value may not
  // change.
  Selectable::OnPointerDown(data);
  if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  // A value loaded from data may lie outside the limits; it is brought in without notifying.
  Set(value, false);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Set(float newValue, bool notify) {
  const float next = Clamp(newValue);
  const bool changed = next != value;
  // Stored and drawn before listeners run, so a listener that reads Value() sees the new one, and
  // one that sets the same value again causes no second notification. Drawing happens even without
  // a change, since new limits move the fraction.
  value = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

float Slider::Clamp(float candidate) const {
  // NaN would pass through std::clamp and then differ from every stored value, so it is replaced
  // by the minimum.
  if (std::isnan(candidate)) candidate = minValue;
  // std::clamp needs its low bound not above its high one, and the limits may be set in either
  // order.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  float clamped = std::clamp(candidate, low, high);
  if (wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

bool Slider::Reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

int Slider::AxisIndex() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
  const float fraction = NormalizedValue();
  const int axis = AxisIndex();
  if (RectTransform* fill = fillRect.Get()) {
    // A filled image shows the value by its amount; any other fill is stretched from its end.
    UiImage* image = fill->GetComponent<UiImage>();
    if (image && image->GetImageType() == UiImage::ImageType::Filled) {
      image->SetFillAmount(fraction);
    } else {
      glm::vec2 low = fill->AnchorMin(), high = fill->AnchorMax();
      // At a fraction of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors on
      // the other axis are kept.
      low[axis] = Reversed() ? 1 - fraction : 0;
      high[axis] = Reversed() ? 1 : fraction;
      if (low != fill->AnchorMin() || high != fill->AnchorMax()) fill->SetAnchors(low, high);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 low = handle->AnchorMin(), high = handle->AnchorMax();
    const float at = Reversed() ? 1 - fraction : fraction;
    low[axis] = at;
    high[axis] = at;
    if (low != handle->AnchorMin() || high != handle->AnchorMax()) handle->SetAnchors(low, high);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The travel is the handle's parent, where the handle's anchors are fractions; else the fill's.
  RectTransform* travel = nullptr;
  // The handle is tried first; the fill counts only if the handle is unset or its parent has no
  // RectTransform.
  for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
    if (RectTransform* rect = part.Get()) {
      if (SceneObject* parent = rect->Object().Parent()) travel = parent->GetComponent<RectTransform>();
      if (travel) break;
    }
  }
  if (!travel) travel = GetComponent<RectTransform>();
  if (!travel) return;
  const Rect area = travel->LocalRect();
  const glm::vec2 local = travel->ScreenToLocal(data.position);
  const int axis = AxisIndex();
  const float length = axis == 0 ? area.width : area.height;
  // An area with no length cannot place the pointer, so the value is left alone.
  if (length <= 0) return;
  // With area.x -100, width 200 and the pointer at local x 50, the fraction is 150 / 200 = 0.75,
  // or 0.25 when reversed. Past either end it stays at 0 or 1.
  float fraction = std::clamp((local[axis] - (axis == 0 ? area.x : area.y)) / length, 0.0f, 1.0f);
  if (Reversed()) fraction = 1 - fraction;
  SetNormalizedValue(fraction);
}

}  // namespace nimbrel
