#include "support/session_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/host/instance.h"
#include "client/session/custome_google_analytics_v3.h"
#include "client/sign_in/user_handler.h"
#include "foundation/scene/registry.h"
#include "platform/core/engine_log.h"
#include "platform/device/analytics.h"
#include "platform/device/local_games_service.h"
#include "platform/net/http_client.h"
#include "platform/scene/component_types.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secret_store.h"
#include "support/device_stand_ins.h"

namespace nimbrel::test {
namespace {

constexpr const char* kBootScene =
    R"({"name": "Boot", "objects": [{"name": "Instance", "components": [{"type": "Instance"}]}]})";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  // A file that cannot be opened yields an empty string, so a missing log reads as one without
  // lines.
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void Outbox::Handle(MessageLocalRequest& req) {
  std::lock_guard guard(lock);
  records.push_back(req.Message);
}

std::vector<std::shared_ptr<MessageBase>> Outbox::Records() const {
  // The list is copied under the lock, so a caller can walk it while other threads still append.
  // The records themselves stay shared.
  std::lock_guard guard(lock);
  return records;
}

std::vector<std::shared_ptr<MessageBase>> Outbox::RecordsOf(MsgType kind) const {
  std::vector<std::shared_ptr<MessageBase>> found;
  // Records takes the lock itself; holding it here as well would lock a non-recursive mutex twice.
  for (const auto& record : Records())
    if (record->msgType == kind) found.push_back(record);
  return found;
}

SessionTest::SessionTest(bool serverListening) : server(serverListening) {
  EngineLog::OpenFile((folder / "engine.log").string());
  MakeServices();
  const uint16_t port = server.Port();
  // The port is captured by value, so the hook does not reach back into the fixture.
  hooks.applyDeploymentSettings = [port](GameConfigClass& config) {
    config.Connection->Host = "127.0.0.1";
    config.Connection->TcpPort = port;
    config.Connection->UdpPort = port;
  };
  ComponentTypes::Register<Instance>();
  ComponentTypes::Register<Custome_GoogleAnalyticsV3>();
}

SessionTest::~SessionTest() {
  // The scene goes first, while the routes, hooks and services it may use are still set. After
  // TearDown has run this does nothing more.
  EndRun();
  Registry::Clear();
  MessageRouter::SetRouteTable({});
  MessageLocalRouter::SetRouteTable({});
  ClientHooks::Set({});
  ClientServices::Set({});
  EngineLog::CloseFile();
}

void SessionTest::MakeServices() {
  const Sealer sealer = Sealer::ForDevice(folder / "device.key", folder / "no-machine-id");
  // Lets go of the previous services before new ones open the same files.
  services = {};
  services.preferences = std::make_shared<Preferences>(folder / "preferences.json");
  services.secrets = std::make_shared<SecretStore>(folder / "secrets.json", sealer);
  services.games = std::make_shared<LocalGamesService>(folder / "games", sealer);
  // The clock is fixed at zero, so the analytics file does not depend on when the test runs.
  services.analytics = std::make_shared<FileAnalytics>(folder / "analytics.jsonl", [] { return int64_t{0}; });
  services.advertisingId = AnsweringAdvertisingId();
  services.http = std::make_shared<HttpClient>();
  services.readDevice = [] {
    DeviceFacts facts;
    facts.deviceModel = "Test bench";
    facts.screenWidth = 1080;
    facts.screenHeight = 1920;
    facts.screenDpi = 420;
    return facts;
  };
}

void SessionTest::Boot() {
  ClientServices::Set(services);
  ClientHooks::Set(hooks);
  // The route tables capture copies of the handler lists; a handler added after Boot takes part
  // from the next Boot on.
  auto extra = extraHandlers;
  MessageRouter::SetRouteTable([extra](MessageRouter& router) {
    router.AddRoute(
        std::vector<MsgType>{MsgType::ResUserRegister, MsgType::ResUserSignIn, MsgType::ResUserStartSignIn,
                             MsgType::ResUserWatchdog, MsgType::ResUserSetGameConfig,
                             MsgType::ResUserSetUserConfig, MsgType::ResUserSetBattleConfig,
                             MsgType::ResUserSetUsernameStart, MsgType::ResUserSetUsernameResult,
                             MsgType::ResUserSessionDetails, MsgType::ResUserRestartGame, MsgType::ResPing,
                             MsgType::ResUserTakeScreenShot},
        std::make_shared<UserHandler>(router.Config()));
    for (const auto& handler : extra) router.AddRoute(std::nullopt, handler);
  });
  auto caught = outbox;
  auto local = extraLocalHandlers;
  MessageLocalRouter::SetRouteTable([caught, local](MessageLocalRouter& router) {
    for (const auto& handler : local) router.AddRoute(std::vector<MsgType>{MsgType::ReqDesignEvent}, handler);
    router.AddRoute(std::vector<MsgType>{MsgType::ReqAll}, caught);
  });
  scene = std::make_unique<Scene>(time);
  scene->SetSceneSource({"Boot"}, [](const std::string& name) -> std::optional<SceneData> {
    if (name == "Boot") return SceneData::Parse(kBootScene, "the first scene");
    return std::nullopt;
  });
  scene->LoadScene(0);
  Frame();
}

void SessionTest::EndRun() {
  scene.reset();
}

void SessionTest::Frame(double seconds) {
  // Time moves before the scene runs, so the frame sees the new time. HTTP is polled last, and
  // what that delivers meets the scene in its next frame.
  time->Advance(seconds);
  scene->Frame();
  if (services.http) services.http->Poll();
}

bool SessionTest::RunUntil(const std::function<bool()>& condition) {
  // The deadline is real time, while each turn adds 1/60 s of game time and sleeps at least 1 ms,
  // so the game runs up to about sixteen times faster than the wall clock. A condition that
  // already holds costs no frame.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool SessionTest::SignedIn() const {
  return Instance::Get() && Instance::Get()->ClientState() == ClientStateEnum::SignedIn;
}

GameInstance& SessionTest::Session() const {
  GameInstance* session = Instance::Get();
  if (!session) throw std::logic_error("no session is running");
  return *session;
}

std::string SessionTest::LogText() const {
  return ReadFile(folder / "engine.log");
}

size_t SessionTest::LogCount(std::string_view text) const {
  const std::string log = LogText();
  size_t count = 0;
  // Matches do not overlap: "aa" is counted twice in "aaaa". The text must not be empty, because
  // the search moves on by its length.
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

std::string SessionTest::AllFilesText() const {
  std::string all;
  // Directory order is unspecified, so the joined text suits searching, not comparing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
    if (entry.is_regular_file()) all += ReadFile(entry.path());
  return all;
}

}  // namespace nimbrel::test
