#pragma once

#include <functional>

namespace nimbrel {

/// What the hangar's screens call outside their own layer: leaving the game and putting it behind
/// the launcher. src/app/ fills them once; an empty one is skipped.
struct HangarHooks {
  std::function<void()> quit;
  std::function<void()> moveToBackground;

  static const HangarHooks& Current();
  static void Set(HangarHooks hooks);
};

}  // namespace nimbrel
