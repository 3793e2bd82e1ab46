#include "client/watchdog/disconnected_controller.h"

#include "client/host/client_hooks.h"
#include "client/host/instance.h"

namespace nimbrel {

void DisconnectedController::OnStart() {
  const auto hooks = ClientHooks::Current();
  if (!hooks->showMessage) {
    Logger::Get("DisconnectedController").w("There is no message dialog to say: ", kText);
    return;
  }
  hooks->showMessage(kTitle, kText, [] { Instance::RestartGame(); });
}

}  // namespace nimbrel
