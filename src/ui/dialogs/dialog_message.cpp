/*
 * Show creates the box from its template, translates both texts and passes them to OkMessageBox,
 * which changes two things outside the box: the clock's speed and the camera's blur. ClosePanel
 * and OnDestroyed both undo them through Restore, which can therefore run twice for one box and
 * must stay harmless when repeated.
 */
#include "ui/dialogs/dialog_message.h"

#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"
#include "ui/built_in_templates.h"
#include "ui/i18n/i18n.h"

namespace nimbrel {
namespace {

constexpr float kFullSpeed = 1.0f;

// The fallback covers a box shown before any connection settings exist: at 0.05 the game clock
// runs at a twentieth of its speed.
float DialogTimeScale() {
  const auto config = ConfigProvider::GetGameConfig();
  return config && config->Connection ? config->Connection->DialogDisplayTimeScale : 0.05f;
}

}  // namespace

void SetScreenBlur(bool on) {
  const Ref<SceneObject> camera = Registry::MainCamera();
  if (!camera) return;
  if (auto* blur = camera->GetComponent<ScreenBlur>()) blur->SetEnabled(on);
}

DialogMessage* DialogMessage::Show(const std::string& msgTitle, const std::string& msg,
                                   std::function<void()> okAction) {
  SceneObject* box = BuiltInTemplates::Instantiate(kTemplate);
  auto* dialog = box ? box->GetComponent<DialogMessage>() : nullptr;
  if (!dialog) {
    Logger::Get("DialogMessage").w("There is no message box among the built-in resources");
    return nullptr;
  }
  I18n& i18n = I18n::Instance();
  dialog->OkMessageBox(i18n.__(msgTitle, true, false), i18n.__(msg, true, false), std::move(okAction));
  return dialog;
}

void DialogMessage::OkMessageBox(const std::string& msgTitle, const std::string& msg,
                                 std::function<void()> okAction) {
  // The qualified call bypasses any override of SetText in a derived text class; Show has already
  // translated the string.
  if (UiText* text = title.Get()) text->UiText::SetText(msgTitle);
  if (UiText* text = message.Get()) text->UiText::SetText(msg);
  GameTime::SetScale(DialogTimeScale());
  SetScreenBlur(true);
  if (Button* ok = okButton.Get()) {
    if (okAction) ok->onClick.AddListener(std::move(okAction));
    // Added after the caller's action, which may itself destroy the box; the Ref then gives null
    // and nothing is closed.
    ok->onClick.AddListener([self = Ref<DialogMessage>(this)] {
      if (DialogMessage* dialog = self.Get()) dialog->ClosePanel();
    });
  }
}

void DialogMessage::ClosePanel() {
  Restore();
  // Keeps a second call from destroying the same object again.
  if (!closed) {
    closed = true;
    GetScene().Destroy(Object());
  }
}

void DialogMessage::OnDestroyed() {
  // Closed with its scene, or by anyone else: the game must not stay slowed and blurred.
  Restore();
}

void DialogMessage::Restore() {
  SetScreenBlur(false);
  if (Scene::HasCurrent()) GameTime::SetScale(kFullSpeed);
}

}  // namespace nimbrel
