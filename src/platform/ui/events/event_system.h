#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas/canvas_frame.h"
#include "platform/ui/events/pointer_event_data.h"

namespace nimbrel {

class Input;
class Scene;

/// Turns what the player does into events on interface objects. It sits on one object of a scene
/// together with its input modules; each frame, at the frame's input step, it lays the canvases out
/// as they stand and lets every enabled module on its object take its turn, in component order. The
/// pointer module reads the mouse and touches; other modules (a replay of recorded clicks) can be
/// added beside it and raise events of their own. It also keeps the one selected object, such as
/// the input field being typed into.
class EventSystem : public Component {
 public:
  /// How far, in pixels, a pressed pointer must move before a drag begins.
  int dragThreshold = kDefaultDragThreshold;
  static constexpr int kDefaultDragThreshold = 10;

  /// Runs the input step of every enabled event system of the scene, for a screen of that size.
  /// The app calls this once a frame from the scene's input hook, after Input has taken the frame's
  /// device events.
  static void ProcessFrame(Scene& scene, glm::ivec2 screenSize);
  /// The event system enabled most recently, or null.
  static EventSystem* Current();

  /// Where modules read the player's input; the game's Input unless a test gives another.
  Input& GetInput() const;
  void SetInput(Input* input) { inputOverride = input; }

  /// The topmost graphic that takes pointers at a screen point, as the canvases stood at this frame's
  /// input step.
  RaycastResult Raycast(glm::vec2 screenPoint) const;

  SceneObject* SelectedObject() const { return selected.Get(); }
  /// Deselects the old object and selects the new one (either may be null); a change requested
  /// while one is under way is ignored.
  void SetSelectedObject(SceneObject* object, PointerEventData* data = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Process(glm::ivec2 screenSize);

  Input* inputOverride = nullptr;
  CanvasFrame frame;
  Ref<SceneObject> selected;
  bool selecting = false;

  NIMBREL_COMPONENT(EventSystem, Component, dragThreshold)
};

}  // namespace nimbrel
