#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

/// The modal message box of the built-in resources ("Dialogs/Message"): a title, a text and OK. While
/// it is open the game clock runs slowed (the connection settings' dialog time scale) and the scene is
/// blurred behind it; OK runs the caller's action and closes it. It reports a failed connection or
/// sign-in, so it must work before any bundle has arrived. However it goes (OK, or its scene), the
/// clock runs at full speed again and the blur is off.
class DialogMessage : public Component {
 public:
  static constexpr const char* kTemplate = "Dialogs/Message";

  /// A new box with the title and text translated; null when the game has no such template.
  static DialogMessage* Show(const std::string& msgTitle, const std::string& msg,
                             std::function<void()> okAction);

  /// Shows the two texts as they are, slows the clock, blurs the scene and arms OK.
  void OkMessageBox(const std::string& msgTitle, const std::string& msg, std::function<void()> okAction);
  /// Switches the blur off, runs the clock at full speed and destroys the box.
  void ClosePanel();

  Ref<UiText> title;
  Ref<UiText> message;
  Ref<Button> okButton;

  NIMBREL_COMPONENT(DialogMessage, Component, title, message, okButton)

 protected:
  void OnDestroyed() override;

 private:
  void Restore();
  bool closed = false;
};

/// The main camera's blur, which the dialogs switch on while they are open.
void SetScreenBlur(bool on);

}  // namespace nimbrel
