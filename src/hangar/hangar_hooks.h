#pragma once

#include <functional>
#include <memory>

namespace nimbrel {

class Component;
class PointerEventData;

/// What the hangar's screens call outside their own layer: leaving the game, putting it behind the
/// launcher, and reporting a drag to the server as the interface's drag recorder does. src/app/
/// fills them once; an empty one is skipped.
struct HangarHooks {
  std::function<void()> quit;
  std::function<void()> moveToBackground;
  /// Drag kinds: begin 13, drag 5, end 14.
  std::function<void(Component& control, const PointerEventData& data, int kind)> recordDrag;

  static const HangarHooks& Current();
  static void Set(HangarHooks hooks);
};

}  // namespace nimbrel
