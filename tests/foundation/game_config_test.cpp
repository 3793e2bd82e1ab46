// The built-in game configuration: its derived progression, its sharing of the template weapons, a
// tree received from the server, and where the configuration provider finds the current trees.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/config/game_config.h"
#include "foundation/config/game_config_dynamic.h"
#include "foundation/config/weapons.h"
#include "foundation/records/client_records.h"

namespace nimbrel {
namespace {

TEST(GameConfigDynamic, RoundsDownToTheTwoLeadingDigits) {
  const struct {
    // Two leading digits are kept and the rest become zeros, always downwards: 1960 gives 1900 and
    // 12345 gives 12000. Numbers below 100, negative ones included, give 0, and so does 10000000,
    // where the supported range has ended.
    int number, rounded;
  } cases[] = {
      {-5, 0},      {0, 0},       {99, 0},        {100, 100},         {999, 990},    {1440, 1400},
      {1960, 1900}, {1999, 1900}, {12345, 12000}, {9999999, 9900000}, {10000000, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameConfigDynamic::RoundToLastTwoWholeNumbers(c.number), c.rounded) << c.number;
}

TEST(GameConfigClass, BuiltInTreeDerivesTheSpaceshipProgression) {
  const struct {
    // Apart from the cost, the columns rise evenly: trophies by 160, preparation time by 120 and
    // energy by 2 per ship. Row 3 is thus 480, 180 + 3 * 120 = 540 and 2 + 3 * 2 = 8.
    int32_t cost, trophyLevel, preparationTime, energyConsumption;
  } expected[] = {
      {0, 0, 180, 2},       {160, 160, 300, 4},   {640, 320, 420, 6},   {1400, 480, 540, 8},
      {2500, 640, 660, 10}, {4000, 800, 780, 12}, {5700, 960, 900, 14}, {7800, 1120, 1020, 16},
  };
  const GameConfigClass config;
  // Asserted so that the loop cannot index past a shorter list.
  ASSERT_EQ(config.SpaceshipsContainer.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const SpaceshipClass& ship = *config.SpaceshipsContainer[i];
    EXPECT_EQ(ship.Cost, expected[i].cost) << i;
    EXPECT_EQ(ship.TrophyLevel, expected[i].trophyLevel) << i;
    EXPECT_EQ(ship.PreparationTime, expected[i].preparationTime) << i;
    EXPECT_EQ(ship.EnergyConsumption, expected[i].energyConsumption) << i;
  }
}

TEST(GameConfigClass, BuiltInTreeDerivesTheWeaponProgressionFromTheFirstWeapon) {
  const struct {
    // The range grows by 10 per weapon from the first one's 100. Trophies start at 0, jump to 240
    // and then rise by 160.
    int32_t cost, trophyLevel;
    float range;
  } expected[] = {
      {50, 0, 100},     {360, 240, 110},  {1000, 400, 120},  {1900, 560, 130},
      {3200, 720, 140}, {4800, 880, 150}, {6700, 1040, 160},
  };
  const GameConfigClass config;
  ASSERT_EQ(config.WeaponsContainer.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const WeaponClass& weapon = *config.WeaponsContainer[i];
    // The place in the list equals the weapon's enumeration value, which lets other code go from
    // one to the other.
    EXPECT_EQ(weapon.Name, static_cast<WeaponType>(i));
    EXPECT_EQ(weapon.Cost, expected[i].cost) << i;
    EXPECT_EQ(weapon.TrophyLevel, expected[i].trophyLevel) << i;
    EXPECT_EQ(weapon.Range, expected[i].range) << i;
  }
}

TEST(GameConfigClass, BuiltInTreeMakesTheCollectorsTakeHours) {
  const GameConfigClass config;
  EXPECT_EQ(config.Version, "0.1");
  EXPECT_EQ(config.CurrentBattle, BattleTypes::ClassicBattle);
  EXPECT_EQ(config.time, -1.0f);
  ASSERT_EQ(config.Collectors.size(), 2u);
  // Times are in seconds: 28800 is 8 hours and 10800 is 3 hours.
  EXPECT_EQ(config.Collectors[0]->CollectionTime, 28800);
  EXPECT_EQ(config.Collectors[1]->CollectionTime, 10800);
}

TEST(GameConfigClass, BuiltInTreesShareTheTemplateWeaponsButNothingElse) {
  const GameConfigClass first;
  const GameConfigClass second;
  const Weapons::Table& table = Weapons::Template();
  for (size_t i = 0; i < first.WeaponsContainer.size(); ++i) {
    // Pointers are compared: the tree holds the template's own weapons, so the derived costs and
    // ranges are written into the shared table.
    EXPECT_EQ(first.WeaponsContainer[i], table.at(static_cast<WeaponType>(i))) << i;
    EXPECT_EQ(second.WeaponsContainer[i], first.WeaponsContainer[i]) << i;
  }
  // The second tree derives its numbers over weapons the first has already changed. It must arrive
  // at the same cost again and not build on the earlier result.
  EXPECT_EQ(second.WeaponsContainer[6]->Cost, 6700);

  // Writes to a nested record and to a list entry of one tree; the other must still show its own
  // 400 and 160.
  second.BattleIntroEnvironmentSpherical->MinStart.r = 1;
  second.SpaceshipsContainer[1]->Cost = 1;
  EXPECT_EQ(first.BattleIntroEnvironmentSpherical->MinStart.r, 400);
  EXPECT_EQ(first.SpaceshipsContainer[1]->Cost, 160);
}

TEST(GameConfigClass, BuiltInTreesMissNoRecord) {
  // A pushed tree with a missing record is refused: the built-in ones, which a server sends back with
  // its own numbers, must hold every record.
  EXPECT_EQ(GameConfigClass().MissingRecord(), std::nullopt);
  EXPECT_EQ(UserConfigClass().MissingRecord(), std::nullopt);
}

// Restores the process-wide server settings that decoding a tree overwrites.
class ReceivedTree : public testing::Test {
 protected:
  // Runs even when an assertion ends the test early, so a changed period does not leak into later
  // tests.
  void TearDown() override { ServerConfigClass::WatchdogThreadSleepTime = kBuiltInWatchdog; }
  // Has to equal the period the process starts with, since it is written back as if it were that.
  static constexpr int32_t kBuiltInWatchdog = 300000;
};

TEST_F(ReceivedTree, KeepsOnlyWhatTheServerSent) {
  GameConfigClass sent;
  // Shorter than the built-in list of eight, to show that a received list replaces the built-in
  // one instead of being laid over it.
  sent.SpaceshipsContainer.resize(3);
  sent.SpaceshipsContainer[1] = std::make_shared<SpaceshipClass>();
  sent.SpaceshipsContainer[1]->Cost = 7;
  // A new weapon takes the place of the shared ones, so setting its range to 55 leaves the
  // template untouched.
  sent.WeaponsContainer = {std::make_shared<WeaponClass>()};
  sent.WeaponsContainer[0]->Range = 55;
  sent.Collectors[0] = std::make_shared<CollectorsClass>();
  sent.Collectors[0]->CollectionTime = 30;
  constexpr int32_t kServersWatchdog = 120000;
  // The period is a static value that is encoded as it stands at that moment, so it must be set
  // before the tree is turned into bytes.
  ServerConfigClass::WatchdogThreadSleepTime = kServersWatchdog;
  const ByteArray bytes = sent.Bytes();
  // Put back before decoding. Otherwise the last check would pass even if decoding never set the
  // period.
  ServerConfigClass::WatchdogThreadSleepTime = kBuiltInWatchdog;

  const auto received = std::dynamic_pointer_cast<GameConfigClass>(MessageBase::Read(bytes));
  ASSERT_TRUE(received);
  ASSERT_EQ(received->SpaceshipsContainer.size(), 3u);
  EXPECT_EQ(received->SpaceshipsContainer[1]->Cost, 7);
  ASSERT_EQ(received->WeaponsContainer.size(), 1u);
  EXPECT_EQ(received->WeaponsContainer[0]->Range, 55);
  // The decoder must create its own weapon here; filling in the template's would change it for
  // every holder, which the range of 100 below also guards.
  EXPECT_NE(received->WeaponsContainer[0], Weapons::Template().at(WeaponType::Vulcan));
  EXPECT_EQ(received->Collectors[0]->CollectionTime, 30);
  EXPECT_EQ(Weapons::Template().at(WeaponType::Vulcan)->Range, 100);
  // The last tree received sets the hangar's watchdog period for the rest of the process.
  EXPECT_EQ(ServerConfigClass::WatchdogThreadSleepTime, kServersWatchdog);
}

TEST_F(ReceivedTree, LeavesTheProcessWideValuesItAlreadyHasForOtherThreadsToRead) {
  // Encoded with the values the process has now, so decoding these bytes has nothing to change.
  const ByteArray bytes = GameConfigClass().Bytes();
  // The game reads the watchdog's period, and the local server in the same process encodes the
  // server settings, while the network thread decodes the next tree.
  std::atomic<bool> done = false;
  int64_t seen = 0;
  std::thread reader([&] {
    // The body runs before the flag is tested, so there is at least one read even if the decoding
    // finishes first, and the sum ends above 0.
    do {
      seen += ServerConfigClass::WatchdogThreadSleepTime;
      // Storing an equal string would still be a write that races with this read. Decoding must
      // therefore compare first and leave equal values alone.
      seen += static_cast<int64_t>(ServerConfigClass::GameConfigDir.size());
    } while (!done.load());
  });
  // Repeated to give the reads and the decoding a good chance to overlap.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(MessageBase::Read(bytes));
  done = true;
  reader.join();
  EXPECT_EQ(ServerConfigClass::WatchdogThreadSleepTime, kBuiltInWatchdog);
  EXPECT_EQ(ServerConfigClass::GameConfigDir, "./GameConfig");
  EXPECT_GT(seen, 0);
}

// A session as the host would make one current: its trees can be replaced while others read them.
class FakeSession : public ConfigSession {
 public:
  // Returns a shared pointer of its own, so a reader keeps its tree alive even if the session
  // replaces it meanwhile.
  std::shared_ptr<GameConfigClass> GetGameConfig() const override { return game.load(); }
  std::shared_ptr<UserConfigClass> GetUserConfig() const override { return user.load(); }

  // Atomic because one thread may store a new tree while another loads the old one.
  std::atomic<std::shared_ptr<GameConfigClass>> game = std::make_shared<GameConfigClass>();
  std::atomic<std::shared_ptr<UserConfigClass>> user = std::make_shared<UserConfigClass>();
};

class CurrentSession : public testing::Test {
 protected:
  // The current session is known to the whole process, so it is taken away again for the next
  // test.
  void TearDown() override { ConfigProvider::SetCurrentSession({}); }
};

TEST_F(CurrentSession, NoneAnswersWithTheSameBuiltInTrees) {
  const auto game = ConfigProvider::GetGameConfig();
  const auto user = ConfigProvider::GetUserConfig();
  ASSERT_TRUE(game && user);
  EXPECT_EQ(game->Version, "0.1");
  // The fallback tree is built once and kept: repeated calls must give the same object, not an
  // equal one.
  EXPECT_EQ(ConfigProvider::GetGameConfig(), game);
  EXPECT_EQ(ConfigProvider::GetUserConfig(), user);
}

TEST_F(CurrentSession, ItsTreesAnswerUntilItIsGone) {
  // Noted while no session is set, to recognise the same trees when the session has gone.
  const auto fallbackGame = ConfigProvider::GetGameConfig();
  const auto fallbackUser = ConfigProvider::GetUserConfig();
  auto session = std::make_shared<FakeSession>();
  ConfigProvider::SetCurrentSession(session);
  EXPECT_EQ(ConfigProvider::GetGameConfig(), session->game.load());
  EXPECT_EQ(ConfigProvider::GetUserConfig(), session->user.load());

  const auto pushed = std::make_shared<GameConfigClass>();
  session->game.store(pushed);
  // The provider asks the session on each call and keeps no copy, so a new tree counts from the
  // next call on.
  EXPECT_EQ(ConfigProvider::GetGameConfig(), pushed);

  // Drops the last owner without telling the provider. It must hold the session weakly, or it
  // would keep it alive and go on answering with its trees.
  session.reset();
  EXPECT_EQ(ConfigProvider::GetGameConfig(), fallbackGame);
  EXPECT_EQ(ConfigProvider::GetUserConfig(), fallbackUser);
}

TEST_F(CurrentSession, DecidesWhichMessagesAreSentGzipped) {
  const struct {
    bool withConnection;
    int32_t threshold;
    size_t nameLength;
    bool wrapped;
  } cases[] = {
      {true, 32, 8, false},    // 2 + 4 + 1 + 8 + 4 = 19 bytes plain
      {true, 19, 8, false},    // exactly the threshold stays plain
      {true, 18, 8, true},     // one byte more is wrapped
      {false, 0, 200, false},  // a tree without connection settings keeps the built-in threshold
  };
  auto session = std::make_shared<FakeSession>();
  ConfigProvider::SetCurrentSession(session);
  for (const auto& c : cases) {
    auto tree = std::make_shared<GameConfigClass>();
    if (c.withConnection) {
      tree->Connection->MinMessageSizeToGzip = c.threshold;
    } else {
      // The threshold column has no effect in this case. The name alone takes 200 bytes and the
      // message stays plain, so the built-in threshold is at least that high.
      tree->Connection = nullptr;
    }
    // Must come before the event is encoded, as that is when the threshold is read from the
    // current tree.
    session->game.store(tree);
    ReqDesignEvent event;
    event.name = std::string(c.nameLength, 'x');
    const ByteArray bytes = event.Bytes();
    ASSERT_GE(bytes.size(), 2u);
    // A message starts with its type in two bytes, low byte first, so a wrapped one shows the gzip
    // type followed by 0.
    EXPECT_EQ(bytes[0] == static_cast<uint8_t>(MsgType::GzipMessage) && bytes[1] == 0, c.wrapped)
        << c.threshold << " " << c.nameLength;
    // Reading unwraps by itself, so the receiver gets the same event whether or not it was zipped.
    const auto decoded = std::dynamic_pointer_cast<ReqDesignEvent>(MessageBase::Read(bytes));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, event.name);
  }
}

}  // namespace
}  // namespace nimbrel
