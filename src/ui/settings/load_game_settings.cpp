/*
 * Fills a settings dialog from the user config and hands its slider values on to the game.
 * OnCreate files the objects by name, shows the stored values, asks for a preview sound and
 * connects the two language buttons; OnEnable shows the stored values again. The Update methods
 * read a slider and pass its value to a hook or to sound sources. No method here writes to the
 * user config; a language choice is only held in languageSelected.
 */
#include "ui/settings/load_game_settings.h"

#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/scene/scene.h"
#include "ui/recording/recording_button.h"
#include "ui/ui_hooks.h"

namespace nimbrel {
namespace {

// An exception from the registry ends here as a warning, so the remaining objects are still filed
// and OnCreate goes on.
void FileByName(SceneObject* object) {
  if (!object) return;
  try {
    Registry::Add(*object);
  } catch (const std::exception& problem) {
    Registry::Log().w("The settings' ", object->Name(), " is not filed by name: ", problem.what());
  }
}

}  // namespace

void LoadGameSettings::OnCreate() {
  AddToRegistry();
  RefreshSettingUI();
  if (const auto& create = UiHooks::Current().createAudioEffect) {
    // The callback holds a Ref and not a bare pointer, so it does nothing if the dialog is gone
    // when the object is handed over. Until it has run, UpdateSFX finds sfxSound empty and skips
    // the preview.
    create(kPreviewBundle, kPreviewSound, [self = Ref<LoadGameSettings>(this)](const Ref<SceneObject>& made) {
      LoadGameSettings* dialog = self.Get();
      if (!dialog || !made) return;
      made->SetName(kPreviewObject);
      dialog->sfxObject = made;
      dialog->sfxSound = Ref<AudioSourceComponent>(made->GetComponent<AudioSourceComponent>());
      if (AudioSourceComponent* source = dialog->sfxSound.Get()) source->SetPlayOnAwake(false);
    });
  }
  ListenToChoice(English, SystemLanguage::English);
  ListenToChoice(Arabic, SystemLanguage::Arabic);
}

void LoadGameSettings::OnEnable() {
  RefreshSettingUI();
}

// A choice that is unset or has no RecordingButton gets no listener, and the dialog works without
// it.
void LoadGameSettings::ListenToChoice(const Ref<SceneObject>& choice, SystemLanguage language) {
  SceneObject* object = choice.Get();
  RecordingButton* button = object ? object->GetComponentInChildren<RecordingButton>(true) : nullptr;
  if (!button) return;
  button->onClick.AddListener([self = Ref<LoadGameSettings>(this), language] {
    if (LoadGameSettings* dialog = self.Get()) dialog->RefreshLanguage(language);
  });
}

void LoadGameSettings::AddToRegistry() {
  for (const Ref<Slider>& slider :
       {MusicVolume, SFXVolume, QualityLevel, ResolutionLevel, TouchSensitivityLevel})
    FileByName(slider ? &slider->Object() : nullptr);
  FileByName(&Object());
}

void LoadGameSettings::RefreshSettingUI() {
  const auto user = ConfigProvider::GetUserConfig();
  if (Slider* slider = MusicVolume.Get()) slider->SetValue(user->SettingMusicVolume);
  if (Slider* slider = SFXVolume.Get()) slider->SetValue(user->SettingSFXVolume);
  if (Slider* slider = QualityLevel.Get()) slider->SetValue(static_cast<float>(user->SettingQualityLevel));
  if (Slider* slider = ResolutionLevel.Get())
    slider->SetValue(static_cast<float>(user->SettingResolutionLevel));
  if (Slider* slider = TouchSensitivityLevel.Get())
    slider->SetValue(static_cast<float>(user->SettingTouchSensitivity));
  // This also resets languageSelected, so enabling the dialog again drops a choice that never
  // reached the config.
  RefreshLanguage(user->SettingLanguage);
}

void LoadGameSettings::Mark(const Ref<SceneObject>& choice, bool chosen) {
  SceneObject* object = choice.Get();
  // The mark is the choice's first child, so the order of the children in the scene matters.
  if (object && object->ChildCount() > 0) object->Child(0).SetActive(chosen);
}

void LoadGameSettings::RefreshLanguage(SystemLanguage language) {
  // Any language but English counts as Arabic, the game's other language.
  const bool english = language == SystemLanguage::English;
  Mark(English, english);
  Mark(Arabic, !english);
  languageSelected = english ? SystemLanguage::English : SystemLanguage::Arabic;
}

void LoadGameSettings::UpdateMusic() {
  const Slider* slider = MusicVolume.Get();
  if (!slider) return;
  if (const auto& setVolume = UiHooks::Current().setMusicVolume) setVolume(slider->Value());
}

void LoadGameSettings::UpdateSFX() {
  const Slider* slider = SFXVolume.Get();
  if (!slider) return;
  const float volume = slider->Value();
  // The volume is set before Play so that the preview is heard at the new level.
  if (AudioSourceComponent* preview = sfxSound.Get()) {
    preview->SetVolume(volume);
    preview->Play();
  }
  // The list is rebuilt at each call, so it holds the objects that carry the tag now; one without
  // an audio source is listed too, but gets no volume.
  sfxs.clear();
  for (SceneObject* object : GetScene().FindAllWithTag(kSfxTag)) {
    sfxs.emplace_back(object);
    if (auto* source = object->GetComponent<AudioSourceComponent>()) source->SetVolume(volume);
  }
}

void LoadGameSettings::UpdateQualityLevel() {
  const Slider* slider = QualityLevel.Get();
  if (!slider) return;
  // The level is the slider's value cut toward zero, so 2.9 gives 2.
  if (const auto& setQuality = UiHooks::Current().setQualityLevel)
    setQuality(static_cast<int>(slider->Value()));
}

}  // namespace nimbrel
