// Configuration pushes in which a nested record cannot be read: in its place the server sends a type
// code that names no record, as a server of a newer catalogue would. Each push comes over the game's own
// connection, slipped in between the server's records while the game is in the hangar; it is refused
// whole, and the game keeps the configuration it had and goes on into a battle with AI pilots.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/pilot/ai_player_view.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "relayed_game.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

/// A type code of the catalogue that names no record.
constexpr uint16_t kNoRecord = 99;
constexpr int kFrameLimit = 60 * 600;
/// How long the battle's ships are watched once they all fly.
constexpr int kBattleFrames = 3 * WholeGame::kSecond;

/// A nested record that goes out as a type code naming no record, and nothing more: what a reader
/// of this catalogue cannot read.
template <class T>
struct Unreadable final : T {
  void Write(ByteWriter& writer) const override { writer.U16(kNoRecord); }
};
template <class T>
std::shared_ptr<T> Hole() {
  return std::make_shared<Unreadable<T>>();
}

/// A copy of the record that shares nothing with it, made as the game makes one: through the wire.
template <class T>
std::shared_ptr<T> Copy(const T& record) {
  return std::dynamic_pointer_cast<T>(MessageBase::Read(record.Bytes()));
}

/// One push with one record that cannot be read: where it stands, the push, and what the game answers
/// with.
struct BrokenPush {
  const char* missing;
  std::function<std::shared_ptr<MessageBase>(const GameInstance&)> push;
  MsgType answer;
};

BrokenPush GameConfig(const char* missing, const std::function<void(GameConfigClass&)>& hole) {
  return {missing,
          [hole](const GameInstance& session) {
            auto push = std::make_shared<ResUserSetGameConfig>();
            push->config = Copy(*session.GameConfig());
            hole(*push->config);
            return push;
          },
          MsgType::ReqUserSetGameConfigResult};
}

/// The configuration tree of the push's kind that the game holds now.
std::shared_ptr<const MessageBase> InForce(const GameInstance& session, MsgType answer) {
  if (answer == MsgType::ReqUserSetGameConfigResult) return session.GameConfig();
  if (answer == MsgType::ReqUserSetUserConfigResult) return session.UserConfig();
  return session.Battle();
}

/// Whether every ship of the battle is in it and the AI pilots fly theirs: one has moved.
class BattleWatch {
 public:
  explicit BattleWatch(RelayedGame& game) : game(game) {}

  bool AllShipsIn() {
    first.clear();
    for (const auto& [object, view] : Registry::Players())
      if (object && dynamic_cast<AIPlayerView*>(view.Get())) first.push_back({object, object->Position()});
    return game.LocalShip() && game.Flying() && !first.empty();
  }
  bool APilotFlew() const {
    for (const auto& [object, from] : first)
      if (object && glm::distance(object->Position(), from) > 1) return true;
    return false;
  }

 private:
  RelayedGame& game;
  std::vector<std::pair<Ref<SceneObject>, glm::vec3>> first;
};

void EachIsRefusedAndTheGameFliesABattle(const std::vector<BrokenPush>& pushes) {
  TempFolder folder;
  RelayedGame game(folder.path, {});
  Relay& relay = game.GetRelay();
  ASSERT_TRUE(game.Start());
  const auto inHangar = [&] { return game.InHangar(); };
  for (const BrokenPush& c : pushes) {
    SCOPED_TRACE(c.missing);
    ASSERT_TRUE(game.Until(inHangar, kFrameLimit)) << "the game never reached the hangar";
    const GameInstance& session = *Instance::Get();
    const auto before = InForce(session, c.answer);
    const size_t answers = relay.Heard(c.answer).size();
    relay.Inject(*c.push(session));
    ASSERT_TRUE(game.Until([&] { return relay.Heard(c.answer).size() > answers; }, kFrameLimit))
        << "the push was never answered";
    const auto answer = std::dynamic_pointer_cast<Result>(relay.Heard(c.answer).back());
    EXPECT_EQ(answer->resultCode, static_cast<uint16_t>(ResultCode::UNEXPECTED));
    EXPECT_NE(answer->errorDetails.find(std::string("there is no record at ") + c.missing), std::string::npos)
        << answer->errorDetails;
    EXPECT_EQ(Instance::Get(), &session);
    EXPECT_EQ(InForce(session, c.answer), before) << "the tree in force was replaced";

    // Into a battle from the hangar, where every ship flies.
    game.ToBattle();
    BattleWatch watch(game);
    ASSERT_TRUE(game.Until([&] { return watch.AllShipsIn(); }, kFrameLimit)) << "the battle never began";
    game.Until([&] { return watch.APilotFlew(); }, kBattleFrames);
    EXPECT_TRUE(watch.APilotFlew()) << "no AI pilot flew";
    EXPECT_EQ(Instance::Get(), &session) << "the game restarted in the battle";
    // Back to the hangar for the next push, as the server may send a player there.
    relay.Inject(ResUserRestartGame());
    ASSERT_TRUE(game.Until([&] { return Instance::Get() != &session; }, kFrameLimit));
  }
  EXPECT_FALSE(game.GetEngine().QuitRequested());
}

TEST(MissingRecords, AGameConfigurationWithoutOneOfItsRecordsIsRefusedAndTheGamePlaysOn) {
  EachIsRefusedAndTheGameFliesABattle({
      GameConfig("Settings", [](GameConfigClass& tree) { tree.Settings = Hole<SettingsClass>(); }),
      GameConfig("Team", [](GameConfigClass& tree) { tree.Team = Hole<TeamClass>(); }),
      GameConfig("PoolSetting", [](GameConfigClass& tree) { tree.PoolSetting = Hole<PoolManagerClass>(); }),
      GameConfig("Radar", [](GameConfigClass& tree) { tree.Radar = Hole<RadarClass>(); }),
      GameConfig("SpeedBoostConfig",
                 [](GameConfigClass& tree) { tree.SpeedBoostConfig = Hole<SpeedBoostClass>(); }),
  });
}

TEST(MissingRecords, AGameConfigurationWithoutAPilotsRecordOrAListEntryIsRefusedAndTheGamePlaysOn) {
  EachIsRefusedAndTheGameFliesABattle({
      GameConfig("AIConfig.PickTarget",
                 [](GameConfigClass& tree) { tree.AIConfig->PickTarget = Hole<PickTargetClass>(); }),
      GameConfig("AIConfig.Combat",
                 [](GameConfigClass& tree) { tree.AIConfig->Combat = Hole<CombatClass>(); }),
      GameConfig("SpaceshipsContainer[1]",
                 [](GameConfigClass& tree) { tree.SpaceshipsContainer[1] = Hole<SpaceshipClass>(); }),
      GameConfig("WeaponsContainer[0].Shot",
                 [](GameConfigClass& tree) { tree.WeaponsContainer[0]->Shot = Hole<ShotClass>(); }),
      GameConfig("ClassicBattle.RewardsPerRank[0]",
                 [](GameConfigClass& tree) { tree.ClassicBattle->RewardsPerRank[0] = Hole<Rewards>(); }),
  });
}

TEST(MissingRecords, AUserOrBattleConfigurationWithoutOneOfItsRecordsIsRefusedAndTheGamePlaysOn) {
  const auto battle = [](bool typed, bool user) {
    auto push = std::make_shared<ResUserSetBattleConfig>();
    push->battle = std::make_shared<BattleConfig>();
    push->battle->BattleType = typed ? std::make_shared<nimbrel::BattleType>() : Hole<nimbrel::BattleType>();
    push->battle->battleUsers = {user ? std::make_shared<BattleUser>() : Hole<BattleUser>()};
    return push;
  };
  EachIsRefusedAndTheGameFliesABattle({
      {"Collectors[0]",
       [](const GameInstance& session) {
         auto push = std::make_shared<ResUserSetUserConfig>();
         push->config = Copy(*session.UserConfig());
         push->config->Collectors[0] = Hole<CollectorClass>();
         return push;
       },
       MsgType::ReqUserSetUserConfigResult},
      {"BattleType", [battle](const GameInstance&) { return battle(false, true); },
       MsgType::ReqUserSetBattleConfigResult},
      {"battleUsers[0]", [battle](const GameInstance&) { return battle(true, false); },
       MsgType::ReqUserSetBattleConfigResult},
  });
}

}  // namespace
}  // namespace nimbrel
