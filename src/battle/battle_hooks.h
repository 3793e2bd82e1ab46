#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/math/vector.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

struct BattleType;

/// What the combat model needs of the running game, filled by the app when it starts: the rules of
/// the session's current battle, the pooled death explosions, the host that waits span frames on,
/// and the design events sent to the server. A hook left empty reads as "there is none".
struct BattleHooks {
  /// The rules of the session's current battle; null with no session or before the first battle.
  std::function<std::shared_ptr<BattleType>()> currentBattleType;
  /// Places a pooled explosion at the point and hands its object over once it is there.
  std::function<void(Vector3 position, std::function<void(Ref<SceneObject>)> placed)> explode;
  /// Puts a death explosion back into its pool.
  std::function<void(Ref<SceneObject>)> returnExplosion;
  /// Waits game seconds in a task on the session's host and then calls `done`; false when there is
  /// no host, and `done` is then never called.
  std::function<bool(float seconds, std::function<void()> done)> waitOnHost;
  /// Sends a design event through the session.
  std::function<void(const std::string& name, int32_t value)> designEvent;

  static void Set(BattleHooks hooks);
  static const BattleHooks& Get();
};

}  // namespace nimbrel
