#pragma once

#include <memory>
#include <vector>

#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/registry.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/sprite.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"
#include "ui/i18n/i18n_text.h"

namespace nimbrel {

/// The hangar's two-dimensional layer. It shows what runs on the server's timers: the resource
/// collectors (their panel, countdown and the mark that something waits to be collected), the dialog
/// that hands over what a collector mined, and the preparation of the selected spaceship on the
/// To-Battle button. It decides nothing: every state and time comes from the user configuration, the
/// player's presses reach the server as clicks, and the server answers with a new configuration. Its
/// own part is the display, the panel slides, the per-second countdowns, and "MiningCompleted" while
/// a mining period has run out.
class Interface002Hangar : public Component {
 public:
  static constexpr const char* kPreparing = "Preparing Spaceship";
  static constexpr const char* kToBattle = "To Battle";
  static constexpr float kSlideDuration = 1;

  Logger Log = Logger::Get("Interface002Hangar");

  // The collectors panel, its opening button, handle and countdown.
  Ref<SceneObject> collectorsPnl;
  Ref<Button> collectorsContainerbtn;
  Ref<UiImage> collectorSlider;
  std::shared_ptr<Sprite> sliderWithTime;
  std::shared_ptr<Sprite> sliderWithoutTime;
  Ref<UiText> Timer;
  Ref<SceneObject> collectIndicator;
  /// The collect dialog.
  Ref<SceneObject> CollectPnl;
  // Filed by the registry under their own names when the screen registers.
  Ref<SceneObject> hangarPanel;
  Ref<SceneObject> toBttle;
  Ref<SceneObject> collector1;
  Ref<SceneObject> collector2;
  Ref<SceneObject> selectUsernameDialog;
  Ref<SceneObject> selectUsernameErrorMsg;
  Ref<SceneObject> nameField;
  Ref<SceneObject> hangarBottomBar;
  Ref<SceneObject> hangarTopBar;
  // The preparation shown on the To-Battle button.
  Ref<UiText> refuelTimer;
  Ref<I18nText> toBattleText;
  Ref<UiImage> inactive;

  // Where the collectors panel and the collect dialog are shown and hidden, in local positions.
  Vector3 collectorsShowPos{0, -3, 0};
  Vector3 collectorsHidePos{0, -271, 0};
  Vector3 collectorsDialogShowPos{0, 0, 0};
  Vector3 collectorsDialogHidePos{-2000, 0, 0};
  bool collectorsIsHide = true;

  /// The collectors panel button: opens or closes the panel, or the collect dialog.
  void ShowHideCollectors();
  /// A collector's start button: the panel slides away a second later.
  void CollectorsMiningBTn();
  /// The collect button: the dialog slides away.
  void Collect();
  void RefreshToBattleState();
  /// The objects the registry files under their own names.
  HangarScreenObjects ScreenObjects() const;

  NIMBREL_COMPONENT(Interface002Hangar, Component, collectorsPnl, collectorsContainerbtn, collectorSlider,
                    sliderWithTime, sliderWithoutTime, Timer, collectIndicator, CollectPnl, hangarPanel,
                    toBttle, collector1, collector2, selectUsernameDialog, selectUsernameErrorMsg, nameField,
                    hangarBottomBar, hangarTopBar, refuelTimer, toBattleText, inactive)
  NIMBREL_METHODS(ShowHideCollectors, CollectorsMiningBTn, Collect)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnConfigChanged();
  void RefreshCollectors();
  static bool isStateEquals(CollectorState state);
  void EnableCollectors(bool enabled);
  void getCollectors();
  void StopSlides();
  void Slide(TaskHandle& handle, const Ref<SceneObject>& panel, Vector3 to, std::function<void()> done);
  static Task HangarStartCollectorsCountDown(Ref<Interface002Hangar> screen);
  static Task SpaceshipRefueling(Ref<Interface002Hangar> screen, int64_t remainingTime);
  void SpaceshipCompleteRefueling();

  TaskHandle co;
  TaskHandle spaceshipRefueling;
  std::shared_ptr<GameConfigClass> gameConfig;
  std::shared_ptr<UserConfigClass> userConfig;
  std::vector<Ref<SceneObject>> collectorsObjects;
  std::vector<std::shared_ptr<CollectorClass>> collectors;
  TaskHandle collectorsShow, collectorsHide, dialogShow, dialogHide, wait, collectorsHideDone;
  Subscription configChanged;
};

/// The amounts in the collect dialog: what the first collector that is mining or done will yield.
class CollectorsDialog : public Component {
 public:
  Ref<UiText> gold;
  Ref<UiText> energy;

  /// The first collector that is mining or has finished, or -1.
  static int GetCollectedResourceIndex();

  NIMBREL_COMPONENT(CollectorsDialog, Component, gold, energy)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshUserData();
  Subscription configChanged;
};

/// The gold, trophy and energy counters.
class PlayerStats : public Component {
 public:
  Ref<UiText> Gold;
  Ref<UiText> Trophy;
  Ref<UiText> Energy;

  NIMBREL_COMPONENT(PlayerStats, Component, Gold, Trophy, Energy)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshPlayerStats();
  std::shared_ptr<UserConfigClass> userConfig;
  Subscription configChanged;
};

/// Starts the hangar scene: tells the server the hangar is up, refreshes the collector reminders and
/// empties the battle's pools. The Escape key asks whether to leave the game.
class HangarController : public Component {
 public:
  static constexpr const char* kExitQuestion = "Are you sure you want to exit the game?";

  NIMBREL_COMPONENT(HangarController, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::shared_ptr<GameConfigClass> config;
};

}  // namespace nimbrel
