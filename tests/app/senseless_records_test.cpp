// Records that are well formed but make no sense, sent by the server in any order and in any scene:
// unknown ids and names, indexes out of range, NaN and infinity, empty lists, absurd counts in a
// configuration. Each must end in a refusal or a restart; the game goes on and signs in again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/client_wiring.h"
#include "client/host/instance.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "foundation/json/json_value.h"
#include "foundation/records/message_base.h"
#include "foundation/records/record_factory.h"
#include "foundation/scene/registry.h"
#include "platform/core/clock.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/storage/built_in_resources.h"
#include "server/local_server.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

constexpr uint32_t kSeed = 20261229;
constexpr int kRecords = 600;
constexpr int kFramesPerRecord = 2;
constexpr int kFrameLimit = 60 * 600;  // ten minutes of game time to sign in again
constexpr int kTriesPerField = 3;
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

long ResidentMb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

class SenselessRecords : public ::testing::Test {
 protected:
  SenselessRecords() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    EngineOptions engineOptions;
    engineOptions.dataDirectory = folder / "game";
    engineOptions.window.headless = true;
    engineOptions.steppedClock = clock;
    engineOptions.registerComponents = &ClientWiring::RegisterComponents;
    engineOptions.boot = [this](Engine& engine) {
      server::LocalServer::Options serverOptions;
      serverOptions.dataDirectory = folder / "server";
      serverOptions.gameConfig = std::make_shared<GameConfigClass>();
      serverOptions.contentDirectory = BuiltInResources::Folder().parent_path() / "content";
      local = std::make_unique<server::LocalServer>(std::move(serverOptions));
      local->Start();
      Options options;
      options.headless = true;
      options.serverHost = "127.0.0.1";
      options.serverPort = local->Port();
      ClientWiring::Install(engine, options);
      ClientWiring::UseScenes(engine.GetScene());
      engine.GetScene().LoadScene(0);
    };
    engine = std::make_unique<Engine>(std::move(engineOptions));
  }
  ~SenselessRecords() override {
    engine.reset();
    local.reset();
  }

  /// Signed in, in a hangar scene, with the pilot's ship made.
  static bool InHangar() {
    const GameInstance* session = Instance::Get();
    return session && session->ClientState() == ClientStateEnum::SignedIn &&
           Scene::Current().ActiveSceneName().starts_with("Hangar") && Registry::HangarSpaceship();
  }
  /// The bundles come over HTTP on other threads, and the loading screen's patience is counted in game
  /// time: each frame leaves them a moment of the machine, so the game's clock keeps near the machine's.
  bool RunUntil(const std::function<bool()>& condition, int frames = kFrameLimit) {
    for (int frame = 0; frame < frames; ++frame) {
      if (condition()) return true;
      engine->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return condition();
  }
  /// Hands the record to the live session's router on the main thread, as a received record is.
  static void Route(const std::shared_ptr<MessageBase>& record) {
    GameInstance* session = Instance::Get();
    if (!session) return;
    MessageResponse response(*session, record);
    try {
      session->Route(response);
    } catch (const std::exception&) {
      // An exception ends the routing of that one record: that is a refusal.
    }
  }

  TempFolder folder;
  std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
  std::unique_ptr<server::LocalServer> local;
  std::unique_ptr<Engine> engine;
};

TEST_F(SenselessRecords, EndInARefusalOrARestartAndTheGameGoesOn) {
  ASSERT_TRUE(engine->Start());
  ASSERT_TRUE(RunUntil(InHangar)) << "the game never reached the hangar";
  const long memoryBefore = ResidentMb();
  const std::vector<MsgType> kinds = ServerKinds();
  Scrambler scrambler(kSeed);
  std::string visited;
  int sent = 0;
  const auto senseless = [&](int count) {
    for (int i = 0; i < count; ++i, ++sent) {
      const MsgType kind = scrambler.Pick(kinds);
      SCOPED_TRACE(std::string(MsgTypeName(kind)) + " #" + std::to_string(sent) + " of seed " +
                   std::to_string(kSeed));
      Route(SenselessRecord(kind, scrambler));
      for (int frame = 0; frame < kFramesPerRecord; ++frame) engine->Step();
      const std::string& scene = engine->GetScene().ActiveSceneName();
      if (!visited.ends_with(scene + " ")) visited += scene + " ";
    }
  };
  senseless(kRecords / 2);
  ASSERT_TRUE(RunUntil(InHangar)) << "the game did not come back to the hangar; scenes: " << visited;
  // The second half lands in a battle (a new pilot's first is the tutorial), which the player starts
  // from the hangar.
  Instance::Get()->DesignEvent("PointerClick_ToBattle");
  ASSERT_TRUE(RunUntil([this] { return engine->GetScene().ActiveSceneName().starts_with("Battle"); }))
      << "no battle began; scenes: " << visited;
  senseless(kRecords - kRecords / 2);
  EXPECT_TRUE(RunUntil(InHangar)) << "the game did not come back to the hangar; scenes: " << visited;
  EXPECT_FALSE(engine->QuitRequested());
  EXPECT_LT(ResidentMb() - memoryBefore, kMemoryGrowthLimitMb);
  std::printf("scenes: %s\n", visited.c_str());
}

}  // namespace
}  // namespace nimbrel
