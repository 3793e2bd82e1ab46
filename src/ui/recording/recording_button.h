#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/config/foundation_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/controls/button.h"
#include "ui/recording/event_recorder.h"

namespace nimbrel {

/// Every button of the game's interface. A click that passes the debounce runs the button's own click
/// and is reported to the server ("PointerClick_" and the object's name) after the local handlers have
/// seen it; it also plays the shared click sound. The tutorial and the server point at a button with a
/// pulse of the highlight colour that lasts until the next click, and may wait for that click once.
/// The button files its object in the registry under its name, which is how handlers and the replay of
/// recorded input find it. The toolkit's submit (keyboard, controller) presses it without any of this.
class RecordingButton : public Button {
 public:
  /// The bundle and the sound of every button's click.
  static constexpr const char* kClickBundle = "Hangar.prefab";
  static constexpr const char* kClickSound = "click.wav";

  void OnPointerClick(PointerEventData& eventData) override;
  /// Starts the pulse in the configured highlight colour.
  void Highlight();
  /// Runs `callback` at the next pointer click, whether it is accepted or not, and then forgets it.
  void ListenOnce(std::function<void()> callback);

  bool IsHighlighted() const { return highlight; }
  float LastClickTime() const { return lastClickTime; }
  /// The current configuration's button settings, read anew at each use.
  static std::shared_ptr<RecordingButtonClass> Config();
  /// The shared click sound, once loaded.
  static const std::shared_ptr<AudioClip>& DefaultClick() { return SharedClick(); }

  NIMBREL_COMPONENT(RecordingButton, Button)

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void Init();
  void RecordEvent(const PointerEventData& eventData, PointerEventType eventType);

 private:
  void Pulse();
  void ResetLook();

  static std::shared_ptr<AudioClip>& SharedClick();
  std::unique_ptr<EventRecorder> eventRecorder;
  bool highlight = false;
  float lastClickTime = 0;
  std::vector<std::function<void()>> onClickEvents;
};

}  // namespace nimbrel
