#pragma once

#include <vector>

#include "foundation/records/enums.h"
#include "platform/components/audio_source_component.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/controls/slider.h"

namespace nimbrel {

/// The settings dialog of the hangar: music and effect volumes, graphics quality, resolution, touch
/// sensitivity and the choice between English and Arabic. It shows the stored settings each time it
/// opens; moving a volume slider is heard at once (the effects through a preview shot), and moving the
/// quality slider changes the picture at once. Saving is the server's request, answered by the
/// settings handler, which finds the sliders in the registry by the names below.
class LoadGameSettings : public Component {
 public:
  static constexpr const char* kMusicSlider = "MusicSlider";
  static constexpr const char* kSfxSlider = "SFXSlider";
  static constexpr const char* kQualitySlider = "QualitySlider";
  static constexpr const char* kResolutionSlider = "ResolutionSlider";
  static constexpr const char* kTouchSensitivitySlider = "TouchSensitivitySlider";
  static constexpr const char* kLayoutName = "SettingsDialogVerticalLayout";
  /// The preview of the effect volume.
  static constexpr const char* kPreviewBundle = "ShotsSounds.wav";
  static constexpr const char* kPreviewSound = "LaserShot";
  static constexpr const char* kPreviewObject = "SettingSFX";
  /// Effect sources that follow the effect volume carry this tag.
  static constexpr const char* kSfxTag = "SFX";

  /// The language chosen in the dialog: English or Arabic.
  SystemLanguage languageSelected = SystemLanguage::Arabic;

  Ref<Slider> MusicVolume;
  Ref<Slider> SFXVolume;
  Ref<Slider> QualityLevel;
  Ref<Slider> ResolutionLevel;
  Ref<Slider> TouchSensitivityLevel;
  /// Each choice carries a button on itself or below it, and as its first child the mark of the chosen.
  Ref<SceneObject> English;
  Ref<SceneObject> Arabic;
  Ref<SceneObject> ChangeUsernameLink;

  void AddToRegistry();
  void RefreshSettingUI();
  void RefreshLanguage(SystemLanguage language);
  void UpdateMusic();
  void UpdateSFX();
  void UpdateQualityLevel();

  NIMBREL_COMPONENT(LoadGameSettings, Component, MusicVolume, SFXVolume, QualityLevel, ResolutionLevel,
                    TouchSensitivityLevel, English, Arabic, ChangeUsernameLink)
  NIMBREL_METHODS(UpdateMusic, UpdateSFX, UpdateQualityLevel)

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void ListenToChoice(const Ref<SceneObject>& choice, SystemLanguage language);
  static void Mark(const Ref<SceneObject>& choice, bool chosen);

  Ref<SceneObject> sfxObject;
  Ref<AudioSourceComponent> sfxSound;
  std::vector<Ref<SceneObject>> sfxs;
};

}  // namespace nimbrel
