/*
 * Answers three named clicks by moving two panels into or out of view; hiding changes a panel's
 * position and leaves its active flag alone. Opening the username dialog sets a flag on the
 * session's settings service, and the dialog's close click moves it away only when that flag is
 * set. Panels, text and input field are looked up by name at each click.
 */
#include "ui/settings/settings_local_handler.h"

#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/registry.h"
#include "platform/ui/controls/input_field.h"
#include "ui/i18n/i18n_text.h"
#include "ui/settings/settings_manager.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

constexpr const char* kSettingsPanel = "SettingsDialogPanel";
constexpr const char* kUsernameDialog = "SelectUsernameDialog";
constexpr const char* kUsernameMessage = "SelectUsernameErrorMsg";
constexpr const char* kNameField = "NameField";

}  // namespace

std::string SettingsLocalHandler::ChangesLeftText(int left) {
  // Only 1 has a sentence of its own. Zero and negative counts take the general form, as 3 does:
  // "You can change your name;3;more time."
  if (left == 1) return "This is the last time you will be able to change your username.";
  return "You can change your name;" + std::to_string(left) + ";more time.";
}

void SettingsLocalHandler::Handle(MessageLocalRequest& req) {
  const auto* event = req.As<ReqDesignEvent>();
  if (!event) return;
  SettingsManager* settings = req.GameInstance.Settings().get();
  if (event->name == "PointerClick_SettingsDialogCloseButton") {
    UIUtils::SetUIPositionElement(kSettingsPanel, InvisiblePosition());
  } else if (event->name == "PointerClick_SelectUsernameDialogClose") {
    if (settings && settings->SettingChangeUsername)
      UIUtils::SetUIPositionElement(kUsernameDialog, InvisiblePosition());
  } else if (event->name == "PointerClick_ChangeUsername") {
    // Set before the dialog appears, because the close branch above ignores the click without it.
    if (settings) settings->SettingChangeUsername = true;
    UIUtils::SetUIPositionElement(kSettingsPanel, InvisiblePosition());
    const auto game = req.GameInstance.GameConfig();
    // A missing username configuration counts as no changes allowed. With 3 allowed and 2 used, 1
    // is left and the last-time text appears; nothing stops the result from going below zero.
    const int allowed = game->ChangeUsernameConfig ? game->ChangeUsernameConfig->AllowedChangeTimes : 0;
    const int left = allowed - req.GameInstance.UserConfig()->UsernameChangedTimes;
    SceneObject* message = Registry::GetStaticGameObject(kUsernameMessage);
    SceneObject* field = Registry::GetStaticGameObject(kNameField);
    // The field is emptied so that an earlier entry does not show again. Field and message are
    // each optional: without one, the dialog still opens.
    if (auto* input = field ? field->GetComponent<InputField>() : nullptr) input->SetText("");
    if (auto* text = message ? message->GetComponent<I18nText>() : nullptr)
      text->SetText(ChangesLeftText(left));
    if (SceneObject* dialog = Registry::GetStaticGameObject(kUsernameDialog)) {
      // An inactive object is not drawn wherever it stands, so it is switched on before it is
      // placed.
      if (!dialog->IsActiveSelf()) dialog->SetActive(true);
      UIUtils::SetUIPositionElement(kUsernameDialog, Vector3(0.0f));
    }
  }
}

}  // namespace nimbrel
