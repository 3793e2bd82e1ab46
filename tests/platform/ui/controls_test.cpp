/*
 * Drives a button, a slider, an input field and an on-screen stick with simulated mouse, touch and
 * key events, then checks what the controls show and report. Events wait in the fixture's queue
 * until a frame is stepped, so input has no effect before Step or one of the mouse helpers that
 * step by themselves. The canvas has the size of the 1920 × 1080 screen, so an offset from its
 * centre adds directly to (960, 540).
 */
#include <gtest/gtest.h>

#include "platform/text/arabic_shaper.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/on_screen_stick.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/ui_text.h"
#include "ui_fixture.h"

namespace nimbrel {
namespace {

class Controls : public testing::UiTest {
 protected:
  const glm::vec2 centre{960, 540};
  // Built by the member initialiser, which runs after the UiTest constructor has set up the scene,
  // so a test body starts with the canvas in place.
  SceneObject& canvas = MakeCanvas("Canvas");

  /// The on-screen stick, whose knob moves 100 units, at the lower left and the fire button at the lower
  /// right; the knob.
  UiImage& OnScreenControls() {
    // On screen the base is centred at (960 - 600, 540 - 300) = (360, 240), the point where the
    // stick tests press.
    SceneObject& base = MakeRect(canvas, "StickBase", {-600, -300}, {300, 300});
    // The knob is a child of the base, so its anchored position is (0, 0) at rest and shows any
    // drag as an offset.
    auto& knob = MakeImage(base, "Knob", {0, 0}, {120, 120});
    auto& stick = knob.Object().AddComponent<OnScreenStick>();
    stick.SetInput(&input);
    stick.movementRange = 100;
    // The button is centred at (1560, 240). It writes to the same input as the stick, and the
    // tests read the virtual controls back from there.
    MakeImage(canvas, "Fire", {600, -300}, {200, 200})
        .Object()
        .AddComponent<OnScreenButton>()
        .SetInput(&input);
    return knob;
  }
};

TEST_F(Controls, AButtonShowsTheColourOfItsStateAndFadesInRealTime) {
  UiImage& look = MakeImage(canvas, "SettingsButton", {0, 0}, {200, 80});
  auto& button = look.Object().AddComponent<Button>();
  ColorBlock colors;
  colors.normalColor = {1, 1, 1, 1};
  colors.highlightedColor = {0.9f, 0.9f, 0.5f, 1};
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  colors.colorMultiplier = 1;
  // Without a fade the tint changes at once, so each state can be checked right after its event.
  colors.fadeDuration = 0;
  button.SetColors(colors);
  button.SetTargetGraphic(&look);
  const auto tint = [&] { return look.CurrentTint(); };

  EXPECT_EQ(tint(), colors.normalColor);
  MouseTo(centre);
  EXPECT_EQ(tint(), colors.highlightedColor);
  MouseDown(centre);
  EXPECT_EQ(tint(), colors.pressedColor);
  MouseUp(centre);
  EXPECT_EQ(tint(), colors.highlightedColor);
  MouseTo({10, 10});
  EXPECT_EQ(tint(), colors.normalColor);
  button.SetInteractable(false);
  EXPECT_EQ(tint(), colors.disabledColor);
  button.SetInteractable(true);

  // A multiplier brightens the state's colour; a fade takes its real time even when the game is slowed.
  colors.colorMultiplier = 1.2f;
  colors.fadeDuration = 0.5f;
  // At this scale 0.25 s of real time is only 0.0125 s of game time, so a fade on the game clock
  // would hardly have begun at the first check.
  scene.GetClock().SetTimeScale(0.05f);
  button.SetColors(colors);
  Step(0.25);
  // Halfway through the fade from 1 to 1.2 the tint is 1.1.
  EXPECT_NEAR(tint().r, 1.1f, 1e-4f);
  Step(0.25);
  EXPECT_NEAR(tint().r, 1.2f, 1e-4f);
  // The quad carries the image's colour times the tint.
  look.color = {0.5f, 1, 1, 1};
  EXPECT_NEAR(Quads().front().color.r, 0.6f, 1e-4f);
}

TEST_F(Controls, ASliderFollowsThePointerAcrossItsTravel) {
  SceneObject& sliderObject = MakeRect(canvas, "MusicSlider", {0, 0}, {400, 40});
  sliderObject.AddComponent<UiImage>();
  SceneObject& fillArea = MakeRect(sliderObject, "FillArea", {0, 0}, {400, 40});
  auto& fill = MakeImage(fillArea, "Fill", {0, 0}, {0, 0});
  fill.Rectangle()->SetSizeDelta({0, 0});
  auto& slider = sliderObject.AddComponent<Slider>();
  slider.SetFillRect(fill.Rectangle());
  slider.SetMinValue(0);
  slider.SetMaxValue(10);
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&](float value) { changes.push_back(value); });

  // The slider spans x 760 to 1160; pressing a quarter of the way sets a quarter of the range at once.
  MouseTo({860, 540});
  MouseDown({860, 540});
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  MouseTo({1060, 540});
  MouseTo({2000, 540});
  MouseUp({2000, 540});
  // At x 1060 the pointer is (1060 - 760) / 400 = 0.75 of the way, which gives 7.5; x 2000 is past
  // the end and is held at 10. The release adds no further change.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
  Quads();
  EXPECT_EQ(fill.Rectangle()->WorldCorners()[2].x, 1160);

  slider.SetWholeNumbers(true);
  // 4.6 is rounded to 5, and the list of changes stays at three entries because this setter does
  // not call the listener.
  slider.SetValueWithoutNotify(4.6f);
  EXPECT_EQ(slider.Value(), 5);
  EXPECT_EQ(changes.size(), 3u);
  // Not-a-number must not stay in the slider: it falls back to 0, the minimum here.
  slider.SetValue(std::nanf(""));
  EXPECT_EQ(slider.Value(), 0);
}

TEST_F(Controls, AnInputFieldTakesArabicAsTypedAndShowsItJoined) {
  SceneObject& field = MakeRect(canvas, "NameField", {0, 0}, {500, 60});
  field.AddComponent<UiImage>();
  auto& shown = MakeRect(field, "Text", {0, 0}, {480, 50}).AddComponent<UiText>();
  auto& hint = MakeRect(field, "Placeholder", {0, 0}, {480, 50}).AddComponent<UiText>();
  hint.SetText("Enter your name");
  // Hides the fixture's input of the same name for the rest of this test; Send still feeds the
  // fixture's one.
  auto& input = field.AddComponent<InputField>();
  input.SetTextComponent(&shown);
  input.SetPlaceholder(&hint);
  std::vector<std::string> ended;
  input.onEndEdit.AddListener([&](std::string text) { ended.push_back(std::move(text)); });
  EXPECT_TRUE(hint.IsEnabled());

  Click(centre);
  ASSERT_TRUE(input.IsFocused());
  // The word arrives in two pieces over two frames, and its letters must join across that break,
  // so the whole text is shaped and not each piece.
  Send(TextEvent{"سل"});
  Step();
  Send(TextEvent{"ام"});
  Step();
  EXPECT_EQ(input.Text(), "سلام");
  EXPECT_EQ(shown.Text(), ArabicShaper::Shape("سلام"));
  EXPECT_NE(shown.Text(), "سلام");
  EXPECT_FALSE(hint.IsEnabled());
  Quads();
  EXPECT_EQ(shown.Layout().lines.size(), 1u);

  Send(KeyEvent{Key::Backspace, true, false});
  Step();
  // Backspace takes off one letter, not one byte of its UTF-8 form, and what remains is shaped
  // anew.
  EXPECT_EQ(input.Text(), "سلا");
  EXPECT_EQ(shown.Text(), ArabicShaper::Shape("سلا"));

  // Pressing elsewhere ends the edit with the text as typed.
  Click({100, 100});
  EXPECT_FALSE(input.IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"سلا"}));
  // The field has lost its focus, so typed text no longer reaches it.
  Send(TextEvent{"x"});
  Step();
  EXPECT_EQ(input.Text(), "سلا");

  // The limit holds for text set from code too, which is cut to its first four characters.
  input.SetCharacterLimit(4);
  input.SetText("Vulcan");
  EXPECT_EQ(input.Text(), "Vulc");
}

TEST_F(Controls, TheOnScreenStickAndButtonFeedInputsVirtualControls) {
  UiImage& knob = OnScreenControls();
  const glm::vec2 rest(360, 240), fireAt(1560, 240);

  // Both fingers go down in one frame, so the stick and the button must be held at once by
  // different pointers.
  Send(TouchEvent{1, TouchEvent::Phase::Began, rest});
  Send(TouchEvent{2, TouchEvent::Phase::Began, fireAt});
  Step();
  EXPECT_TRUE(input.GetVirtualButton("Fire1"));
  EXPECT_TRUE(input.GetVirtualButtonDown("Fire1"));
  Send(TouchEvent{1, TouchEvent::Phase::Moved, rest + glm::vec2(50, 0)});
  Step();
  EXPECT_FLOAT_EQ(input.GetVirtualAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.GetVirtualAxis("Vertical"), 0);
  // Pushed past its range it stays on the rim.
  Send(TouchEvent{1, TouchEvent::Phase::Moved, rest + glm::vec2(0, 300)});
  Step();
  EXPECT_FLOAT_EQ(input.GetVirtualAxis("Vertical"), 1);
  EXPECT_EQ(knob.Rectangle()->AnchoredPosition(), glm::vec2(0, 100));

  Send(TouchEvent{1, TouchEvent::Phase::Ended, rest + glm::vec2(0, 300)});
  Send(TouchEvent{2, TouchEvent::Phase::Ended, fireAt});
  Step();
  // The finger is lifted 300 pixels from the knob's rest point, yet the stick that took the press
  // still gets the release and returns to zero.
  EXPECT_EQ(input.GetVirtualAxis("Vertical"), 0);
  EXPECT_EQ(knob.Rectangle()->AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_FALSE(input.GetVirtualButton("Fire1"));
}

TEST_F(Controls, TheMouseWorksTheOnScreenStickAndButtonAsAFingerDoes) {
  UiImage& knob = OnScreenControls();
  const glm::vec2 rest(360, 240), fireAt(1560, 240);

  // The mouse is a single pointer, so the stick is let go before the button is pressed.
  MouseDown(rest);
  MouseTo(rest + glm::vec2(-50, 0));
  EXPECT_FLOAT_EQ(input.GetVirtualAxis("Horizontal"), -0.5f);
  MouseTo(rest + glm::vec2(0, -300));
  EXPECT_FLOAT_EQ(input.GetVirtualAxis("Vertical"), -1);
  MouseUp(rest + glm::vec2(0, -300));
  EXPECT_EQ(input.GetVirtualAxis("Vertical"), 0);
  EXPECT_EQ(knob.Rectangle()->AnchoredPosition(), glm::vec2(0, 0));

  MouseDown(fireAt);
  EXPECT_TRUE(input.GetVirtualButton("Fire1"));
  MouseUp(fireAt);
  EXPECT_FALSE(input.GetVirtualButton("Fire1"));
}

}  // namespace
}  // namespace nimbrel
