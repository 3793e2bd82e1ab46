#pragma once

#include <array>
#include <functional>
#include <memory>

#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/easing.h"
#include "foundation/math/spherical.h"
#include "foundation/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/reflection.h"
#include "platform/scene/task.h"

namespace nimbrel {

class CameraComponent;

/// The cut scene before a battle, on the main camera: one cut over the arena and one around the local
/// ship, each with random ends, easing and length (one straight and one circling, in random order of
/// style), optionally seen through a letterbox that opens at the end. Then the camera goes behind the
/// local ship and `done` runs. Each cut is a task of its own. Main thread only.
class BattleIntroCamera : public Component {
 public:
  using RandomEasing = float (*)(float t);
  using CameraCut = Task (BattleIntroCamera::*)(float totalDuration);

  void Animate(std::shared_ptr<GameConfigClass> config, std::function<void()> done);

  Task EnvironmentLinear(float totalDuration);
  Task EnvironmentSpherical(float totalDuration);
  Task PlayerLinear(float totalDuration);
  Task PlayerSpherical(float totalDuration);

  /// Random start and end between the bounds, swapped half of the time.
  static void Randomize(Vector3 minStart, Vector3 maxStart, Vector3 minEnd, Vector3 maxEnd, Vector3& start,
                        Vector3& end);
  static void Randomize(const Spherical& minStart, const Spherical& maxStart, const Spherical& minEnd,
                        const Spherical& maxEnd, Spherical& start, Spherical& end);
  static Vector3 RandomVector3Range(Vector3 min, Vector3 max);

  NIMBREL_COMPONENT(BattleIntroCamera, Component)

 private:
  static Task RunIntroCutScene(Ref<BattleIntroCamera> self, std::function<void()> done);
  RandomEasing PickEasing() const;
  CameraComponent* Camera() const;

  Logger Log{"BattleIntroCamera"};
  Ref<SceneObject> mainCamera;
  std::shared_ptr<GameConfigClass> gameConfig;
  bool cutDone = false;
  std::array<RandomEasing, 3> possibleEasing{&EasingSingle::Cubic::InOut, &EasingSingle::Linear,
                                             &EasingSingle::Quadratic::InOut};
};

}  // namespace nimbrel
