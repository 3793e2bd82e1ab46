#pragma once

#include <functional>
#include <string>

#include "platform/core/image.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

/// The dialog of the built-in resources ("Dialogs/Screenshot") that shows the screenshot the player
/// has just taken and asks for a comment to send with it. The scene is blurred behind it; it does not
/// slow the clock. OK hands the comment (empty if none was typed) to the caller and closes it; a dialog
/// that goes without its OK, with its scene, switches the blur off all the same.
class DialogScreenshot : public Component {
 public:
  static constexpr const char* kTemplate = "Dialogs/Screenshot";

  /// A new dialog with the title translated; null when the game has no such template.
  static DialogScreenshot* ShowInputMessageBox(const std::string& title,
                                               std::function<void(const std::string& comment)> okAction,
                                               const Image& screenShot);

  void Screenshot(const std::string& title, std::function<void(const std::string& comment)> okAction,
                  const Image& screenShot);

  Ref<UiText> Title;
  Ref<InputField> inputField;
  Ref<UiImage> iconImage;
  Ref<Button> okButton;

  NIMBREL_COMPONENT(DialogScreenshot, Component, Title, inputField, iconImage, okButton)

 protected:
  void OnDestroyed() override;

 private:
  void ClosePanel();
  bool closed = false;
};

}  // namespace nimbrel
