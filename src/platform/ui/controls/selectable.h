#pragma once

#include "platform/core/color.h"
#include "platform/scene/ref.h"
#include "platform/ui/events/event_handlers.h"
#include "platform/ui/graphics/graphic.h"

namespace nimbrel {

/// The colours a control shows its state in: at rest, under the pointer, pressed and switched off,
/// each multiplied by `colorMultiplier`, faded in over `fadeDuration` real seconds.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
};

/// The base of controls a player can press: buttons, sliders, input fields. It follows the pointer
/// over it and pressed on it, and tints its target graphic (by default the graphic on its own object)
/// with the colour of its state. It responds only while `interactable` and every canvas group above
/// it lets it.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  const ColorBlock& Colors() const { return colors; }
  /// New colours fade in from the ones shown.
  void SetColors(const ColorBlock& value);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  Graphic* TargetGraphic() const { return targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  /// Its own flag and the canvas groups above it allow it.
  bool IsInteractable() const;
  State CurrentState() const;
  bool IsPointerInside() const { return pointerInside; }
  bool IsPointerDown() const { return pointerDown; }

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(PointerEventData& data) override;
  void OnDeselect(PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Picks up a change of the canvas groups above it.
  void OnUpdate() override;
  /// Shows the colour of the current state, fading unless `instant`.
  void Refresh(bool instant = false);
  /// Whether this control stays selected after a press (an input field does).
  virtual bool SelectOnPress() const { return false; }

 private:
  Color TargetColor(State state) const;

  ColorBlock colors;
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  bool pointerInside = false;
  bool pointerDown = false;
  bool shown = false;
  State shownState = State::Normal;
  ColorBlock shownColors;

  NIMBREL_COMPONENT(Selectable, Component, colors, interactable, targetGraphic)
};

/// A colour block in data: {"normalColor": ..., "highlightedColor": ..., "pressedColor": ...,
/// "disabledColor": ..., "colorMultiplier": 1, "fadeDuration": 0.1}, any of them left out.
template <>
struct FieldTraits<ColorBlock> {
  static void Read(ColorBlock& field, const DataValue& value, const FieldContext& context);
  static void Copy(ColorBlock& field, const ColorBlock& original, const CloneMap&) { field = original; }
};

}  // namespace nimbrel
