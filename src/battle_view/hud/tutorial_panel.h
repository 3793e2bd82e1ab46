#pragma once

#include <glm/vec2.hpp>

#include "foundation/config/foundation_config.h"
#include "platform/scene/component.h"
#include "platform/scene/reflection.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {

class PlayerControlBoard;

/// The help overlay of the battle: four panels (score, beacons, controls, shooting) that slide in
/// over the battle while the left team's score box moves aside and shrinks, and slide out again. The
/// controls panel shows only the controls of the input method in use: its child named after the
/// method. While it is open the score panels stay in; a slide-out asked for meanwhile runs once it
/// closes. Opened for new players, by the tutorial battle without the score panel, and toggled by the
/// HUD's info button. Main thread only.
class TutorialPanel : public Component {
 public:
  bool isShown = false;
  Ref<RectTransform> ScorePanel;
  Ref<RectTransform> BeaconPanel;
  Ref<RectTransform> ControlPanel;
  Ref<RectTransform> ShootPanel;
  Ref<RectTransform> LeftTeamContainer;
  bool isBattleTutorial = false;

  static constexpr glm::vec2 leftTeamScale{0.45f, 0.45f};
  static constexpr glm::vec2 leftTeamPos{86, -99};
  static constexpr float leftTeamOrignalPosY = -31;
  static constexpr glm::vec2 HideYPos{0, 390};
  static constexpr glm::vec2 HideXPos{800, 0};

  /// Opens the overlay, or closes it when it is open.
  void ShowInfo();
  void ShowInfoWithoutScore();
  void Disable();
  /// The name of the controls panel's child that explains a method.
  static const char* ControlsName(InputMethodEnum method);
  /// Turns the panels' key and explanation columns to read from the right, keys at the right edge,
  /// as Arabic does. Once per overlay; the panels are laid out left to right in the template.
  void MirrorForRightToLeft();

  NIMBREL_COMPONENT(TutorialPanel, Component, ScorePanel, BeaconPanel, ControlPanel, ShootPanel,
                    LeftTeamContainer)
  NIMBREL_METHODS(ShowInfo)

 private:
  void Open(bool withScore);
  void ShowControlsOfMethodInUse();
  PlayerControlBoard* Board() const;

  bool mirrored = false;
};

}  // namespace nimbrel
