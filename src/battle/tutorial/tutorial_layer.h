#pragma once

namespace nimbrel {

class SceneObject;

/// Lifts a control that a lesson points at above the rest of the interface: it gets its own drawing
/// layer (a canvas of its own sorting, at kSortingOrder) and, when it is to be clicked there, its own
/// hit-testing. A control inside the confirmation dialog lifts the dialog too, to kDialogSortingOrder.
namespace TutorialLayer {

constexpr int kSortingOrder = 10;
constexpr int kDialogSortingOrder = 1;
constexpr const char* kConfirmationDialog = "ConfirmationMessage";

void Lift(SceneObject& control, bool takesClicks);
/// Takes the layer and the hit-testing away again.
void Lower(SceneObject& control);
/// The confirmation dialog's root canvas when the control is inside that dialog, else null.
SceneObject* ConfirmationRoot(SceneObject& control);

}  // namespace TutorialLayer
}  // namespace nimbrel
