// The records that the deployed game configuration builds without changing them must carry, as
// built here, exactly the values the deployed configuration holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/records/record_factory.h"

namespace nimbrel {
namespace {

// Reads the whole data file into memory, parses it as a list of entries and returns the fields of
// the first one named GameConfigClass. A file that does not open raises no error at the stream; it
// simply yields empty text for the parser.
JsonValue DeployedGameConfig() {
  std::ifstream in(std::string(NIMBREL_TEST_DATA) + "/vectors/defaults.json");
  std::stringstream text;
  text << in.rdbuf();
  const JsonValue entries = JsonValue::Parse(text.str());
  for (size_t i = 0; i < entries.Size(); ++i) {
    if (entries.At(i).Get("name").AsText() == "GameConfigClass") return entries.At(i).Get("fields");
  }
  // Without the entry there is nothing to compare with, so the test stops here with a clear
  // reason.
  throw std::runtime_error("no deployed game configuration");
}

TEST(ConfigDefaults, MatchTheDeployedGameConfiguration) {
  const JsonValue deployed = DeployedGameConfig();
  // Pairs a field of the deployed configuration with the message type that builds its record. The
  // two names often differ, as in HangarCameraAnimation and HangarEnteranceCameraClass, so a new
  // row needs both spelled out.
  const struct {
    const char* field;
    MsgType kind;
  } cases[] = {
      {"Connection", MsgType::ConnectionClass},
      {"Ping", MsgType::PingClass},
      {"Username", MsgType::UsernameValidation},
      {"ChangeUsernameConfig", MsgType::ChangeUsernameClass},
      {"GooglePlayGames", MsgType::GooglePlayGamesClass},
      {"PoolSetting", MsgType::PoolManagerClass},
      {"HitMask", MsgType::HitMaskClass},
      {"Music", MsgType::MusicClass},
      {"VoiceOver", MsgType::VoiceOverClass},
      {"SmokeConfig", MsgType::SmokeClass},
      {"SpawnConfig", MsgType::SpawnClass},
      {"ClassicBattle", MsgType::BattleType},
      {"TutorialConfig", MsgType::TutorialClass},
      {"SpeedBoostConfig", MsgType::SpeedBoostClass},
      {"AIConfig", MsgType::AIConfigClass},
      {"AdaptiveDifficulty", MsgType::AdaptiveDifficultyClass},
      {"MapAnimation", MsgType::MapAnimationClass},
      {"CollectorsNotification", MsgType::CollectorsNotificationClass},
      {"WarehouseScrollAnimation", MsgType::WarehouseScrollAnimationClass},
      {"HangarEffects", MsgType::HangarEffectsClass},
      {"HangarMovingCamera", MsgType::HangarMovingCameraClass},
      {"HangarCameraAnimation", MsgType::HangarEnteranceCameraClass},
      {"HangarSkyBox", MsgType::HangarSkyBoxClass},
  };
  for (const auto& c : cases) {
    const std::shared_ptr<MessageBase> built = CreateRecord(c.kind);
    // Asserted because the next check dereferences the record.
    ASSERT_TRUE(built) << c.field;
    // The comparison is made on text, so number formatting and the order of the members count as
    // well as the values. The deployed side is dumped again from its parsed form, not taken as the
    // file spells it.
    EXPECT_EQ(ToJsonText(*built), deployed.Get(c.field).Dump()) << c.field;
  }
}

}  // namespace
}  // namespace nimbrel
