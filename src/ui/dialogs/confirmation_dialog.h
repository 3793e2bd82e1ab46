#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "ui/i18n/i18n_text.h"
#include "ui/recording/recording_button.h"

namespace nimbrel {

/// The hangar's confirmation panel: the server proposes an action (buying a ship, opening the
/// collectors) and the player confirms it. The session shows the panel and the hangar's click handler
/// hides it; this only fills it, and each filling replaces the action before it. The confirm click runs
/// the action first and is then recorded like every other click.
class ConfirmationDialog : public Component {
 public:
  void SetConfirmDialog(const std::string& msg, std::function<void()> done);

  Ref<RecordingButton> btnConfirm;
  Ref<I18nText> txtMessage;

  NIMBREL_COMPONENT(ConfirmationDialog, Component, btnConfirm, txtMessage)

 private:
  static void Confirm(const std::function<void()>& done);
};

}  // namespace nimbrel
