#include "battle_view/ship/jitter_effect.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "battle_view/factories/ship_factories.h"
#include "platform/core/random.h"

namespace nimbrel {
namespace {

TEST(JitterEffect, GivesNothingWhenOffAndAStrongerPushForEachNewHitButNoneWhenHitsFall) {
  Random::Shared().Seed(7);
  JitterClass off;
  off.Enabled = false;
  JitterEffect quiet;
  EXPECT_EQ(quiet.ApplyJitter(1.0f, off, 3), Vector3(0.0f));

  JitterClass config;
  JitterEffect shake;
  const Vector3 idle = shake.ApplyJitter(0.0f, config, 0);
  EXPECT_LE(glm::length(idle), config.Intensity);
  const Vector3 one = shake.ApplyJitter(0.01f, config, 1);
  const Vector3 two = shake.ApplyJitter(0.02f, config, 2);
  const float hitScale = config.Intensity * static_cast<float>(config.ShotIntensityFactor);
  EXPECT_LE(glm::length(one), hitScale);
  EXPECT_LE(glm::length(two), 2 * hitScale);
  EXPECT_GT(glm::length(two), glm::length(idle));
  // A fall of the count starts nothing: the current push goes on until its reverse mark.
  EXPECT_EQ(shake.ApplyJitter(0.021f, config, 1), two);
  // Past the reverse mark (a quarter of at most 0.2 s) it pulls back by the same amount.
  EXPECT_EQ(shake.ApplyJitter(0.02f + 0.06f, config, 1), -two);
}

TEST(ShipFactory, RefusesANameWithoutAConfiguredShipBeforeLoadingAnything) {
  for (const char* name : {"Spaceship", "Spaceship12", "SpaceShip99x7"})
    EXPECT_THROW(AssetLoader::SpaceShip(name, false, nullptr), std::invalid_argument) << name;
}

}  // namespace
}  // namespace nimbrel
