#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "platform/text/text_edit.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/ui_event.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

class EventSystem;

/// A one-line text the player types, such as a pilot's name or a comment. A press gives it the
/// focus; while focused it takes the text typed each frame and Backspace, shows a caret, and ends
/// the edit on Return or when the player presses elsewhere. Its text component shows the text as
/// drawn (Arabic joined and right to left as it is typed, never as markup) while `Text` keeps it as
/// typed. The placeholder shows while the text is empty. `characterLimit` of 0 allows any length.
class InputField : public Selectable {
 public:
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  std::string Text() const { return edit.Text(); }
  /// Replaces the text (within the limit) and puts the caret at its end.
  void SetText(std::string_view value);
  bool IsFocused() const { return focused; }
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int limit) { characterLimit = limit; }
  UiText* TextComponent() const { return textComponent.Get(); }
  void SetTextComponent(UiText* text);
  void SetPlaceholder(Graphic* graphic);

  void OnSelect(PointerEventData& data) override;
  void OnDeselect(PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
  bool SelectOnPress() const override { return true; }

 private:
  void TakeTyping();
  /// Adds typed text one character at a time while the limit allows.
  bool InsertWithinLimit(std::string_view typed);
  void EndEdit();
  void UpdateDisplay();

  Ref<UiText> textComponent;
  Ref<Graphic> placeholder;
  std::string text;
  int characterLimit = 0;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 2;

  TextEdit edit;
  bool focused = false;
  Ref<EventSystem> eventSystem;

  NIMBREL_COMPONENT(InputField, Selectable, onValueChanged, onEndEdit, textComponent, placeholder, text,
                    characterLimit, caretColor, caretWidth)
};

}  // namespace nimbrel
