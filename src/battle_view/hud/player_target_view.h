#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/config/presentation_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/view.h"

namespace nimbrel {

class Beacon;
class CameraComponent;
class Player;
class PlayerControlBoardView;
class RectTransform;
class UiImage;

/// The two off-screen arrows of a ship's tracker, moved onto the heads-up display, and which of them
/// shows. Elements are shown and hidden by moving them, never by switching them off.
class PlayerIndicatorHelper {
 public:
  static constexpr glm::vec3 InvisiblePosition{9999, 9999, 9999};
  static constexpr glm::vec3 VisiblePosition{0, 0, 0};

  explicit PlayerIndicatorHelper(SceneObject& tracker);

  RectTransform* GetActiveIndictor(bool isEnemy, RectTransform* friendIndicator,
                                   RectTransform* enemyIndicator);
  void DisableIndicator(RectTransform* friendIndicator, RectTransform* enemyIndicator);
  RectTransform* EnemyIndicator() const { return enemy.Get(); }
  RectTransform* FriendIndicator() const { return friendly.Get(); }

  /// The screen centre in whole pixels, round which the arrows stand.
  glm::vec2 circleCenter{0};

 private:
  Ref<RectTransform> enemy;
  Ref<RectTransform> friendly;
};

/// Shows where one ship is from the point of view of the ship on screen: a marker with a health bar
/// at its screen point while it is in view, in the enemy or friend style; an arrow on a circle round
/// the screen centre pointing toward it while it is off screen or behind; nothing beyond the visible
/// distance, behind an obstacle when so configured, while dead, or for the ship on screen itself.
/// Main thread only.
class PlayerTargetView : public View {
 public:
  static constexpr glm::vec3 InvisiblePosition{9999, 9999, 9999};
  static constexpr glm::vec3 VisiblePosition{0, 0, 0};

  using View::Init;
  void Init(std::shared_ptr<Player> tracked);
  /// The factory makes trackers by class name and hands them their ship as a model.
  void Init(std::shared_ptr<nimbrel::Model> model) override;
  void UpdateTime(float time) override;

  NIMBREL_COMPONENT(PlayerTargetView, View)

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void UpdateTracker(CameraComponent& camera);
  void HideAll();
  void HideEverything();

  Logger Log{"PlayerTargetView"};
  std::shared_ptr<RadarClass> radarConfig;
  std::shared_ptr<Player> player;
  std::shared_ptr<Player> activePlayer;
  Ref<View> currentPlayer;
  Ref<PlayerControlBoardView> controlBoardView;
  bool isEnemy = false;
  Ref<RectTransform> trackerEnemy;
  Ref<RectTransform> trackerFriend;
  Ref<RectTransform> activeTracker;
  Ref<UiImage> heathBarEnemy;
  Ref<UiImage> heathBarFriend;
  Ref<UiImage> activeHealthBar;
  std::unique_ptr<PlayerIndicatorHelper> PlayerIndicator;
  Ref<RectTransform> enemyIndicator;
  Ref<RectTransform> friendIndicator;
  Ref<RectTransform> activeIndictor;
  Ref<RectTransform> rectTransform;
  bool isIndicatorEnabled = false;
};

/// Marks one beacon on the heads-up display, slightly above it, in the enemy, friend or neutral style
/// as seen from the ship on screen; hidden beyond the visible distance, behind the viewer or, when so
/// configured, behind an obstacle. It removes itself once its beacon is gone. Main thread only.
class BeaconTargetView : public View {
 public:
  static constexpr glm::vec3 InvisiblePosition{9999, 9999, 9999};
  static constexpr glm::vec3 VisiblePosition{0, 0, 0};

  using View::Init;
  void Init(std::shared_ptr<Beacon> tracked, SceneObject& trackedObjectTransform);
  void UpdateTime(float time) override;

  NIMBREL_COMPONENT(BeaconTargetView, View)

 protected:
  void OnUpdate() override;

 private:
  void UpdateTracker(CameraComponent& camera);

  Logger Log{"BeaconTargetView"};
  std::shared_ptr<Beacon> beacon;
  std::shared_ptr<Player> activePlayer;
  Ref<View> currentPlayer;
  Ref<PlayerControlBoardView> controlBoardView;
  bool isEnemy = false;
  Ref<RectTransform> trackerEnemy;
  Ref<RectTransform> trackerFriend;
  Ref<RectTransform> trackerNon;
  Ref<RectTransform> activeTracker;
  Ref<SceneObject> trackedObjectTransform;
  std::shared_ptr<RadarClass> config;
  bool trackedOnce = false;
};

}  // namespace nimbrel
