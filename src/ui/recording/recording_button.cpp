#include "ui/recording/recording_button.h"

#include <cmath>

#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/scene/game_time.h"
#include "platform/ui/html_color.h"
#include "ui/ui_hooks.h"

namespace nimbrel {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

std::shared_ptr<AudioClip>& RecordingButton::SharedClick() {
  // Loaded once and kept for the whole run. It holds the sound device open, and lets go of it at exit,
  // before the sound library's own clean-up looks for devices left open.
  static std::shared_ptr<AudioClip> clip;
  return clip;
}

std::shared_ptr<RecordingButtonClass> RecordingButton::Config() {
  const auto config = ConfigProvider::GetGameConfig();
  return config && config->RecordingButtonConfig ? config->RecordingButtonConfig
                                                 : std::make_shared<RecordingButtonClass>();
}

void RecordingButton::OnCreate() {
  Button::OnCreate();
  Init();
  if (SharedClick()) return;
  // Every button that starts before the sound has arrived asks again; the last answer wins.
  if (const auto& load = UiHooks::Current().loadSound) {
    try {
      load(kClickBundle, kClickSound,
           [](std::shared_ptr<AudioClip> clip) { SharedClick() = std::move(clip); });
    } catch (const std::exception& problem) {
      // Before the server has named the bundles (the error box of a failed connection) the click is
      // silent; a later button asks again.
      Registry::Log().d("The click sound is not to be had yet: ", problem.what());
    }
  }
}

void RecordingButton::Init() {
  eventRecorder = MakeSessionRecorder();
  try {
    Registry::Add(Object());
  } catch (const std::exception& problem) {
    // The button still records; only the look-up by name finds the earlier one.
    Registry::Log().w("The button ", Object().Name(), " is not filed by name: ", problem.what());
  }
}

void RecordingButton::OnPointerClick(PointerEventData& eventData) {
  (void)eventData;
  const float now = GameTime::Now();
  if (IsInteractable() && now - lastClickTime > Config()->TimeBetweenClicks) {
    lastClickTime = now;
    Press();
    if (eventRecorder) eventRecorder->Record(PointerEventType::PointerClick, Object().Name());
    if (const auto& play = UiHooks::Current().playSoundEffect; play && SharedClick()) play(SharedClick());
  }
  highlight = false;
  ResetLook();
  if (!onClickEvents.empty()) {
    std::vector<std::function<void()>> waiting = std::move(onClickEvents);
    onClickEvents.clear();
    for (const auto& callback : waiting) callback();
  }
}

void RecordingButton::Highlight() {
  highlight = true;
  ColorBlock look = Colors();
  look.normalColor = ParseHtmlColor(Config()->HighlightColor).value_or(look.normalColor);
  SetColors(look);
}

void RecordingButton::ListenOnce(std::function<void()> callback) {
  onClickEvents.push_back(std::move(callback));
}

void RecordingButton::RecordEvent(const PointerEventData& eventData, PointerEventType eventType) {
  if (eventRecorder) eventRecorder->Record(eventType, eventData, Object().Name());
}

void RecordingButton::OnUpdate() {
  Button::OnUpdate();
  if (highlight) Pulse();
}

void RecordingButton::Pulse() {
  // A triangle wave on the game clock: from the least multiplier up by m and back, 2m of clock apart.
  const auto config = Config();
  const float m = config->HighlightMaxColorMultiplier - config->HighlightMinColorMultiplier;
  float p = 0;
  if (m > 0 && config->HighlightSpeedFactor != 0) {
    const float u = GameTime::Now() / config->HighlightSpeedFactor;
    const float r = std::fmod(u, 2 * m);
    p = m - std::fabs(r - m);
  }
  ColorBlock look = Colors();
  look.colorMultiplier = config->HighlightMinColorMultiplier + p;
  SetColors(look);
}

void RecordingButton::ResetLook() {
  ColorBlock look = Colors();
  look.normalColor = kWhite;
  look.colorMultiplier = 1;
  SetColors(look);
}

}  // namespace nimbrel
