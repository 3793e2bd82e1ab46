#pragma once

#include <functional>
#include <string>

namespace nimbrel {

class SceneObject;
class View;

/// What the lessons need of the screens built beside them: the recording buttons, the warehouse
/// carousels and the heads-up display's tutorial line and help. The app fills it once at start. A
/// hook left empty stands for a piece the game does not have: nothing is shown, and a button that
/// cannot be listened to is reported as missing.
struct TutorialHooks {
  using Clicked = std::function<void()>;

  /// Whether the object carries a recording button.
  std::function<bool(SceneObject& object)> hasRecordingButton;
  /// Runs `clicked` once, at the next click on the object's recording button (after the click's own
  /// handling), and starts the button's highlight pulse; false when the object has no such button.
  std::function<bool(SceneObject& button, Clicked clicked)> highlightButton;
  /// Adds a recording button to the object, so that a click anywhere on it counts and is reported,
  /// runs `clicked` once at the next click and then removes the button again.
  std::function<void(SceneObject& object, Clicked clicked)> clickOnce;
  /// Switches the swiping of the warehouse carousels on or off.
  std::function<void(bool enabled)> enableSwipe;
  /// A line of instruction on the heads-up display for that many seconds; 0 keeps it until replaced.
  std::function<void(SceneObject& hud, const std::string& text, float seconds)> showTutorialText;
  /// Stops the heads-up display from showing the scores.
  std::function<void(View& hudView)> disableScoreShowing;
  /// Shows the display's info button and opens its help overlay for the lesson, without the scores.
  std::function<void(SceneObject& hud)> showTutorialHelp;
  /// Takes the battle clock off the display: the lesson has no time limit, and a clock standing at
  /// zero would tell the player that time is up.
  std::function<void(SceneObject& hud)> hideBattleClock;

  /// Calls enableSwipe when there is one.
  static void EnableSwipe(bool enabled);

  static void Set(TutorialHooks hooks);
  static const TutorialHooks& Get();
};

}  // namespace nimbrel
