#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/components/platform_components.h"
#include "platform/components/screen.h"
#include "platform/core/engine_log.h"
#include "platform/scene/scene.h"

namespace nimbrel::testing {

/// A scene on a hand-turned clock with the engine's components registered and the engine log caught.
class ComponentTest : public ::testing::Test {
 protected:
  ComponentTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    RegisterPlatformComponents();
    Screen::SetSize({Screen::kDefaultWidth, Screen::kDefaultHeight});
    EngineLog::SetHook([this](LogSeverity severity, std::string_view text, std::string_view) {
      log.emplace_back(severity, std::string(text));
    });
  }
  ~ComponentTest() override { EngineLog::SetHook({}); }

  /// Runs one frame that lasts `seconds` of real time.
  void Step(double seconds = 1.0 / 60) {
    time->Advance(seconds);
    scene.Frame();
  }

  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  std::vector<std::pair<LogSeverity, std::string>> log;
};

}  // namespace nimbrel::testing
