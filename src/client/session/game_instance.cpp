/*
 * Builds a session's parts from its configuration, joins them with callbacks and takes them down
 * in a fixed order. Records from the server enter through the client's message callback and go to
 * the message router; a replay feeds the same router from UpdateTime. Records going out pass the
 * local router, then the client, or wait on its connect event. A lost connection, or a ping that
 * reports one, can ask the host for a restart. Work that finishes later, such as the hello or the
 * manifest download, holds the session weakly and does nothing once it is gone.
 */
#include "client/session/game_instance.h"

#include <exception>

#include "client/device/user_system_info_source.h"
#include "client/host/client_hooks.h"
#include "client/host/client_services.h"
#include "client/host/instance.h"
#include "client/session/custome_google_analytics_v3.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "platform/net/http_client.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"
#include "platform/scene/task.h"
#include "platform/storage/preferences.h"

namespace nimbrel {
namespace {

constexpr const char* kLoadingScreenTemplate = "Interface001Loading/Interface001Loading";
constexpr const char* kConfirmationPanel = "ConfirmationMessagePanel";
constexpr const char* kConfirmationObject = "ConfirmationMessage";
constexpr const char* kLanguageKey = "Language";
constexpr int32_t kDefaultLanguage = 1;  // Arabic
/// A download error text this short is no error.
constexpr size_t kLongestNonError = 1;

}  // namespace

GameInstance::GameInstance(std::shared_ptr<GameConfigClass> gameConfig,
                           std::shared_ptr<UserConfigClass> userConfig)
    : configs(std::make_shared<SessionConfigs>(std::move(gameConfig), std::move(userConfig))) {
  const auto hooks = ClientHooks::Current();
  const auto services = ClientServices::Current();
  const auto config = GameConfig();
  // A configuration without a connection part gets the ConnectionClass defaults, so the host, the
  // self-test flag and the client's settings below need no null checks.
  const auto connection = config->Connection ? config->Connection : std::make_shared<ConnectionClass>();

  ping = std::make_unique<Ping>(connection->Host, config->Ping,
                                [this](std::shared_ptr<MessageBase> record) { SendUdp(std::move(record)); });
  pauseDetect = std::make_unique<PauseDetect>(config->PauseDetect);
  if (config->PerfCollector && config->PerfCollector->Enabled && hooks->makePerfCollector) {
    ClientHooks::PerfParts parts = hooks->makePerfCollector(*this);
    perfCollector = std::move(parts.collector);
    perfCollectorObject = parts.overlay;
  }
  bundleManifestSet = false;
  // A self-test wants a steady sixty frames a second and a screen that never sleeps, which the engine
  // gives every run; it never signs in to the games service.
  if (!connection->SelfTest && config->GooglePlayGames && config->GooglePlayGames->EnableGoogleLogin) {
    googlePlay = std::make_shared<GooglePlayGamesManager>(services->games);
  }
  if (hooks->makeLoader) loader = hooks->makeLoader();
  Registry::CreateDefaultCamera();
  // This listener and the client callbacks below capture the bare session: it owns both the events
  // and the client, and the destructor joins the connection thread before either goes.
  GameConfigChanged.Add([this] { StartManifestDownload(); });
  if (hooks->makeSettings) {
    settings = hooks->makeSettings(*this);
    if (settings && hooks->settingsConfigChanged) {
      UserConfigChanged.Add([this, change = hooks->settingsConfigChanged] { change(*this); });
    }
  }
  client = std::make_unique<SessionClient>(*connection);
  logSink = std::make_shared<SessionLogSink>(*client);
  messageRouter = std::make_unique<MessageRouter>(config);
  messageLocalRouter = std::make_unique<MessageLocalRouter>();
  UserInTutorial = false;
  client->OnConnect.Add([this](const std::shared_ptr<TcpConnection>&) { HandleOnConnect(); });
  client->OnMessage.Add([this](const std::shared_ptr<TcpConnection>&,
                               const std::shared_ptr<MessageBase>& record) { HandleOnMessage(record); });
  client->OnDisconnect.Add([this](const std::shared_ptr<TcpConnection>&) { HandleOnDisconnect(); });
  clientState = ClientStateEnum::Disconnected;
  if (hooks->initTranslations) hooks->initTranslations();
}

GameInstance::~GameInstance() {
  // No line of the log reaches the client from here on, and a session that is being dropped asks for
  // no restart when its connection closes.
  logSink->Close();
  client->OnDisconnect.Clear();
  // Closing comes before the join, and the join before the client is destroyed, because the
  // connection thread works on a bare pointer to that client. The thread is joinable only if
  // Connect was called.
  client->Disconnect();
  if (commThread.joinable()) commThread.join();
  // The ping threads send through this session's client, so they go first.
  ping.reset();
  client.reset();
}

// The connection.

void GameInstance::Connect() {
  // Callable once per session: assigning over a std::thread that is still joinable ends the
  // process.
  SessionClient* connecting = client.get();
  commThread = std::thread([connecting] { connecting->Connect(); });
}

void GameInstance::Disconnect() {
  client->Disconnect();
}

void GameInstance::HandleOnConnect() {
  clientState = ClientStateEnum::Connected;
  // The system information may arrive after a restart, so the callback holds the session weakly
  // and sends no hello for one that is gone.
  std::weak_ptr<GameInstance> weak = weak_from_this();
  UserSystemInfoSource::GetUserSystemInfo([weak](const std::shared_ptr<UserSystemInfo>& info) {
    const auto session = weak.lock();
    if (!session) return;
    auto hello = std::make_shared<ReqHello>();
    hello->buildNumber = kBuildNumber;
    hello->systemInfo = info;
    session->Send(hello);
  });
}

void GameInstance::HandleOnMessage(const std::shared_ptr<MessageBase>& record) {
  if (!record) return;
  MessageResponse response(*this, record);
  Route(response);
}

void GameInstance::HandleOnDisconnect() {
  clientState = ClientStateEnum::Disconnected;
  Log.d("Disconnected from server...");
  if (Instance::GetInstance()) Instance::RestartGame();
}

void GameInstance::FlushBeforeQuit() {
  if (client->Connected()) client->FlushBeforeQuit(kQuitFlushLimit);
}

// Each frame.

void GameInstance::UpdateTime(float t) {
  time = t;
  client->UpdateTime(t);
  pauseDetect->UpdateTime(t);
  const auto config = GameConfig();
  // Read anew each frame, so a later push can pause the collector; a push that switches it on has
  // no effect in a session built without one.
  if (config->PerfCollector && config->PerfCollector->Enabled && perfCollector) {
    const auto hooks = ClientHooks::Current();
    if (hooks->stepPerfCollector) hooks->stepPerfCollector(*this, t);
  }
  // A list once set is never cleared here, so a replaying session stays on this branch after its
  // last record and its ping is not checked. Otherwise the check falls on frames 0, 15, 30 and so
  // on, while connected.
  if (sessionMessages) {
    ProcessSessionMessages(t);
  } else if (client->Connected() && GameTime::FrameCount() % kPingCheckFrames == 0) {
    CheckPing();
  }
  const auto hooks = ClientHooks::Current();
  if (hooks->stepShotViews) hooks->stepShotViews(t);
}

void GameInstance::CheckPing() {
  if (ping->IsDisconnected()) {
    Log.w("ping.IsDisconnected is true");
    const auto config = GameConfig();
    // With no ping configuration a lost ping is only logged; a restart needs that part to be
    // present with WarnModeOnly off.
    const bool warnOnly = !config->Ping || config->Ping->WarnModeOnly;
    if (!warnOnly) Instance::RestartGame();
  }
  ping->UpdateTime(client->LastReadTime());
}

void GameInstance::SetSessionMessages(std::vector<ByteArray> records) {
  for (const ByteArray& encoded : records) {
    // The first id found wins, and a second list keeps the id of the first. When no record carries
    // an id the loop runs to the end and the fallback name below is used, so SessionId is not
    // empty during a replay.
    if (!sessionId.empty()) break;
    std::shared_ptr<MessageBase> record;
    try {
      record = MessageBase::Read(encoded);
    } catch (const std::exception&) {
      continue;  // reported when the replay reaches it
    }
    if (const auto* hello = dynamic_cast<const ResHello*>(record.get())) sessionId = hello->SessionId;
    if (const auto* start = dynamic_cast<const ResUserStartSignIn*>(record.get()))
      sessionId = start->SessionId;
  }
  if (sessionId.empty()) sessionId = kReplayedSession;
  sessionMessages = std::move(records);
}

void GameInstance::ProcessSessionMessages(float t) {
  const std::vector<ByteArray>& records = *sessionMessages;
  while (sessionMessagesIndex < records.size()) {
    std::shared_ptr<MessageBase> record;
    try {
      record = MessageBase::Read(records[sessionMessagesIndex]);
    } catch (const std::exception& error) {
      Log.w("A recorded record does not decode and is skipped: ", error.what());
    }
    if (!record) {
      ++sessionMessagesIndex;
      continue;
    }
    // Records play in list order against the engine time. With times 1.0, 2.5, 2.5 and 4.0 and t
    // at 3.0, the first three are routed and the fourth waits for a later frame. A waiting record
    // also holds back whatever follows it, even if that is stamped earlier.
    if (record->time > t) return;
    // Moved on before routing, so a record whose handling fails is not replayed again every frame.
    ++sessionMessagesIndex;
    MessageLocalRequest local(*this, record);
    LocalRoute(local);
    MessageResponse response(*this, record);
    Route(response);
  }
}

// Sending and routing.

float GameInstance::Now() const {
  // While there is no scene, the time of the last UpdateTime stands in for the engine clock.
  return Scene::HasCurrent() ? GameTime::Now() : time;
}

void GameInstance::Send(std::shared_ptr<MessageBase> message, ProtocolType protocol, bool skipLocalRouter) {
  if (!message) return;
  if (!skipLocalRouter) {
    MessageLocalRequest request(*this, message);
    LocalRoute(request);
  }
  // Stamped after the local handlers ran, so they see the time the record came with. A record sent
  // from another thread is not stamped here.
  if (Instance::OnMainThread()) message->time = Now();
  if (client->Connected()) {
    client->Send(*message, true, protocol);
    return;
  }
  // Waits for the connection, behind whatever waited before it; it passes the local handlers again then.
  client->OnConnect.Add(
      [this, message, protocol](const std::shared_ptr<TcpConnection>&) { Send(message, protocol, false); });
}

void GameInstance::Route(MessageResponse& r) {
  messageRouter->Route(r);
}

void GameInstance::LocalRoute(MessageLocalRequest& r) {
  messageLocalRouter->Route(r);
}

void GameInstance::DesignEvent(const std::string& eventName, int32_t value) {
  const auto config = GameConfig();
  if (config->Analytics && config->Analytics->Enabled) {
    const Instance* host = Instance::GetInstance();
    if (host && host->Analytics) {
      if (auto* tracker = host->Analytics->GetComponent<Custome_GoogleAnalyticsV3>())
        tracker->LogEvent("DesignEvent", "Called", eventName, value);
    }
  }
  auto event = std::make_shared<ReqDesignEvent>();
  event->name = eventName;
  // With time at 73.9, a value of 0 goes to the server as 73 and a value of 5 as 5. The tracker
  // above gets the 0 itself.
  event->value = value != 0 ? value : static_cast<int32_t>(time);
  Send(event);
}

void GameInstance::Confirm(const std::string& msg, const std::string& confirmType, const std::string& data) {
  const auto hooks = ClientHooks::Current();
  if (hooks->showPanel) hooks->showPanel(kConfirmationPanel);
  if (!confirmationMessage) confirmationMessage = Registry::GetStaticGameObject(kConfirmationObject);
  std::weak_ptr<GameInstance> weak = weak_from_this();
  // Joined now and copied into the callback, since the dialog is answered later: type Buy with
  // data 42 sends the event Buy42. Its value of 0 makes DesignEvent send the engine time of the
  // answer.
  const std::string confirmed = confirmType + data;
  const bool shown = confirmationMessage && hooks->setConfirmDialog &&
                     hooks->setConfirmDialog(*confirmationMessage, msg, [weak, confirmed] {
                       if (const auto session = weak.lock()) session->DesignEvent(confirmed, 0);
                     });
  if (!shown) Log.w("Can't find confirmationMessage UI");
}

// Configuration.

void GameInstance::UpdateGameConfigClass(std::shared_ptr<GameConfigClass> c) {
  // Stored before the event is raised, so that listeners, the manifest download among them, read
  // the new configuration.
  configs->SetGameConfig(std::move(c));
  GameConfigChanged.Raise();
}

void GameInstance::UpdateUserConfigClass(std::shared_ptr<UserConfigClass> c) {
  configs->SetUserConfig(std::move(c));
  UserConfigChanged.Raise();
}

void GameInstance::UpdateBattleClass(std::shared_ptr<BattleConfig> b) {
  battle = std::move(b);
  BattleChanged.Raise();
}

void GameInstance::SetIsBattleEnded(bool value) {
  isBattleEnded = value;
  BattleStatuschanged.Raise(value);
}

int32_t GameInstance::GetLanguage() const {
  const auto services = ClientServices::Current();
  return services->preferences ? services->preferences->GetInt(kLanguageKey, kDefaultLanguage)
                               : kDefaultLanguage;
}

// The bundle manifest, fetched at every push of the game configuration.

void GameInstance::StartManifestDownload() {
  Instance* host = Instance::GetInstance();
  if (!host) return;
  const auto config = GameConfig();
  const std::string url = config->Connection ? config->Connection->AssetsManifestUrl : std::string();
  // The task gets the address by value and the session weakly, so a slow download does not keep a
  // replaced session alive.
  host->StartTask(DownloadManifest(weak_from_this(), url));
}

void GameInstance::ApplyBundleManifest(const std::string& manifest) {
  const auto hooks = ClientHooks::Current();
  if (hooks->updateBundleManifest) hooks->updateBundleManifest(manifest);
  // The flag is set before the event, so a listener that asks BundleManifestSet gets true. Later
  // manifests still reach the hook and remake the loading screen, but raise nothing.
  const bool first = !bundleManifestSet;
  bundleManifestSet = true;
  if (first) {
    BundleManifestChanged.Raise();
    Log.d("The first call to BundleManifestChanged has run. You should see this messahe once!");
  }
  MakeLoadingScreen();
}

void GameInstance::MakeLoadingScreen() {
  const auto hooks = ClientHooks::Current();
  if (!hooks->instantiateBuiltIn) return;
  SceneObject* screen = hooks->instantiateBuiltIn(kLoadingScreenTemplate);
  if (!screen) {
    Log.w("There is no loading screen template ", kLoadingScreenTemplate);
    return;
  }
  screen->KeepAcrossLoads();
  // The old screen and its shown state are taken before the member is overwritten and the object
  // destroyed. When the template is missing, the return above leaves the old screen in place.
  const Ref<SceneObject> previous = interface001Loading;
  const bool previousShown = previous && previous->IsActiveSelf();
  interface001Loading = screen;
  if (hooks->bindLoadingScreen) hooks->bindLoadingScreen(*this, *screen);
  if (!previous) return;
  // The screen it replaces goes, and what it showed the new one shows: left alone, a shown old screen
  // would cover the game with nothing left to hide it.
  previous->GetScene().Destroy(*previous);
  if (previousShown) screen->SetActive(true);
}

Task GameInstance::DownloadManifest(std::weak_ptr<GameInstance> session, std::string url) {
  static Logger log = Logger::Get("GameInstance");
  log.d("Caching Bundle Manifest file from : ", url);
  const auto services = ClientServices::Current();
  if (!services->http) {
    log.w("Error downloading bundles manifest: ", "there is no downloader");
    co_return;
  }
  const std::shared_ptr<HttpRequest> request = services->http->Get(url);
  while (!request->IsDone()) {
    NextFrame frame;
    co_await frame;
  }
  // An error text of 0 or 1 characters goes on to the manifest; 2 or more end the task with no
  // retry, until the next push of the configuration starts a new download.
  if (request->Error().size() > kLongestNonError) {
    log.w("Error downloading bundles manifest: ", request->Error());
    co_return;
  }
  const auto alive = session.lock();
  if (alive) alive->ApplyBundleManifest(request->BodyText());
}

}  // namespace nimbrel
