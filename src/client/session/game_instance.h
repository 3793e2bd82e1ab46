#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/routing/message_local_router.h"
#include "client/routing/message_router.h"
#include "client/session/client_state.h"
#include "client/session/message_sender.h"
#include "client/session/session_client.h"
#include "client/session/session_configs.h"
#include "client/session/session_log_sink.h"
#include "client/sign_in/google_play_games_manager.h"
#include "client/watchdog/pause_detect.h"
#include "client/watchdog/ping.h"
#include "foundation/config/battle_config.h"
#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "platform/core/event.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"

namespace nimbrel {

class LoadingProgress;
class PerfCollector;
class SettingsManager;

/// One session of the game: everything that belongs to one connection to the server and is thrown away
/// whole by a restart. It holds the configuration the server pushes, the connection, the two routers
/// with their handlers, the watchdogs and the services of the screens, and it is the one way out to the
/// server: Send, SendUdp, DesignEvent, Confirm. Its change events tell the rest of the game that the
/// server replaced a configuration. Each time the game configuration arrives it fetches the bundle
/// manifest; when the server sends a recorded session it replays it, by time, through both routers.
///
/// The host owns the one current session; everyone else reaches it through Instance::Get for the moment
/// at hand, or holds a weak reference across frames. Main thread, except where said.
class GameInstance : public IMessageSender, public std::enable_shared_from_this<GameInstance> {
 public:
  /// The client's build, as the hello names it.
  static constexpr const char* kBuildNumber = "10621";
  /// The ping watchdog is looked at once every this many frames.
  static constexpr int64_t kPingCheckFrames = 15;
  /// How long quitting waits for the goodbye to leave.
  static constexpr std::chrono::milliseconds kQuitFlushLimit{500};

  GameInstance(std::shared_ptr<GameConfigClass> gameConfig, std::shared_ptr<UserConfigClass> userConfig);
  virtual ~GameInstance();
  GameInstance(const GameInstance&) = delete;
  GameInstance& operator=(const GameInstance&) = delete;

  Logger Log = Logger::Get("GameInstance");

  /// Once per session, at the first manifest.
  Event<> BundleManifestChanged;
  Event<> GameConfigChanged;
  Event<> UserConfigChanged;
  /// The battle's users or a score changed.
  Event<> BattleChanged;
  /// Each time the battle-ended flag is set, with its new value.
  Event<bool> BattleStatuschanged;

  const std::shared_ptr<SettingsManager>& Settings() const { return settings; }
  bool BundleManifestSet() const { return bundleManifestSet; }
  /// Any thread.
  std::shared_ptr<GameConfigClass> GameConfig() const { return configs->GetGameConfig(); }
  /// Any thread.
  std::shared_ptr<UserConfigClass> UserConfig() const { return configs->GetUserConfig(); }
  /// Null until the first battle configuration arrives.
  const std::shared_ptr<BattleConfig>& Battle() const { return battle; }
  SessionClient& Client() const { return *client; }
  const std::shared_ptr<LoadingProgress>& Loader() const { return loader; }
  /// Null unless the session was built with the games sign-in switched on (and not for a self-test).
  const std::shared_ptr<GooglePlayGamesManager>& GooglePlay() const { return googlePlay; }

  /// The records of a recorded session to replay, each one encoded record; nothing until a list
  /// arrives. A second list goes on from where the first had come to.
  const std::optional<std::vector<ByteArray>>& SessionMessages() const { return sessionMessages; }
  /// Also names the session being replayed: the id the recorded hello carries, or kReplayedSession.
  void SetSessionMessages(std::vector<ByteArray> records);
  /// The id of the recorded session being replayed; empty while none is. Ships made during a replay
  /// are steered by their recorded control records.
  const std::string& SessionId() const { return sessionId; }
  /// The name of a replayed session whose records carry no id of their own.
  static constexpr const char* kReplayedSession = "replay";
  /// Any thread.
  ClientStateEnum ClientState() const { return clientState.load(); }
  void SetClientState(ClientStateEnum state) { clientState = state; }
  bool IsBattleEnded() const { return isBattleEnded; }
  /// Raises BattleStatuschanged on every set, also when the value stays.
  void SetIsBattleEnded(bool value);
  /// The language the loading screen shows, from the preferences; Arabic when none is stored.
  int32_t GetLanguage() const;

  /// Starts the connection thread; returns at once.
  void Connect();
  /// Closes the connection; the disconnect callback runs before this returns.
  void Disconnect();
  /// The per-frame pump, with the engine's time.
  void UpdateTime(float t);

  /// The one way out to the server. Unless skipped, the local handlers see the record first, on the
  /// calling thread; sent from the main thread it gets the engine's time. Sent before the connection
  /// is made, it waits for it. Any thread.
  void Send(std::shared_ptr<MessageBase> message, ProtocolType protocol = ProtocolType::Tcp,
            bool skipLocalRouter = false) override;
  /// Any thread.
  void SendUdp(std::shared_ptr<MessageBase> message) { Send(std::move(message), ProtocolType::Udp, false); }
  virtual void Route(MessageResponse& r);
  virtual void LocalRoute(MessageLocalRequest& r);
  /// A user-interface action or notable game event, for analytics and the server. A value of 0 means
  /// none: the server gets the engine time in whole seconds instead.
  void DesignEvent(const std::string& eventName, int32_t value = 0);
  /// Opens the confirmation dialog; its OK sends the design event confirmType followed by data.
  void Confirm(const std::string& msg, const std::string& confirmType, const std::string& data);

  void UpdateGameConfigClass(std::shared_ptr<GameConfigClass> c);
  void UpdateUserConfigClass(std::shared_ptr<UserConfigClass> c);
  void UpdateBattleClass(std::shared_ptr<BattleConfig> b);
  void OnBattleChanged() { BattleChanged.Raise(); }

  /// What the host names as the current configuration and the log's server end.
  std::shared_ptr<const ConfigSession> ConfigSource() const { return configs; }
  std::shared_ptr<LogServerSink> LogSink() const { return logSink; }
  /// At quit: a brief chance for what has been queued to leave. Waits only while connected.
  void FlushBeforeQuit();

  std::unique_ptr<Ping> ping;
  /// Armed by the scene and battle commands.
  std::unique_ptr<PauseDetect> pauseDetect;
  std::shared_ptr<PerfCollector> perfCollector;
  /// The performance overlay, kept across scene loads; the next restart destroys it.
  Ref<SceneObject> perfCollectorObject;
  /// The current loading screen, kept across scene loads; the next restart destroys it.
  Ref<SceneObject> interface001Loading;
  /// Set by the tutorial; read by the hangar screens.
  bool UserInTutorial = false;

 private:
  void HandleOnConnect();
  void HandleOnMessage(const std::shared_ptr<MessageBase>& record);
  void HandleOnDisconnect();
  void CheckPing();
  void ProcessSessionMessages(float t);
  void StartManifestDownload();
  void ApplyBundleManifest(const std::string& manifest);
  void MakeLoadingScreen();
  static Task DownloadManifest(std::weak_ptr<GameInstance> session, std::string url);
  float Now() const;

  std::shared_ptr<SessionConfigs> configs;
  std::shared_ptr<BattleConfig> battle;
  std::unique_ptr<SessionClient> client;
  std::shared_ptr<SessionLogSink> logSink;
  std::unique_ptr<MessageRouter> messageRouter;
  std::unique_ptr<MessageLocalRouter> messageLocalRouter;
  std::shared_ptr<GooglePlayGamesManager> googlePlay;
  std::shared_ptr<LoadingProgress> loader;
  std::shared_ptr<SettingsManager> settings;
  std::thread commThread;
  std::atomic<ClientStateEnum> clientState = ClientStateEnum::Disconnected;
  bool bundleManifestSet = false;
  bool isBattleEnded = false;
  std::optional<std::vector<ByteArray>> sessionMessages;
  size_t sessionMessagesIndex = 0;
  std::string sessionId;
  float time = 0;
  Ref<SceneObject> confirmationMessage;
};

}  // namespace nimbrel
