#pragma once

#include <memory>
#include <vector>

#include "ai/pilot/memory.h"
#include "ai/pilot/module.h"
#include "foundation/scene/model.h"

namespace nimbrel {

/// The AI pilot of one ship: its blackboard and its six behaviour modules, run every frame in the
/// order target choice, following, combat, exploring, circling detection and dropping unseen
/// targets. Choosing first and dropping last means a goal chosen this frame is flown and shot at in
/// the same frame, while the flags raised at the end are acted on in the next.
///
/// It answers the ship view's three questions from the blackboard: the two steering controls, whether
/// it fired this frame, and the normal speed. It keeps the configuration it was built with for the
/// ship's whole life, across deaths and respawns.
class AIControl : public IPlayerController {
 public:
  /// The cruise speed the pilot always asks for.
  static constexpr float kNormalSpeed = 7;

  /// Builds the pilot of a ship whose AI view already shows its model, and makes it the model's
  /// controller. `config` may be null: the built-in defaults are used then.
  static std::shared_ptr<AIControl> Create(SceneObject& ship, std::shared_ptr<AIConfigClass> config,
                                           int index);
  AIControl(SceneObject& ship, std::shared_ptr<AIConfigClass> config, int index);

  void UpdateTime(float time);

  Vector3 GetDirection() override;
  bool GetButton1() override;
  float GetSpeed() override { return kNormalSpeed; }

  template <class T>
  T* GetModule() const {
    for (const auto& module : modules)
      if (auto* found = dynamic_cast<T*>(module.get())) return found;
    return nullptr;
  }

  Memory& memory() { return *blackboard; }
  const Memory& memory() const { return *blackboard; }
  const std::shared_ptr<AIConfigClass>& userConfig() const { return config; }

 private:
  static Logger& Log();

  std::shared_ptr<AIConfigClass> config;
  Ref<SceneObject> ship;
  std::unique_ptr<Memory> blackboard;
  std::vector<std::shared_ptr<Module>> modules;
};

}  // namespace nimbrel
