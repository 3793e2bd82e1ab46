#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/device/test_lab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class View;

/// What the interface services call on the parts of the game built beside them or above them: the
/// engine's picture, the music player on the main camera, the bundles and the device's test lab.
/// src/app/ fills it once at start-up; a test fills what it watches. A call whose hook is empty does
/// nothing, so the interface works without sound or a window.
struct UiHooks {
  /// The engine's graphics quality level, 0 to 5.
  std::function<void(int level)> setQualityLevel;
  /// The size of the picture the game draws.
  std::function<void(int width, int height, bool fullScreen)> setScreenResolution;
  /// The volume of the music source of the main camera's music player.
  std::function<void(float volume)> setMusicVolume;
  /// The main camera's music player plays a sound effect at the player's effect volume; false when
  /// there is no main camera with a music player.
  std::function<bool(const std::shared_ptr<AudioClip>& clip)> playSoundEffect;
  /// Loads a sound of a bundle; `done` gets it, or null.
  std::function<void(const std::string& bundle, const std::string& sound,
                     std::function<void(std::shared_ptr<AudioClip>)> done)>
      loadSound;
  /// Makes a sound-effect object of a bundle; `done` gets the object, or an empty reference.
  std::function<void(const std::string& bundle, const std::string& sound,
                     std::function<void(Ref<SceneObject>)> done)>
      createAudioEffect;
  /// The device's test lab, made on request.
  std::function<std::shared_ptr<TestLabHarness>()> makeTestLab;
  /// Whether a ship view is an AI pilot's whose memory says it is stuck against a wall.
  std::function<bool(View& playerView)> isAiStuckInWall;

  static const UiHooks& Current();
  static void Set(UiHooks hooks);
};

}  // namespace nimbrel
