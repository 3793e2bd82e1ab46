#pragma once

#include <cfloat>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/battle_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/vector.h"
#include "platform/core/event.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {

class GameInstance;
class Player;
class PlayerView;
class Texture;
class View;

/// The script of a new user's first battle. It teaches two goals in turn: first capture beacons
/// (only the local ship's captures count, and only they are reported), then destroy enemies, who are
/// taken out at the start and brought back once the capture goal is met. Every death of a bound
/// ship, the local ship's own included, counts toward the second goal and brings the ship back at the
/// next spawn place, used round-robin when the arena has fewer than asked for. Instructions go to the
/// heads-up display; the last death opens a pop-up on the rewards, whose click ends the battle.
/// Main thread only.
class BattleTutorial : public std::enable_shared_from_this<BattleTutorial> {
 public:
  /// Where a panel is moved to hide it.
  static inline const glm::vec2 InvisiblePosition{FLT_MAX, FLT_MAX};
  static constexpr const char* kPopUpIconBundle = "Interface002Hangar.prefab";
  static constexpr const char* kPopUpIcon = "Support/HangarSprites/Trophy.png";
  /// Game time runs this fast while a pop-up is open.
  static constexpr float kPopUpTimeScale = 0.5f;

  explicit BattleTutorial(std::shared_ptr<TutorialClass> config);

  /// Takes the enemies out, gives the first instruction and finds the spawn places.
  void BattleStarted(const std::weak_ptr<GameInstance>& session);
  /// Follows the ship's hits and deaths.
  void PlayerBindings(const std::weak_ptr<GameInstance>& session, const std::shared_ptr<Player>& player);
  /// Follows the beacon view's captures.
  void BeaconBindings(const std::weak_ptr<GameInstance>& session, View& beacon);
  /// The lesson is over without its end: a pop-up still open gives back the clock and the carousels,
  /// and no later click ends anything.
  void Abandon();

  Logger Log = Logger::Get("BattleTutorial");
  std::shared_ptr<TutorialClass> config;
  /// Raised when the user closes the final pop-up.
  Event<> OnBattleTutorialEnd;
  int32_t currentBeaconsControlled = 0;
  int32_t currentEnemiesKilled = 0;
  std::vector<Ref<SceneObject>> SpawnPlaceHolders;

 private:
  void OnControlBeacon(const std::weak_ptr<GameInstance>& session, const std::string& userId,
                       uint16_t beaconId);
  void OnPlayerDied(const std::weak_ptr<GameInstance>& session, const std::string& targetId);
  void PopUp(const std::string& message, const Ref<RectTransform>& target,
             const std::function<void()>& action);
  void OpenPopUp(const std::shared_ptr<Texture>& icon, const std::string& message,
                 const Ref<RectTransform>& target, const std::function<void()>& action);
  void EndBattle(const std::weak_ptr<GameInstance>& session);
  void ShowText(const std::string& text, float seconds) const;
  /// The place of that index, round-robin over the places the arena has.
  Vector3 SpawnPlace(int32_t index);
  float ShowPointsDuration() const;

  /// A death after the last goal opens the pop-up again, and one click closes every pop-up open; the
  /// lesson still ends only once.
  bool ended = false;
  /// Pop-ups open and not yet clicked.
  int openPopUps = 0;
};

}  // namespace nimbrel
