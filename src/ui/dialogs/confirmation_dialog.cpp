/*
 * Clears the button's listeners before adding the new action, since AddListener alone would leave
 * an earlier proposal's action to run on the same click.
 */
#include "ui/dialogs/confirmation_dialog.h"

namespace nimbrel {

void ConfirmationDialog::SetConfirmDialog(const std::string& msg, std::function<void()> done) {
  if (I18nText* text = txtMessage.Get()) text->SetText(msg);
  RecordingButton* confirm = btnConfirm.Get();
  if (!confirm) return;
  confirm->onClick.RemoveAllListeners();
  confirm->onClick.AddListener([done = std::move(done)] { Confirm(done); });
}

void ConfirmationDialog::Confirm(const std::function<void()>& done) {
  if (done) done();
}

}  // namespace nimbrel
