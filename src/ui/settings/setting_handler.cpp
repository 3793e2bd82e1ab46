/*
 * Reads the settings dialog as it stands and sends it to the server as one record, followed by a
 * language request when the choice differs from the stored one. Every lookup comes before the
 * first effect, so a dialog with a piece missing changes no resolution and sends nothing. The
 * sliders are read when the server's message is handled, so the values sent are those of that
 * moment.
 */
#include "ui/settings/setting_handler.h"

#include <cmath>

#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "platform/ui/controls/slider.h"
#include "ui/settings/load_game_settings.h"
#include "ui/settings/settings_manager.h"

namespace nimbrel {
namespace {

// Null means either that no such object is registered or that it has no slider; the caller treats
// both alike.
Slider* SliderNamed(const std::string& name) {
  SceneObject* object = Registry::GetStaticGameObject(name);
  return object ? object->GetComponent<Slider>() : nullptr;
}

}  // namespace

void SettingHandler::Handle(MessageResponse& res) {
  if (res.As<ResSettingsSaveStart>()) HandleResSettingsSaveStart(res);
}

uint16_t SettingHandler::LevelOnWire(float value) {
  // Written as a negation so that a value that is not a number also gives 0 instead of reaching
  // the cast.
  if (!(value > 0)) return 0;
  // Must come before the cast, which is undefined for a float outside the target's range. So 70000
  // gives 65535, while 2.9 passes through and gives 2.
  if (value >= 65535.0f) return UINT16_MAX;
  return static_cast<uint16_t>(std::trunc(value));
}

void SettingHandler::HandleResSettingsSaveStart(MessageResponse& res) {
  Slider* music = SliderNamed(LoadGameSettings::kMusicSlider);
  Slider* sfx = SliderNamed(LoadGameSettings::kSfxSlider);
  Slider* quality = SliderNamed(LoadGameSettings::kQualitySlider);
  Slider* resolution = SliderNamed(LoadGameSettings::kResolutionSlider);
  Slider* touch = SliderNamed(LoadGameSettings::kTouchSensitivitySlider);
  SceneObject* layout = Registry::GetStaticGameObject(LoadGameSettings::kLayoutName);
  const LoadGameSettings* dialog = layout ? layout->GetComponent<LoadGameSettings>() : nullptr;
  if (!music || !sfx || !quality || !resolution || !touch || !dialog) {
    Registry::Log().w("The settings dialog is not all there: nothing is saved");
    return;
  }
  GameInstance& session = res.GameInstance;
  // A session without a settings service skips only the local change of resolution; the level is
  // still sent below.
  if (session.Settings())
    session.Settings()->SetScreenResolutionLevel(static_cast<int>(std::trunc(resolution->Value())));

  auto save = std::make_shared<ReqSettingsSave>();
  save->musicVolume = music->Value();
  save->sfxVolume = sfx->Value();
  save->qualityLevel = LevelOnWire(quality->Value());
  save->resolutionLevel = LevelOnWire(resolution->Value());
  save->touchSensitivity = LevelOnWire(touch->Value());
  session.Send(save, ProtocolType::Tcp, false);

  // The stored language is the measure, so an unchanged choice causes no restart. The save has
  // already been handed to the session by then.
  if (dialog->languageSelected != ConfigProvider::GetUserConfig()->SettingLanguage) {
    auto language = std::make_shared<ReqUserSetLanguage>();
    language->language = dialog->languageSelected;
    language->restartGame = true;
    session.Send(language, ProtocolType::Tcp, false);
  }
}

}  // namespace nimbrel
