#pragma once

#include <array>

#include <glm/vec2.hpp>

namespace nimbrel {

class GameInstance;

/// The quality and resolution levels, from the cheapest to the finest.
enum class GameQulaity { Fastest = 0, Fast = 1, Simple = 2, Good = 3, Beautiful = 4, Fantastic = 5 };

/// The settings service of one session: it applies the stored graphics quality and resolution from
/// the first user configuration the server sends after each start, and turns a resolution level into a
/// picture size that keeps the device's shape. It also remembers whether the change-username dialog
/// was opened from the settings, which decides whether that dialog counts among the hangar's pop-ups.
class SettingsManager {
 public:
  /// The picture's width at each level; the height follows the device's shape.
  static constexpr std::array<int, 6> kResolutionWidths = {600, 800, 1024, 1280, 1600, 1920};

  /// Set once the change-username dialog has been opened from the settings, for the session's life.
  bool SettingChangeUsername = false;

  /// At each user configuration: the first one sets the quality level and the resolution.
  void OnConfigChanged();
  /// The picture at that level, full screen; a level outside 0 to 5 takes the nearest one.
  void SetScreenResolutionLevel(int level);

  /// The picture for a level on a device of that size: the device's own size when it is narrower than
  /// the level's width, else the level's width by the height of the device's shape.
  static glm::ivec2 ResolutionFor(int level, int deviceWidth, int deviceHeight);

 private:
  bool applied = false;
};

}  // namespace nimbrel
