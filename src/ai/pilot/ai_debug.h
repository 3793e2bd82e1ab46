#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/config/foundation_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/vector.h"
#include "platform/core/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

class AIPlayerView;
class Memory;

/// A development window over the battle: while a player spectates an AI ship it shows what that
/// ship's pilot is doing (its target's kind and point, its goal, the explore points it has reached
/// and the point it steers at) in the lower left corner, with a button that marks the pilot's path in
/// the scene and one that writes the pilot's state and waypoints to the log. One window at a time;
/// it reads the pilot every time it draws and changes nothing in it. Sizes are given for a 1920 x
/// 1080 screen and scaled to the screen it first opens on.
class AIDebug : public Component {
 public:
  /// Opens the window for that ship in a new object "AIDebuging".
  static void AIDebuging(AIPlayerView& view);
  /// Closes the window, when one is open.
  static void DestoryAIDebuging();
  /// The open window's object; empty when none is open.
  static Ref<SceneObject> DebugObject();

  const Rect& DebugWindowRect() const { return debugWindowRect; }
  const std::optional<std::vector<Vector3>>& Path() const { return path; }

  NIMBREL_COMPONENT(AIDebug, Component)

 protected:
  void OnEnable() override;
  void OnGui() override;

 private:
  void TakeScreenRatios();
  void WindowContents();
  void ShowPath() const;
  void AddLogs();
  void ReadPath();
  /// "Point" for a point or no target, else the target's kind.
  std::string TargetType() const;
  std::string TargetPoint() const;
  Memory* WatchedMemory() const;

  Logger Log = Logger::Get("AIDebug");
  std::shared_ptr<PerfCollectorClass> config;
  Rect debugWindowRect;
  std::optional<std::vector<Vector3>> path;
  float screenWidthRatio = 1;
  float screenHeightRatio = 1;
  bool configured = false;
};

}  // namespace nimbrel
