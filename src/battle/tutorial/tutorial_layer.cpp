/*
 * Puts a control on a raised canvas of its own and takes that canvas away again, reaching the
 * confirmation dialog through the control's root.
 */
#include "battle/tutorial/tutorial_layer.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas/canvas.h"

namespace nimbrel::TutorialLayer {

SceneObject* ConfirmationRoot(SceneObject& control) {
  SceneObject& root = control.Root();
  return root.Name() == kConfirmationDialog ? &root : nullptr;
}

void Lift(SceneObject& control, bool takesClicks) {
  Canvas* layer = control.GetComponent<Canvas>();
  // A canvas already on the control is reused, so lifting twice adds no second one.
  if (!layer) layer = &control.AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = kSortingOrder;
  if (SceneObject* dialog = ConfirmationRoot(control)) {
    if (Canvas* canvas = dialog->GetComponent<Canvas>()) canvas->sortingOrder = kDialogSortingOrder;
  }
  if (takesClicks && !control.GetComponent<GraphicRaycaster>()) control.AddComponent<GraphicRaycaster>();
}

// The dialog's raised order is left as it is; the caller restores it, as TutorialHandler does
// after a click.
void Lower(SceneObject& control) {
  Scene& scene = control.GetScene();
  if (auto* hitTesting = control.GetComponent<GraphicRaycaster>()) scene.DestroyNow(*hitTesting);
  if (auto* layer = control.GetComponent<Canvas>()) {
    layer->sortingOrder = 0;
    scene.DestroyNow(*layer);
  }
}

}  // namespace nimbrel::TutorialLayer
