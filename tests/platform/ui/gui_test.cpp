#include "platform/ui/gui/gui.h"

#include <gtest/gtest.h>

#include "platform/scene/reflection.h"
#include "ui_fixture.h"

namespace nimbrel {
namespace {

/// A debug window with a label and a button, drawn every frame.
class DebugWindow : public Component {
 public:
  int presses = 0;
  void OnGui() override {
    Gui::Window(
        0, {0, 680, 700, 400},
        [this](int) {
          Gui::Label({20, 40, 200, 50}, "Target: ");
          if (Gui::Button({120, 330, 200, 50}, "Show Path")) ++presses;
        },
        "Pilot", Gui::Skin().window);
  }
  NIMBREL_COMPONENT(DebugWindow, Component)
};

class ImmediateGui : public testing::UiTest {
 protected:
  ImmediateGui() { Input::Current().Reset(); }
  ~ImmediateGui() override { Input::Current().Reset(); }
  void Mouse(DeviceEvent event) {
    Input::Current().Update({std::move(event)}, static_cast<float>(kFrame));
    Step();
    Quads();
  }
};

TEST_F(ImmediateGui, AWindowDrawsInTheFrameAndItsButtonClicksOnRelease) {
  auto& window = scene.CreateObject("AIDebuging").AddComponent<DebugWindow>();
  Step();
  const std::vector<UiQuad> quads = Quads();
  ASSERT_FALSE(quads.empty());
  // The window fills the lower left 700 × 400 of the screen.
  EXPECT_EQ(quads.front().corners[0], glm::vec2(0, 0));
  EXPECT_EQ(quads.front().corners[2], glm::vec2(700, 400));
  EXPECT_TRUE(Quads().empty()) << "nothing is drawn twice";

  // The button's rectangle, from the upper left of the window at y 680: x 120 to 320, y 1010 to 1060.
  const glm::vec2 onButton(200, 1080 - 1030);
  Mouse(MouseButtonEvent{MouseButton::Left, true, onButton});
  EXPECT_EQ(window.presses, 0);
  Mouse(MouseButtonEvent{MouseButton::Left, false, onButton});
  EXPECT_EQ(window.presses, 1);
  Mouse(MouseButtonEvent{MouseButton::Left, true, {900, 900}});
  Mouse(MouseButtonEvent{MouseButton::Left, false, onButton});
  EXPECT_EQ(window.presses, 1) << "a press that began elsewhere is no click";
}

}  // namespace
}  // namespace nimbrel
