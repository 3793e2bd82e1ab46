// What the asset commands decide by themselves.

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assets/commands/asset_handler.h"
#include "foundation/config/game_config.h"

namespace nimbrel {
namespace {

// Each started half minute costs one cube, so 61 s left need 3 cubes and 30 s need 1. A player who
// holds fewer gets the same question with the offer to buy energy appended, and the confirm type
// changes with it. Once the ship is ready, the question turns to the energy the battle itself
// uses.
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
    // Turns the time left into a clock reading. Preparation ends at 1000 + PreparationTime, so 61
    // puts now a minute and a second before that end, and -5 puts it five seconds after.
    const int32_t now = 1000 + ship.PreparationTime - c.remaining;
    const auto question = AssetHandler::AskToFinishPreparation(game, user, now);
    EXPECT_EQ(question.text, c.text) << c.remaining << " s, " << c.cubes << " cubes";
    EXPECT_EQ(question.confirmType, c.type) << c.remaining << " s, " << c.cubes << " cubes";
    EXPECT_EQ(question.data, c.data) << c.remaining << " s, " << c.cubes << " cubes";
  }
  UserConfigClass stranger;
  // The index lies outside the ship list, so the lookup has to throw rather than build a question
  // about some other ship.
  stranger.SelectedSpaceshipIndex = 99;
  EXPECT_THROW(AssetHandler::AskToFinishPreparation(game, stranger, 0), std::out_of_range);
}

// Parsing runs with exceptions off, so an absent or damaged locale file gives a discarded value
// instead of throwing. Callers check is_object() before they look up a piece.
nlohmann::json LocaleTable(const std::string& language) {
  std::ifstream in(std::string(NIMBREL_TEST_DATA) + "/../../content/resources/Locales/" + language +
                   ".locale.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(AssetCommands, TheQuestionReadsInEitherLanguage) {
  // The dialog translates the question piece by piece; the cost and the line break pass as they are.
  const GameConfigClass game;
  const SpaceshipClass& ship = *game.SpaceshipsContainer[0];
  std::vector<std::string> questions;
  // Few and plenty of cubes are crossed with a ready and a preparing ship, to collect the
  // different wordings the player can meet.
  for (const int cubes : {0, 100}) {
    for (const int remaining : {0, 61}) {
      UserConfigClass user;
      user.EnergyCubes = cubes;
      user.SpaceshipLastUsed[0] = 0;
      questions.push_back(
          AssetHandler::AskToFinishPreparation(game, user, ship.PreparationTime - remaining).text);
    }
  }
  for (const std::string language : {"English", "Arabic"}) {
    const nlohmann::json table = LocaleTable(language);
    ASSERT_TRUE(table.is_object()) << language;
    for (const std::string& question : questions) {
      std::stringstream pieces(question);
      for (std::string piece; std::getline(pieces, piece, ';');) {
        // The cost starts with a digit and has no entry in the table, but the word "energy" is
        // still looked up. The cast is needed because isdigit is undefined for negative char
        // values.
        if (piece.empty() || piece == "\n" || std::isdigit(static_cast<unsigned char>(piece[0]))) continue;
        EXPECT_TRUE(table.contains(piece) && table[piece].is_string())
            << "\"" << piece << "\" in " << language;
      }
    }
  }
}

}  // namespace
}  // namespace nimbrel
