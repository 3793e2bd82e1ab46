#pragma once

#include <array>
#include <memory>
#include <string>

#include "foundation/config/asset_config.h"
#include "foundation/config/battle_config.h"

namespace nimbrel {

class PlayerView;
class SceneObject;

/// How damaged a ship looks: no smoke, then light, medium and heavy smoke as its health falls.
enum class SmokeLevel : int32_t { None = -1, LightSmoke = 0, MediumSmoke = 1, HeavySmoke = 2 };

/// Shows a ship's damage smoke. As the ship's health falls below fixed fractions of its maximum,
/// the smoke steps up from light to medium to heavy, taken from the effect pools and hung under the
/// ship's "SmokesContainer"; it never steps down while the ship lives, and death returns it. The
/// smoke's state is kept on the ship view. Main thread only.
class PlayerSmokeHelper {
 public:
  explicit PlayerSmokeHelper(std::shared_ptr<SmokeClass> config);

  /// After a hit, with the new health truncated toward zero.
  void UpdateSmoke(PlayerView& view, int health);

 private:
  void SetActiveProperSmoke(PlayerView& view, int health, SmokeLevel currentLevel);
  void SetSmokePercentage(const SpaceshipClass& spaceship);
  void DisableSmoke(PlayerView& view);
  static void ViewSmoke(PlayerView& view, SceneObject& smoke);

  std::array<std::string, 3> smokeLevel;
  float lightSmokePercentage = 0;
  float mediumSmokePercentage = 0;
  float heavySmokePercentage = 0;
  std::shared_ptr<SmokeClass> smokeConfig;
};

}  // namespace nimbrel
