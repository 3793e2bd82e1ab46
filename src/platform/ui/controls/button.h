#pragma once

#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/ui_event.h"

namespace nimbrel {

/// A control that does something when clicked: its click event runs when a left-button click is
/// released over it while it is interactable. A subclass that reports or filters clicks overrides
/// OnPointerClick and calls Press for the click itself.
class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  /// Runs the click event, as a click would, if the button is active and interactable.
  void Press();

  NIMBREL_COMPONENT(Button, Selectable, onClick)
};

}  // namespace nimbrel
