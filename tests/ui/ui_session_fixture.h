#pragma once
// The whole client against the server stand-in, with the interface's components registered and a
// canvas in the scene to put controls on.

#include <gtest/gtest.h>

#include <string>

#include "foundation/records/client_records.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_time.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_components.h"
#include "support/session_fixture.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/dialog_screenshot.h"
#include "ui/i18n/i18n_text.h"
#include "ui/recording/recorded_input_module.h"
#include "ui/recording/recording_button.h"
#include "ui/recording/recording_scroller.h"
#include "ui/settings/load_game_settings.h"
#include "ui/ui_hooks.h"

namespace nimbrel::test {

class UiSessionTest : public SessionTest {
 protected:
  UiSessionTest() {
    RegisterUiComponents();
    ComponentTypes::Register<I18nText>();
    ComponentTypes::Register<RecordingButton>();
    ComponentTypes::Register<RecordedInputModule>();
    ComponentTypes::Register<DialogMessage>();
    ComponentTypes::Register<DialogScreenshot>();
    ComponentTypes::Register<LoadGameSettings>();
    Registry::Hooks registry;
    registry.camera.addScreenBlur = [](SceneObject& object) -> Component& {
      return object.AddComponent<ScreenBlur>();
    };
    registry.changeUsernameLink = [](Component& dialog) {
      return static_cast<LoadGameSettings&>(dialog).ChangeUsernameLink.Get();
    };
    Registry::SetHooks(registry);
  }
  ~UiSessionTest() override { UiHooks::Set({}); }

  /// Boots, signs in and takes the user configuration.
  void SignIn() {
    Boot();
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
  }

  /// A copy of a template, given as JSON, in the current scene, under the template's own name (as the
  /// server's creation command names what it makes) and only then made active.
  SceneObject& Make(const std::string& json) {
    const Template parsed = Template::Parse(json, "test");
    SceneObject& made = parsed.Instantiate(Scene::Current());
    made.SetName(parsed.Name());
    made.SetActive(true);
    return made;
  }

  /// A button of that name under a canvas.
  RecordingButton& MakeButton(const std::string& name) {
    SceneObject& made =
        Make(R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "RectTransform"},
        {"type": "UiImage"}, {"type": "RecordingButton"}]})");
    return *made.GetComponent<RecordingButton>();
  }

  /// The design events and interface records the client sent, in order, as "kind name".
  std::vector<std::string> SentClicks() const {
    std::vector<std::string> sent;
    for (const auto& record : outbox->Records()) {
      const auto* design = dynamic_cast<const ReqDesignEvent*>(record.get());
      if (design && design->name.starts_with("PointerClick_")) sent.push_back("design " + design->name);
      if (const auto* click = dynamic_cast<const ReqEvent*>(record.get()))
        sent.push_back("event " + click->eventName + " " + click->gameObjectName + " " +
                       std::to_string(click->eventId));
      if (const auto* pointer = dynamic_cast<const ReqEventPointer*>(record.get()))
        sent.push_back("pointer " + std::to_string(pointer->eventId) + " " + pointer->gameObjectName + " " +
                       std::to_string(pointer->positionX) + "," + std::to_string(pointer->positionY));
    }
    return sent;
  }

  /// Runs frames until the game clock has passed `seconds` more.
  void Wait(float seconds) {
    const float until = GameTime::Now() + seconds;
    while (GameTime::Now() < until) Frame();
  }
};

}  // namespace nimbrel::test
