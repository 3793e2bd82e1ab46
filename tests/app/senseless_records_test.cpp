// Records that are well formed but make no sense, sent by the server in any order and in any scene:
// unknown ids and names, indexes out of range, NaN and infinity, empty lists, absurd counts in a
// configuration. They come over the game's own connection, slipped in between the server's records.
// Each must end in a refusal or a restart; the game goes on and signs in again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/json/json_value.h"
#include "foundation/records/message_base.h"
#include "foundation/records/record_factory.h"
#include "relayed_game.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

constexpr uint32_t kSeed = 20261229;
constexpr int kRecordsPerScene = 200;
constexpr int kFramesPerRecord = 2;
constexpr int kFrameLimit = 60 * 600;  // ten minutes of game time to sign in again
constexpr int kTriesPerField = 3;
// What a failure shows of the records sent last.
constexpr size_t kShownRecords = 8;
constexpr size_t kShownLength = 300;
// More than the client could ever need, less than a record of absurd counts would take.
constexpr long kMemoryGrowthLimitMb = 1024;

/// Texts the server might send, sensible and senseless: the names of real scenes, bundles, assets and
/// panels beside unknown ones, empty text, a path that climbs out and a long text.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {"",
                                                 "Hangar",
                                                 "Battle",
                                                 "BattleTutorial",
                                                 "HangarEarth",
                                                 "Splash",
                                                 "Spaceships.prefab",
                                                 "Spaceship0.prefab",
                                                 "Skyboxes.mat",
                                                 "MSS_01_01",
                                                 "Shots.prefab",
                                                 "VoiceOver",
                                                 "MusicHangar1.mp3",
                                                 "PopUpMessagePanel",
                                                 "HangarSpaceship0",
                                                 "Interface002Hangar.prefab",
                                                 "Nowhere",
                                                 "NoSuchBundle.prefab",
                                                 "nosuch.",
                                                 ".prefab",
                                                 "../../../etc/passwd",
                                                 "نص",
                                                 "%s%n",
                                                 std::string(3000, 'x'),
                                                 "0",
                                                 "-1"};
  return texts;
}

/// A senseless value of the same JSON kind as `value`, recursing into objects and arrays.
class Scrambler {
 public:
  explicit Scrambler(uint32_t seed) : random(seed) {}

  std::string Value(const JsonValue& value, int depth) {
    if (value.IsObject()) return Object(value, depth);
    if (value.IsArray()) return Array(value, depth);
    if (value.IsText()) return Quote(Pick(Texts()));
    if (value.IsNumber()) return Number();
    if (value.IsNull()) return Choice(3) == 0 ? "{}" : "null";
    return Choice(2) ? "true" : "false";
  }
  std::string Object(const JsonValue& value, int depth) {
    std::string out = "{";
    for (size_t i = 0; i < value.Size(); ++i) {
      const std::string key = value.KeyAt(i);
      if (Choice(3) != 0) continue;  // most fields keep their default
      if (out.size() > 1) out += ",";
      out += Quote(key) + ":" + Value(value.Get(key), depth + 1);
    }
    return out + "}";
  }
  uint32_t Choice(uint32_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(random); }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    return from[Choice(static_cast<uint32_t>(from.size()))];
  }

 private:
  std::string Array(const JsonValue& value, int depth) {
    if (depth > 6 || Choice(3) == 0) return "[]";
    const std::string element = value.Size() > 0 ? Value(value.At(0), depth + 1) : Pick(kBareElements);
    std::string out = "[";
    const uint32_t count = 1 + Choice(value.Size() == 3 ? 3 : 5);
    for (uint32_t i = 0; i < count; ++i) out += (i ? "," : "") + element;
    return out + "]";
  }
  std::string Number() {
    // null reads as NaN; 1e39 is beyond a float and reads as infinity.
    static const std::vector<std::string> numbers = {
        "0",          "-1",          "1",    "3",     "255",  "65535", "32767", "-32768",
        "2147483647", "-2147483648", "1e39", "-1e39", "null", "0.5",   "1e-40", "100000"};
    return Pick(numbers);
  }
  static std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }

  const std::vector<std::string> kBareElements = {"{}", "\"Nowhere\"", "7", "-1"};
  std::mt19937 random;
};

/// The kinds the server sends, but the one that asks the game to quit when a test run is over.
std::vector<MsgType> ServerKinds() {
  std::vector<MsgType> kinds;
  for (int code = 0; code <= 176; ++code) {
    const auto kind = static_cast<MsgType>(code);
    if (kind == MsgType::ResTestRunCloseGame) continue;
    if (MsgTypeName(kind).starts_with("Res") && CreateRecord(kind)) kinds.push_back(kind);
  }
  return kinds;
}

/// A record of that kind with its defaults, then field by field a senseless value where the record
/// takes one; a nested record left missing is first made with its own defaults.
std::shared_ptr<MessageBase> SenselessRecord(MsgType kind, Scrambler& scrambler) {
  std::shared_ptr<MessageBase> record = CreateRecord(kind);
  for (int pass = 0; pass < 2; ++pass) {
    const JsonValue defaults = JsonValue::Parse(ToJsonText(*record));
    for (size_t i = 0; i < defaults.Size(); ++i) {
      const std::string key = defaults.KeyAt(i);
      if (key == "time" || scrambler.Choice(2) == 0) continue;
      for (int attempt = 0; attempt < kTriesPerField; ++attempt) {
        try {
          record->ReadJson(
              JsonValue::Parse("{\"" + key + "\":" + scrambler.Value(defaults.Get(key), 0) + "}"));
          break;
        } catch (const std::exception&) {
          // That value is not of the field's kind: the wire could not carry it either.
        }
      }
    }
  }
  return record;
}

std::string Joined(const std::deque<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

long ResidentMb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

TEST(SenselessRecords, EndInARefusalOrARestartAndTheGameGoesOn) {
  TempFolder folder;
  RelayedGame game(folder.path, {});
  Relay& relay = game.GetRelay();
  ASSERT_TRUE(game.Start());
  const auto inHangar = [&] { return game.InHangar(); };
  const auto inBattle = [&] { return game.GetScene().ActiveSceneName().starts_with("Battle"); };
  // The way back after a restart: to the hangar, and from there into a battle.
  const auto toHangar = [&] { return game.Until(inHangar, kFrameLimit); };
  const auto toBattle = [&] {
    if (!toHangar()) return false;
    game.ToBattle();
    return game.Until(inBattle, kFrameLimit);
  };
  ASSERT_TRUE(toHangar()) << "the game never reached the hangar";
  const long memoryBefore = ResidentMb();
  const std::vector<MsgType> kinds = ServerKinds();
  Scrambler scrambler(kSeed);
  std::map<std::string, int> landed;  // records sent in each scene
  int sent = 0;
  std::deque<std::string> recent;
  // Records go out until `count` of them have been sent in the scene `in` stands for; whatever
  // restarts the game, `back` leads it there again. The records sent on the way count elsewhere.
  const auto senseless = [&](int count, const std::function<bool()>& in, const std::function<bool()>& back) {
    for (int inScene = 0; inScene < count; ++sent) {
      if (!in()) {
        ASSERT_TRUE(back()) << "the game did not come back after record #" << sent << " of seed " << kSeed
                            << "; the last ones: " << Joined(recent);
        continue;
      }
      const MsgType kind = scrambler.Pick(kinds);
      SCOPED_TRACE(std::string(MsgTypeName(kind)) + " #" + std::to_string(sent) + " of seed " +
                   std::to_string(kSeed));
      try {
        const auto record = SenselessRecord(kind, scrambler);
        recent.push_back(record->ToString().substr(0, kShownLength));
        if (recent.size() > kShownRecords) recent.pop_front();
        relay.Inject(*record);
      } catch (const EncodeError&) {
        // Values the wire cannot carry never reach the game.
      }
      ++landed[game.GetScene().ActiveSceneName()];
      ++inScene;
      // The next record follows close behind, so that some arrive while the game restarts.
      game.Until([] { return false; }, kFramesPerRecord);
    }
  };
  senseless(kRecordsPerScene, inHangar, toHangar);
  senseless(kRecordsPerScene, inBattle, toBattle);
  // The game goes on where the last record left it: in the hangar, or flying in a battle (a pilot made
  // anew by a restart is in the lesson, which lasts until the pilot has done what it asks).
  EXPECT_TRUE(game.Until([&] { return inHangar() || (inBattle() && game.LocalShip()); }, kFrameLimit))
      << "the game went on neither in the hangar nor in a battle";
  EXPECT_FALSE(game.GetEngine().QuitRequested());
  EXPECT_LT(ResidentMb() - memoryBefore, kMemoryGrowthLimitMb);
  std::printf("%d connections\n", relay.Connections());
  for (const auto& [scene, count] : landed) std::printf("%d records sent in %s\n", count, scene.c_str());
}

}  // namespace
}  // namespace nimbrel
