#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine_log.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"

namespace nimbrel::testing {

/// Everything the components under test did, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

/// Notes each callback as "label:callback".
class Recorder : public Component {
 public:
  std::string label = "r";
  Ref<SceneObject> target;
  Ref<Recorder> partner;

  void Note(const std::string& what) const { Journal().push_back(label + ":" + what); }
  void OnCreate() override {
    Note("create");
    if (target) Note("target=" + target->Name());
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnGui() override { Note("gui"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroyed() override { Note("destroyed"); }

  NIMBREL_COMPONENT(Recorder, Component, label, target, partner)
};

/// A component that only hosts tasks and delayed calls.
class Host : public Component {
 public:
  NIMBREL_COMPONENT(Host, Component)
};

/// A scene on a hand-turned clock, with the engine log caught.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    Journal().clear();
    ComponentTypes::Register<Recorder>();
    EngineLog::SetHook([this](LogSeverity severity, std::string_view text, std::string_view) {
      log.push_back({severity, std::string(text)});
    });
  }
  ~SceneTest() override { EngineLog::SetHook({}); }

  /// Runs one frame that lasts `seconds` of real time.
  void Step(double seconds = 1.0 / 60) {
    time->Advance(seconds);
    scene.Frame();
  }
  size_t Exceptions() const {
    size_t count = 0;
    for (const auto& entry : log) count += entry.first == LogSeverity::Exception;
    return count;
  }

  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  std::vector<std::pair<LogSeverity, std::string>> log;
};

}  // namespace nimbrel::testing
