/*
 * Shows the pop-up panel through the client hooks, then writes the message into its text
 * component, which is kept for later calls.
 */
#include "client/routing/message_local_handler.h"

#include "client/host/client_hooks.h"
#include "foundation/scene/registry.h"

namespace nimbrel {
namespace {
constexpr const char* kPopUpPanel = "PopUpMessagePanel";
}

void MessageLocalHandler::HandlePopUp(const std::string& msg) {
  const auto hooks = ClientHooks::Current();
  if (hooks->showPanel) hooks->showPanel(kPopUpPanel);
  // Searches only while no component is held, so a failed lookup is tried again on the next
  // message.
  if (!popUpMessageText && hooks->findText) {
    if (SceneObject* panel = Registry::GetStaticGameObject(kPopUpPanel))
      popUpMessageText = hooks->findText(*panel);
  }
  if (!popUpMessageText || !hooks->setText) {
    Log.w("can't find popUpMessageText");
    return;
  }
  hooks->setText(*popUpMessageText, msg, true);
}

}  // namespace nimbrel
