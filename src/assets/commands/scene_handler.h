#pragma once

#include <memory>
#include <string>

#include "client/routing/message_handler.h"
#include "foundation/config/hangar_config.h"
#include "foundation/log/logger.h"
#include "platform/scene/task.h"

namespace nimbrel {

class GameInstance;

/// Carries out the server's scene and music commands: loads the scene it names (the hangar's day or
/// night version by the local hour), arms the pause watchdog and refreshes the collector reminders once
/// the hangar has loaded, flies the camera into the hangar, and hands music to the music player. It
/// answers none of them; the end of the fly-in is reported as a design event. A scene that the game
/// does not have is logged, and the current one stays.
class SceneHandler : public MessageHandler {
 public:
  static constexpr const char* kHangar = "Hangar";
  static constexpr const char* kBattle = "Battle";
  static constexpr const char* kBattleTutorial = "BattleTutorial";

  explicit SceneHandler(std::shared_ptr<GameConfigClass> config);

  void Handle(MessageResponse& res) override;
  void HandleResSceneLoad(MessageResponse& res);
  void HandleResSceneHangarStartCameraAnimation(MessageResponse& res);
  void HandleResScenePlayMusic(MessageResponse& res);
  void HandleResSceneShuffleMusic(MessageResponse& res);

  /// The scene to load for a request at a local time of day (seconds since midnight): "Hangar" is the
  /// day scene strictly between the two hours and the night scene otherwise; any other name stays.
  static std::string ChooseScene(const std::string& scene, const HangarSkyBoxClass& sky, int secondsOfDay);
  /// The hangar fly-in's eight starting points, by index.
  static Spherical StartPoint(const HangarEnteranceCameraClass& flight, int index);

  const std::string& ToLoadScene() const { return *toLoadScene; }

 private:
  static Task HangarStartCameraAnimation(std::shared_ptr<const std::string> toLoadScene,
                                         std::weak_ptr<GameInstance> session);

  Logger Log = Logger::Get("SceneHandler");
  /// Shared with the fly-ins, which stop once a battle has been asked for.
  std::shared_ptr<std::string> toLoadScene = std::make_shared<std::string>("Splash");
};

}  // namespace nimbrel
