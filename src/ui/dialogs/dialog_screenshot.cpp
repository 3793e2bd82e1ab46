/*
 * ShowInputMessageBox creates the dialog from its template and passes the translated title, the
 * action and the picture to Screenshot, which fills it, arms OK and blurs the scene. The OK click
 * reads the comment, runs the action and then closes. ClosePanel and OnDestroyed each switch the
 * blur off, whichever comes first.
 */
#include "ui/dialogs/dialog_screenshot.h"

#include "foundation/log/logger.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics/sprite.h"
#include "ui/built_in_templates.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/i18n/i18n.h"

namespace nimbrel {

DialogScreenshot* DialogScreenshot::ShowInputMessageBox(const std::string& title,
                                                        std::function<void(const std::string&)> okAction,
                                                        const Image& screenShot) {
  SceneObject* box = BuiltInTemplates::Instantiate(kTemplate);
  auto* dialog = box ? box->GetComponent<DialogScreenshot>() : nullptr;
  if (!dialog) {
    Logger::Get("DialogScreenshot").w("There is no screenshot dialog among the built-in resources");
    return nullptr;
  }
  dialog->Screenshot(I18n::Instance().__(title, true, false), std::move(okAction), screenShot);
  return dialog;
}

void DialogScreenshot::Screenshot(const std::string& title, std::function<void(const std::string&)> okAction,
                                  const Image& screenShot) {
  if (Button* ok = okButton.Get()) {
    // Captures the field rather than its text, so the comment is read at the click, after the
    // player has typed. If the field is gone, the action receives an empty string.
    ok->onClick.AddListener([field = inputField, okAction = std::move(okAction)] {
      const InputField* input = field.Get();
      if (okAction) okAction(input ? input->Text() : std::string());
    });
    // Comes second so that the input field still exists while the action's listener reads it.
    ok->onClick.AddListener([self = Ref<DialogScreenshot>(this)] {
      if (DialogScreenshot* dialog = self.Get()) dialog->ClosePanel();
    });
  }
  if (UiImage* icon = iconImage.Get()) {
    // An image without width or height makes no sprite; the icon is still activated below, with
    // whatever sprite it already had.
    if (screenShot.width > 0 && screenShot.height > 0) {
      const Rect whole{0, 0, static_cast<float>(screenShot.width), static_cast<float>(screenShot.height)};
      icon->SetSprite(Sprite::Create(Texture::Create(screenShot), whole, glm::vec2(0.5f), 100));
    }
    icon->Object().SetActive(true);
  }
  if (UiText* text = Title.Get()) text->UiText::SetText(title);
  SetScreenBlur(true);
}

void DialogScreenshot::ClosePanel() {
  SetScreenBlur(false);
  // Destroy is asked for once, however often OK is clicked.
  if (!closed) {
    closed = true;
    GetScene().Destroy(Object());
  }
}

void DialogScreenshot::OnDestroyed() {
  // Without its OK (with its scene) the blur would otherwise stay on over the next screen.
  SetScreenBlur(false);
}

}  // namespace nimbrel
