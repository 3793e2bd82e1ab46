#pragma once

#include <cfloat>
#include <memory>

#include "battle/tutorial/battle_tutorial.h"
#include "client/routing/message_handler.h"
#include "foundation/log/logger.h"
#include "foundation/records/server_records.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"

namespace nimbrel {

class GameInstance;

/// Teaches a new user. A hint from the server points the bubble at one button, lifts the button above
/// the rest of the screen and makes it pulse, until the user's next click on it. The server's
/// `ResTutorialBattleStart` makes the next battle the scripted lesson: until it ends, this handler,
/// which sees the records first, makes the ships, the beacons and the start itself, in the lesson's
/// way, and keeps them and the voice-overs from the later handlers. Main thread only.
class TutorialHandler : public MessageHandler {
 public:
  explicit TutorialHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {}
  ~TutorialHandler() override { *alive = false; }
  TutorialHandler(const TutorialHandler&) = delete;
  TutorialHandler& operator=(const TutorialHandler&) = delete;

  void Handle(MessageResponse& res) override;
  /// The lesson's final pop-up was closed: battles are ordinary again.
  void OnBattleEnd();

  Logger Log = Logger::Get("TutorialHandler");
  std::shared_ptr<nimbrel::BattleTutorial> BattleTutorial;
  bool BattleTutorialStarted = false;
  /// The lesson's own join has come; a join after it is another battle.
  bool lessonJoined = false;
  static inline const glm::vec2 InvisiblePosition{FLT_MAX, FLT_MAX};

 private:
  void ShowButtonHint(GameInstance& session, const ResTutorialStart& hint);
  void HighlightButton(SceneObject& button);
  void StartBattleTutorial();
  void JoinStarted();
  void AddPlayer(GameInstance& session, const ResBattleAddPlayer& message);
  void AddBeacon(GameInstance& session, const ResBattleAddBeacon& message);
  void StartBattle(GameInstance& session);
  void RunBattle(GameInstance& session);
  /// Redraws the button once its own click has been handled.
  static Task RestoreButton(Ref<SceneObject> button);

  /// Cleared when the handler goes with its session, so that a load that comes later finds nobody.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace nimbrel
