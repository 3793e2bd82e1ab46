#include "platform/ui/controls/button.h"

#include <memory>

namespace nimbrel {

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A listener may destroy the button's object; the button lives until the click is over.
  const std::shared_ptr<Component> keep = shared_from_this();
  onClick.Invoke();
}

}  // namespace nimbrel
