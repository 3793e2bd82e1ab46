/*
 * Applies the stored picture settings once and works out picture sizes. A stored level and one
 * chosen later take the same path: the device's size is requested, the level becomes a width and
 * height, and the resolution hook receives them. Hooks that are empty are skipped.
 */
#include "ui/settings/settings_manager.h"

#include <algorithm>

#include "client/device/user_system_info_source.h"
#include "foundation/config/game_config.h"
#include "ui/ui_hooks.h"

namespace nimbrel {

void SettingsManager::OnConfigChanged() {
  // Later configurations return here, so they do not set the picture again.
  if (applied) return;
  applied = true;
  const auto user = ConfigProvider::GetUserConfig();
  if (const auto& setQuality = UiHooks::Current().setQualityLevel) setQuality(user->SettingQualityLevel);
  SetScreenResolutionLevel(user->SettingResolutionLevel);
}

void SettingsManager::SetScreenResolutionLevel(int level) {
  UserSystemInfoSource::GetUserSystemInfo([level](const std::shared_ptr<UserSystemInfo>& info) {
    // Without the device's size no shape can be kept, so the picture stays as it is.
    if (!info) return;
    const glm::ivec2 size = ResolutionFor(level, info->screenWidth, info->screenHeight);
    if (const auto& setResolution = UiHooks::Current().setScreenResolution)
      setResolution(size.x, size.y, true);
  });
}

glm::ivec2 SettingsManager::ResolutionFor(int level, int deviceWidth, int deviceHeight) {
  const int nearest = std::clamp(level, 0, static_cast<int>(kResolutionWidths.size()) - 1);
  const int width = kResolutionWidths[static_cast<size_t>(nearest)];
  // Level 5 on a 1280 by 720 device keeps 1280 by 720. The zero checks also protect the division
  // below.
  if (deviceWidth < width || deviceWidth <= 0 || deviceHeight <= 0) return {deviceWidth, deviceHeight};
  const float shape = static_cast<float>(deviceWidth) / static_cast<float>(deviceHeight);
  // A 2000 by 1000 device has shape 2, so level 3 gives 1280 by 640; a fraction of a pixel is cut
  // off.
  return {width, static_cast<int>(static_cast<float>(width) / shape)};
}

}  // namespace nimbrel
