#pragma once

#include "platform/scene/ref.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/ui_event.h"

namespace nimbrel {

/// A value between a minimum and a maximum, shown by a fill that grows from one end and a handle at
/// the value's place, and set by pressing or dragging anywhere along the slider. `onValueChanged`
/// runs with the new value whenever it changes, by the player or by code; SetValueWithoutNotify
/// changes it quietly. With `wholeNumbers` the value is rounded to whole numbers.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;

  float Value() const { return value; }
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetMinValue(float newMin);
  void SetMaxValue(float newMax);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool value);
  Direction GetDirection() const { return direction; }
  /// The value as a fraction of the range, 0 at the minimum.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Set(float newValue, bool notify);
  float Clamp(float candidate) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  bool Reversed() const;
  int AxisIndex() const;

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;

  NIMBREL_COMPONENT(Slider, Selectable, onValueChanged, fillRect, handleRect, direction, minValue, maxValue,
                    wholeNumbers, value)
};

}  // namespace nimbrel
