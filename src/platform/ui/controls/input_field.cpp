/*
 * Passes typed and assigned text through the character limit into the edit buffer, then refreshes
 * the text component and placeholder from it. Selection turns focus on, and only a focused field
 * reads input on update. Return, deselection and disabling all finish through EndEdit.
 */
#include "platform/ui/controls/input_field.h"

#include "platform/input/input.h"
#include "platform/text/characters.h"
#include "platform/ui/events/event_system.h"

namespace nimbrel {

void InputField::SetText(std::string_view value) {
  const std::string before = edit.Text();
  edit.SetText({});
  InsertWithinLimit(value);
  UpdateDisplay();
  // Listeners run after the display is refreshed, and only when the text really differs.
  if (edit.Text() != before) onValueChanged.Invoke(edit.Text());
}

void InputField::SetTextComponent(UiText* component) {
  textComponent = Ref<UiText>(component);
  UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder = Ref<Graphic>(graphic);
  UpdateDisplay();
}

void InputField::OnSelect(PointerEventData& data) {
  Selectable::OnSelect(data);
  if (!IsInteractable()) return;
  focused = true;
  eventSystem = Ref<EventSystem>(data.eventSystem);
  // The caret counts characters, not UTF-8 bytes, hence the decoding.
  edit.SetCaret(DecodeUtf8(edit.Text()).size());
  UpdateDisplay();
}

void InputField::OnDeselect(PointerEventData& data) {
  Selectable::OnDeselect(data);
  if (focused) EndEdit();
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  edit.SetText({});
  // The loaded text also obeys the limit, but raises no change event.
  InsertWithinLimit(text);
  UpdateDisplay();
}

void InputField::OnUpdate() {
  Selectable::OnUpdate();
  if (focused) TakeTyping();
}

void InputField::OnDisable() {
  if (focused) EndEdit();
  Selectable::OnDisable();
}

void InputField::TakeTyping() {
  const EventSystem* system = eventSystem.Get();
  const Input& input = system ? system->GetInput() : Input::Current();
  bool changed = false;
  if (!input.TypedText().empty()) changed = InsertWithinLimit(input.TypedText()) || changed;
  if (input.GetKeyDown(Key::Backspace)) changed = edit.Backspace() || changed;
  if (changed) {
    UpdateDisplay();
    onValueChanged.Invoke(edit.Text());
  }
  if (input.GetKeyDown(Key::Return)) {
    EndEdit();
    // EndEdit has already cleared the focus, so a deselection that follows does not end the edit
    // twice. The event system and its selection are looked up again because an onEndEdit listener
    // may have changed them.
    if (EventSystem* current = eventSystem.Get(); current && current->SelectedObject() == &Object())
      current->SetSelectedObject(nullptr);
  }
}

bool InputField::InsertWithinLimit(std::string_view typed) {
  const std::string before = edit.Text();
  if (characterLimit <= 0) {
    edit.Insert(typed);
  } else {
    size_t length = DecodeUtf8(before).size();
    for (const char32_t code : DecodeUtf8(typed)) {
      if (length >= static_cast<size_t>(characterLimit)) break;
      const size_t caretBefore = edit.Caret();
      edit.Insert(EncodeUtf8(std::u32string(1, code)));
      // An unmoved caret means the buffer did not take the character, so it uses up none of the
      // limit.
      if (edit.Caret() != caretBefore) ++length;
    }
  }
  return edit.Text() != before;
}

void InputField::EndEdit() {
  // Cleared before the listeners run, so they see the field as no longer focused.
  focused = false;
  UpdateDisplay();
  onEndEdit.Invoke(edit.Text());
}

void InputField::UpdateDisplay() {
  const bool empty = edit.Text().empty();
  if (UiText* shown = textComponent.Get()) {
    shown->SetRichText(false);
    shown->SetText(edit.DisplayText());
    shown->SetCaret(focused ? static_cast<int>(edit.DisplayCaret()) : -1, caretColor, caretWidth);
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(empty);
}

}  // namespace nimbrel
