#pragma once
// A scene with an event system on a hand-turned clock and a hand-fed input, and helpers that build
// interface objects the way templates do.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/engine_log.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/text/font.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/events/pointer_input_module.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_resources.h"
#include "platform/ui/ui_components.h"

namespace nimbrel::testing {

inline std::shared_ptr<const Font> TestFont() {
  static const auto font = std::make_shared<Font>(std::vector{
      FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf"),
      FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/NotoSansArabicUI-Regular.ttf")});
  return font;
}

class UiTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{1920, 1080};

  UiTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    RegisterUiComponents();
    // No graphics card here: glyph pages have no textures, and quads say which page they need.
    UiResources::SetTextureMaker([](const Image&, std::shared_ptr<Texture>) { return nullptr; });
    UiResources::SetDefaultFont(TestFont());
    EngineLog::SetHook([this](LogSeverity severity, std::string_view text, std::string_view) {
      if (severity == LogSeverity::Exception) exceptions.emplace_back(text);
    });
    SceneObject& systemObject = scene.CreateObject("EventSystem");
    events = &systemObject.AddComponent<EventSystem>();
    events->SetInput(&input);
    systemObject.AddComponent<PointerInputModule>();
    scene.SetInputHook([this] {
      input.Update(pending, static_cast<float>(kFrame));
      pending.clear();
      EventSystem::ProcessFrame(scene, screen);
    });
    Canvases::SetScreenSize(screen);
  }
  ~UiTest() override {
    EngineLog::SetHook({});
    EXPECT_TRUE(exceptions.empty()) << exceptions.front();
  }

  static constexpr double kFrame = 1.0 / 60;

  void Step(double seconds = kFrame) {
    time->Advance(seconds);
    scene.Frame();
  }
  void Send(DeviceEvent event) { pending.push_back(std::move(event)); }
  void MouseTo(glm::vec2 at) {
    Send(MouseMoveEvent{at});
    Step();
  }
  void MouseDown(glm::vec2 at) {
    Send(MouseButtonEvent{MouseButton::Left, true, at});
    Step();
  }
  void MouseUp(glm::vec2 at) {
    Send(MouseButtonEvent{MouseButton::Left, false, at});
    Step();
  }
  void Click(glm::vec2 at) {
    MouseTo(at);
    MouseDown(at);
    MouseUp(at);
  }
  std::vector<UiQuad> Quads() { return Canvases::Collect(scene, screen); }

  /// A root canvas laid out for 1920 × 1080 that takes pointers.
  SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    SceneObject& object = scene.CreateObject(name);
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    object.AddComponent<GraphicRaycaster>();
    return object;
  }
  /// A child rectangle anchored at the parent's centre.
  SceneObject& MakeRect(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
  }
  UiImage& MakeImage(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    return MakeRect(parent, name, position, size).AddComponent<UiImage>();
  }

  std::shared_ptr<ManualTimeSource> time;
  // Before the scene, which switches controls off as it goes and lets them release their inputs.
  Input input;
  Scene scene;
  EventSystem* events = nullptr;
  glm::ivec2 screen = kScreen;
  std::vector<DeviceEvent> pending;
  std::vector<std::string> exceptions;
};

/// Notes the pointer events an object takes, as "name:Kind".
inline std::vector<std::string>& PointerJournal() {
  static std::vector<std::string> journal;
  return journal;
}

}  // namespace nimbrel::testing
