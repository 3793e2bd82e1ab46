/*
 * Starts from full opacity with nothing refused and folds in each enabled group on the way up from
 * the object to the root.
 */
#include "platform/ui/canvas/canvas_group.h"

#include "platform/scene/scene_object.h"

namespace nimbrel {

CanvasGroup::Effect CanvasGroup::On(const SceneObject& object) {
  Effect effect;
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    bool stop = false;
    for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
      if (!group->IsEnabled()) continue;
      effect.alpha *= group->alpha;
      effect.interactable = effect.interactable && group->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
      // The object's remaining groups still count; only its ancestors are cut off.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return effect;
}

}  // namespace nimbrel
