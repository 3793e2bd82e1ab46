#pragma once

#include "platform/scene/component.h"

namespace nimbrel {

class SceneObject;

/// Settings for a whole panel at once: its opacity, whether its controls respond, and whether it
/// takes pointers at all or lets them fall through to what lies beneath. Groups nest: opacities
/// multiply and a refusal anywhere above wins, up to a group that ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// What the groups on an object and above it add up to.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect On(const SceneObject& object);

  NIMBREL_COMPONENT(CanvasGroup, Component, alpha, interactable, blocksRaycasts, ignoreParentGroups)
};

}  // namespace nimbrel
