/*
 * Toggles the overlay on isShown: opening activates the object and slides the panels to position
 * zero, closing slides them away and switches the object off through a delayed call. Both
 * directions first stop the tasks still running, so a toggle in mid-slide does not leave two tasks
 * pulling one panel different ways. Opening also chooses the controls child to show and, for
 * Arabic, mirrors the columns. Closing asks the board's score animator where the team box belongs.
 */
#include "battle_view/hud/tutorial_panel.h"

#include "battle_view/hud/battle_score_animator.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/input/input_controller.h"
#include "foundation/config/game_config.h"
#include "foundation/math/easing.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_text.h"
#include "ui/i18n/i18n.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

constexpr float kSlide = 1.0f;
constexpr float kQuickSlide = 0.5f;
// Open cancels the delayed switch-off by this name, so Invoke and CancelInvoke must use the same
// string.
constexpr const char* kHideOverlay = "HideOverlay";

Vector3 At(glm::vec2 point) {
  return {point.x, point.y, 0.0f};
}

// Swaps left and right and keeps the height; centred anchors have no side and come back unchanged.
TextAnchor Mirrored(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return TextAnchor::UpperRight;
    case TextAnchor::UpperRight:
      return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft:
      return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight:
      return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft:
      return TextAnchor::LowerRight;
    case TextAnchor::LowerRight:
      return TextAnchor::LowerLeft;
    default:
      return anchor;
  }
}

// A column of a panel's line: its key or its explanation.
bool IsLineColumn(const SceneObject& object) {
  const SceneObject* line = object.Parent();
  // Searching from position 0 accepts the prefix only, so "Line2" matches and "MyLine" does not.
  return (object.Name() == "Key" || object.Name() == "Text") && line && line->Name().rfind("Line", 0) == 0;
}

void MirrorColumns(SceneObject& object) {
  for (SceneObject* child : object.Children()) {
    if (IsLineColumn(*child)) {
      RectTransform* rect = child->GetComponent<RectTransform>();
      if (rect) {
        const glm::vec2 min = rect->AnchorMin();
        const glm::vec2 max = rect->AnchorMax();
        const glm::vec2 pivot = rect->Pivot();
        const glm::vec2 position = rect->AnchoredPosition();
        // The new minimum comes from the old maximum, which keeps min at or below max: anchors 0
        // to 0.3 become 0.7 to 1, a pivot of 0 becomes 1 and an offset of 10 becomes -10.
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetPivot({1 - pivot.x, pivot.y});
        rect->SetAnchoredPosition({-position.x, position.y});
      }
      // The text is realigned as well, since moving its box alone would leave it set against the
      // old side.
      for (UiText* text : child->GetComponents<UiText>()) text->SetAlignment(Mirrored(text->Alignment()));
    }
    MirrorColumns(*child);
  }
}

}  // namespace

// These strings are matched against child names in ShowControlsOfMethodInUse, which repeats them
// in its own list, so the two must change together.
const char* TutorialPanel::ControlsName(InputMethodEnum method) {
  switch (method) {
    case InputMethodEnum::KEYBOARD:
      return "Keyboard";
    case InputMethodEnum::ACCELEROMETER:
      return "Accelerometer";
    case InputMethodEnum::TOUCH_PAD:
      return "TouchPad";
    case InputMethodEnum::UITouchFire:
      return "TouchFire";
    case InputMethodEnum::EXTERNAL:
      return "External";
  }
  return "Keyboard";
}

PlayerControlBoard* TutorialPanel::Board() const {
  return Object().GetComponentInParent<PlayerControlBoard>();
}

void TutorialPanel::ShowInfoWithoutScore() {
  // Nothing here clears the flag again, so later openings through ShowInfo leave out the score
  // panel too.
  isBattleTutorial = true;
  ShowInfo();
}

void TutorialPanel::ShowInfo() {
  if (isShown) {
    Disable();
  } else {
    Open(!isBattleTutorial);
  }
}

void TutorialPanel::ShowControlsOfMethodInUse() {
  if (!ControlPanel) return;
  const char* wanted = ControlsName(InputController::MethodInUse());
  SceneObject& panel = ControlPanel->Object();
  bool found = false;
  for (SceneObject* child : panel.Children()) found = found || child->Name() == wanted;
  // A panel without one explanation per method shows what it has.
  if (!found) return;
  for (SceneObject* child : panel.Children()) {
    const bool isMethod = child->Name() == "Keyboard" || child->Name() == "Accelerometer" ||
                          child->Name() == "TouchPad" || child->Name() == "TouchFire" ||
                          child->Name() == "External";
    // Children that are not named after a method keep the state they had.
    if (isMethod) child->SetActive(child->Name() == wanted);
  }
}

void TutorialPanel::MirrorForRightToLeft() {
  // Mirroring is its own inverse, so a second pass would bring back the left-to-right layout.
  if (mirrored) return;
  mirrored = true;
  for (const Ref<RectTransform>& panel : {ScorePanel, BeaconPanel, ControlPanel, ShootPanel}) {
    if (panel) MirrorColumns(panel->Object());
  }
}

void TutorialPanel::Open(bool withScore) {
  Object().SetActive(true);
  if (I18n::GetLocale() == SystemLanguage::Arabic) MirrorForRightToLeft();
  isShown = true;
  StopAllTasks();
  // A closing that has not yet hidden the overlay is over.
  CancelInvoke(kHideOverlay);
  ShowControlsOfMethodInUse();
  // Without the score, both the team box and the score panel stay where they are.
  if (withScore) {
    StartTask(UIUtils::MoveToPosition(LeftTeamContainer, At(leftTeamPos), kSlide, nullptr));
    if (LeftTeamContainer) {
      StartTask(UIUtils::Scale(Ref<SceneObject>(&LeftTeamContainer->Object()), Vector3(leftTeamScale, 1.0f),
                               kSlide, EasingSingle::Exponential::Out, nullptr));
    }
    StartTask(UIUtils::MoveToPosition(ScorePanel, Vector3(0), kSlide, nullptr));
  }
  StartTask(UIUtils::MoveToPosition(BeaconPanel, Vector3(0), kSlide, nullptr));
  StartTask(UIUtils::MoveToPosition(ControlPanel, Vector3(0), kSlide, nullptr));
  StartTask(UIUtils::MoveToPosition(ShootPanel, Vector3(0), kSlide, nullptr));
}

void TutorialPanel::Disable() {
  isShown = false;
  StopAllTasks();
  PlayerControlBoard* board = Board();
  // The animator is held by a shared pointer for the whole call.
  const std::shared_ptr<BattleScoreAnimator> scores = board ? board->scoreAnim : nullptr;
  // Without an animator the score panels never slide out, so they count as shown.
  const bool scoresShown = !scores || scores->isShown();
  if (scoresShown) {
    StartTask(
        UIUtils::MoveToPosition(LeftTeamContainer, Vector3(0, leftTeamOrignalPosY, 0), kQuickSlide, nullptr));
    if (board && board->ShouldHideScore) {
      // The request is cleared before it is carried out, so one request causes one hide.
      board->ShouldHideScore = false;
      if (scores) scores->Hide();
    }
  } else if (LeftTeamContainer) {
    const float width = ConfigProvider::GetGameConfig()->AutoHideScore->gameobjectWidth;
    // With the box at its opened x of 86 and a configured width of 200, the target is -(86 + 200)
    // = -286.
    const float x = -(LeftTeamContainer->AnchoredPosition().x + width);
    StartTask(
        UIUtils::MoveToPosition(LeftTeamContainer, Vector3(x, leftTeamOrignalPosY, 0), kSlide, nullptr));
  }
  // The scale goes back to 1 in both cases, whether or not the opening shrank the box.
  if (LeftTeamContainer) {
    StartTask(UIUtils::Scale(Ref<SceneObject>(&LeftTeamContainer->Object()), Vector3(1, 1, 1), kSlide,
                             EasingSingle::Exponential::Out, nullptr));
  }
  StartTask(UIUtils::MoveToPosition(ScorePanel, At(HideYPos), kSlide, nullptr));
  StartTask(UIUtils::MoveToPosition(BeaconPanel, At(HideYPos), kSlide, nullptr));
  // Controls leave toward x -800 and shooting toward x 800, while the score and beacon panels
  // share the hidden place at y 390.
  StartTask(UIUtils::MoveToPosition(ControlPanel, At(-HideXPos), kSlide, nullptr));
  StartTask(UIUtils::MoveToPosition(ShootPanel, At(HideXPos), kSlide, nullptr));
  // isShown is already false by now, so a toggle during this delay reopens the overlay, and Open
  // cancels the call.
  Invoke(kHideOverlay, kQuickSlide, [this] { Object().SetActive(false); });
}

}  // namespace nimbrel
