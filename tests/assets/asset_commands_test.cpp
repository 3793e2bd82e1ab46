// What the asset commands decide by themselves.

#include <gtest/gtest.h>

#include "assets/commands/asset_handler.h"
#include "foundation/config/game_config.h"

namespace nimbrel {
namespace {

TEST(AssetCommands, FinishingThePreparationCostsACubePerThirtySecondsLeft) {
  constexpr const char* kFinish = "Do you want to finish the preparation for";
  constexpr const char* kMore = "You don't have enough energy, would you like to buy more energy?";
  const GameConfigClass game;
  const SpaceshipClass& ship = *game.SpaceshipsContainer[2];
  const struct {
    int remaining;
    int cubes;
    std::string text, type, data;
  } cases[] = {
      {61, 3, std::string(kFinish) + ";3;energy", "SpeedSpaceshipPreparation", "3"},
      {61, 2, std::string(kFinish) + ";3;energy;\n;" + kMore, "ConfirmOpenResource", ""},
      {30, 1, std::string(kFinish) + ";1;energy", "SpeedSpaceshipPreparation", "1"},
      {0, ship.EnergyConsumption, "", "", ""},  // ready: the battle button is made not interactable
      {-5, ship.EnergyConsumption - 1, kMore, "ConfirmOpenResource", ""},
  };
  for (const auto& c : cases) {
    UserConfigClass user;
    user.SelectedSpaceshipIndex = 2;
    user.EnergyCubes = c.cubes;
    user.SpaceshipLastUsed[2] = 1000;
    const int32_t now = 1000 + ship.PreparationTime - c.remaining;
    const auto question = AssetHandler::AskToFinishPreparation(game, user, now);
    EXPECT_EQ(question.text, c.text) << c.remaining << " s, " << c.cubes << " cubes";
    EXPECT_EQ(question.confirmType, c.type) << c.remaining << " s, " << c.cubes << " cubes";
    EXPECT_EQ(question.data, c.data) << c.remaining << " s, " << c.cubes << " cubes";
  }
  UserConfigClass stranger;
  stranger.SelectedSpaceshipIndex = 99;
  EXPECT_THROW(AssetHandler::AskToFinishPreparation(game, stranger, 0), std::out_of_range);
}

}  // namespace
}  // namespace nimbrel
