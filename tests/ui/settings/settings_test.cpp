/*
 * Checks the settings from the stored configuration to the screen and back to the server. The
 * fixture installs a settings manager and replaces the picture and volume hooks with lists, so a
 * test reads what would have been applied. One test drives the dialog through a server-requested
 * save; another sends click events straight to the local handler to follow the change of username.
 * SignIn comes first in both, since it delivers the configuration they read and alter.
 */
#include <gmock/gmock.h>

#include "client/session/game_instance.h"
#include "foundation/records/server_records.h"
#include "platform/ui/controls/input_field.h"
#include "ui/settings/setting_handler.h"
#include "ui/settings/settings_local_handler.h"
#include "ui/settings/settings_manager.h"
#include "ui/ui_utils.h"
#include "ui_session_fixture.h"

namespace nimbrel::test {
namespace {

using ::testing::ElementsAre;

TEST(SettingsResolution, KeepsTheDevicesShapeAndTakesTheNearestLevel) {
  const struct {
    int width, height, level, expectedWidth, expectedHeight;
  } cases[] = {
      {2560, 1440, 3, 1280, 720},  {1280, 720, 5, 1280, 720},  {2340, 1080, 2, 1024, 472},
      {1920, 1080, 9, 1920, 1080}, {1920, 1080, -3, 600, 337}, {1080, 1920, 0, 600, 1066},
  };
  // The level gives a width, the device's shape gives the height, and fractions are cut off: level
  // 2 on 2340x1080 is 1024 wide and 1024 * 1080 / 2340 = 472.6, so 472 high. Levels outside the
  // range take the nearest end, as 9 and -3 do, and a device narrower than the level keeps its own
  // size, as 1280x720 does at level 5.
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsManager::ResolutionFor(c.level, c.width, c.height),
              glm::ivec2(c.expectedWidth, c.expectedHeight))
        << c.width << "x" << c.height << " at " << c.level;
  }
}

/// The settings dialog of the hangar, with the names the handler finds its parts by.
constexpr const char* kDialog = R"({"name": "SettingsDialogVerticalLayout", "active": false, "components": [
    {"type": "RectTransform"},
    {"type": "LoadGameSettings", "fields": {"MusicVolume": "MusicSlider", "SFXVolume": "SFXSlider",
       "QualityLevel": "QualitySlider", "ResolutionLevel": "ResolutionSlider",
       "TouchSensitivityLevel": "TouchSensitivitySlider", "English": "LanguageEnglish", "Arabic": "LanguageArabic",
       "ChangeUsernameLink": "ChangeUsername"}}],
  "children": [
    {"name": "MusicSlider", "components": [{"type": "RectTransform"}, {"type": "Slider",
       "fields": {"onValueChanged": [{"target": "", "component": "LoadGameSettings", "method": "UpdateMusic"}]}}]},
    {"name": "SFXSlider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "QualitySlider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"maxValue": 5,
       "onValueChanged": [{"target": "", "component": "LoadGameSettings", "method": "UpdateQualityLevel"}]}}]},
    {"name": "ResolutionSlider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"maxValue": 5}}]},
    {"name": "TouchSensitivitySlider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"maxValue": 5}}]},
    {"name": "LanguageEnglish", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "RecordingButton"}],
     "children": [{"name": "Mark", "components": [{"type": "RectTransform"}]}]},
    {"name": "LanguageArabic", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "RecordingButton"}],
     "children": [{"name": "Mark", "components": [{"type": "RectTransform"}]}]},
    {"name": "ChangeUsername", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "RecordingButton"}]}]})";

class Settings : public UiSessionTest {
 protected:
  Settings() {
    // The session hooks have to be in place before SignIn boots the client, which is why the
    // constructor sets them.
    hooks.makeSettings = [](GameInstance&) { return std::make_shared<SettingsManager>(); };
    hooks.settingsConfigChanged = [](GameInstance& session) { session.Settings()->OnConfigChanged(); };
    extraHandlers.push_back(std::make_shared<SettingHandler>(std::make_shared<GameConfigClass>()));
    UiHooks ui;
    // These hooks only note their arguments, in call order, so a test can check both the values
    // and how often the picture was set.
    ui.setQualityLevel = [this](int level) { qualities.push_back(level); };
    ui.setScreenResolution = [this](int width, int height, bool full) {
      resolutions.push_back(std::to_string(width) + "x" + std::to_string(height) + (full ? " full" : ""));
    };
    ui.setMusicVolume = [this](float volume) { musicVolumes.push_back(volume); };
    UiHooks::Set(ui);
  }

  std::vector<int> qualities;
  std::vector<std::string> resolutions;
  std::vector<float> musicVolumes;
};

TEST_F(Settings, TheDialogShowsTheStoredSettingsAndSavesWhatTheSlidersSayWithALanguageChange) {
  SignIn();
  // The first user configuration sets the picture, once a session.
  EXPECT_THAT(qualities, ElementsAre(5));
  EXPECT_THAT(resolutions, ElementsAre("1080x1920 full")) << "the device is narrower than level 5's width";
  // A second configuration with the same values arrives in the same session and must not set the
  // picture again.
  Session().UpdateUserConfigClass(std::make_shared<UserConfigClass>(*Session().UserConfig()));
  EXPECT_EQ(qualities.size(), 1u);

  // French is stored before the dialog is made, because the dialog reads the configuration when
  // Make activates it.
  Session().UserConfig()->SettingLanguage = SystemLanguage::French;
  SceneObject& layout = Make(kDialog);
  auto& dialog = *layout.GetComponent<LoadGameSettings>();
  EXPECT_FLOAT_EQ(dialog.MusicVolume->Value(), Session().UserConfig()->SettingMusicVolume);
  EXPECT_FLOAT_EQ(dialog.QualityLevel->Value(), 5);
  EXPECT_EQ(dialog.languageSelected, SystemLanguage::Arabic) << "any language but English shows as Arabic";
  EXPECT_FALSE(dialog.English->Child(0).IsActiveSelf());
  EXPECT_TRUE(dialog.Arabic->Child(0).IsActiveSelf());

  // Moving a slider is heard and seen at once.
  dialog.MusicVolume->SetValue(0.8f);
  // 0.4 was set before the slider moved; 0.8 is the move itself, passed on by the slider's
  // UpdateMusic listener.
  EXPECT_THAT(musicVolumes, ElementsAre(0.4f, 0.8f));
  dialog.QualityLevel->SetValue(2);
  EXPECT_EQ(qualities.back(), 2);

  // Neither of these two sliders has a listener in the template, so their values count only when
  // the dialog is saved. 4.7 is saved as level 4: cut, not rounded.
  dialog.ResolutionLevel->SetValue(4.7f);
  dialog.TouchSensitivityLevel->SetValue(3);
  // The save starts with the server: this message makes the client answer with what the sliders
  // say at that moment.
  server.Push(ResSettingsSaveStart());
  ASSERT_TRUE(RunUntil([&] { return server.Count(MsgType::ReqSettingsSave) == 1; }));
  // The language shown (Arabic) differs from the stored French, so it is asked for with a restart.
  ASSERT_TRUE(RunUntil([&] { return server.Count(MsgType::ReqUserSetLanguage) == 1; }));
  const auto& save = dynamic_cast<const ReqSettingsSave&>(*server.RecordsOf(MsgType::ReqSettingsSave)[0]);
  EXPECT_FLOAT_EQ(save.musicVolume, 0.8f);
  EXPECT_EQ(save.qualityLevel, 2);
  EXPECT_EQ(save.resolutionLevel, 4);
  EXPECT_EQ(save.touchSensitivity, 3);
  const auto& language =
      dynamic_cast<const ReqUserSetLanguage&>(*server.RecordsOf(MsgType::ReqUserSetLanguage)[0]);
  // The player never touched the language here. The request follows only from the dialog showing
  // Arabic for the stored French.
  EXPECT_EQ(language.language, SystemLanguage::Arabic);
  EXPECT_TRUE(language.restartGame);
  // Level 4 gives this device the same picture as level 5 did, its own 1080x1920.
  EXPECT_EQ(resolutions.back(), "1080x1920 full");

  // Choosing English while English is stored saves without a language change.
  Session().UserConfig()->SettingLanguage = SystemLanguage::English;
  // The language buttons are recording buttons too, so the click has to come after their debounce.
  Wait(0.6f);
  PointerEventData data;
  dialog.English->GetComponent<RecordingButton>()->OnPointerClick(data);
  EXPECT_EQ(dialog.languageSelected, SystemLanguage::English);
  EXPECT_TRUE(dialog.English->Child(0).IsActiveSelf());
  server.Push(ResSettingsSaveStart());
  ASSERT_TRUE(RunUntil([&] { return server.Count(MsgType::ReqSettingsSave) == 2; }));
  // One more frame gives a language request the chance to go out before the count is checked. It
  // stays at the one from the first save.
  Frame();
  EXPECT_EQ(server.Count(MsgType::ReqUserSetLanguage), 1u);
}

TEST_F(Settings, ChangingTheNameSaysHowManyChangesAreLeftAndItsCloseOnlyActsWhenOpenedFromTheSettings) {
  SignIn();
  Session().UserConfig()->SettingLanguage = SystemLanguage::English;
  // Three changes allowed and one used leave 3 - 1 = 2, the number expected in the message below.
  Session().GameConfig()->ChangeUsernameConfig->AllowedChangeTimes = 3;
  Session().UserConfig()->UsernameChangedTimes = 1;
  for (const char* name : {"SettingsDialogPanel", "SelectUsernameDialog"})
    Make(std::string(R"({"name": ")") + name +
         R"(", "active": false, "components": [{"type": "RectTransform"}]})");
  SceneObject& message = Make(R"({"name": "SelectUsernameErrorMsg", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "I18nText"}]})");
  SceneObject& field = Make(R"({"name": "NameField", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "InputField"}]})");
  // Make puts objects into the scene but not into the Registry, where the lookup below searches by
  // name. They are added after Make has given them their final names.
  for (SceneObject* object : {&message, &field}) Registry::Add(*object);
  for (const char* name : {"SettingsDialogPanel", "SelectUsernameDialog"}) Registry::Add(*scene->Find(name));
  // The field starts with text so that clearing it can be seen.
  field.GetComponent<InputField>()->SetText("old name");
  SceneObject& usernameDialog = *Registry::GetStaticGameObject("SelectUsernameDialog");
  // Parks the dialog at a place of its own, different both from the centre, where it is shown, and
  // from the far distance where it is put away.
  UIUtils::SetUIPositionElement("SelectUsernameDialog", Vector3(5000.0f));

  SettingsLocalHandler handler;
  // Builds the design event that a click on a button of that name sends and hands it directly to
  // the handler. No server or frame is involved, so the effects can be checked as soon as the call
  // returns.
  const auto click = [&](const std::string& name) {
    auto event = std::make_shared<ReqDesignEvent>();
    event->name = name;
    MessageLocalRequest request(Session(), event);
    handler.Handle(request);
  };
  const auto position = [](SceneObject& object) {
    return object.GetComponent<RectTransform>()->AnchoredPosition();
  };

  // SettingChangeUsername has not been set yet, so this close must leave the dialog alone.
  click("PointerClick_SelectUsernameDialogClose");
  EXPECT_EQ(position(usernameDialog), glm::vec2(5000.0f)) << "not opened from the settings: left where it is";

  click("PointerClick_ChangeUsername");
  // This flag is what the later close depends on: it marks the dialog as opened from the settings.
  EXPECT_TRUE(Session().Settings()->SettingChangeUsername);
  EXPECT_EQ(message.GetComponent<I18nText>()->Text(), "You can change your name 2 more time.");
  EXPECT_EQ(field.GetComponent<InputField>()->Text(), "");
  EXPECT_EQ(position(usernameDialog), glm::vec2(0.0f));
  // Putting away means moving the panel to a huge coordinate, so a test looks at its position and
  // not at whether it is active.
  EXPECT_GT(position(*scene->Find("SettingsDialogPanel")).x, 1e30f) << "the settings are put away";

  // Now 3 - 2 = 1 change is left, and the last one has a sentence of its own without a number.
  Session().UserConfig()->UsernameChangedTimes = 2;
  click("PointerClick_ChangeUsername");
  EXPECT_EQ(message.GetComponent<I18nText>()->Text(),
            "This is the last time you will be able to change your username.");
  // The same click as at the start, but with the dialog now opened from the settings, so this time
  // it is put away.
  click("PointerClick_SelectUsernameDialogClose");
  EXPECT_GT(position(usernameDialog).x, 1e30f);
}

}  // namespace
}  // namespace nimbrel::test
