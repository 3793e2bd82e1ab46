#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace nimbrel {

class Scene;
class SceneObject;

/// A layer of the interface drawn over the scene. A canvas with no canvas above it is a root: it
/// covers the screen, its world units are screen pixels from the lower left, and its own units are
/// those divided by its scale (see CanvasScaler), so that an interface made for one screen size fits
/// another. Root canvases are drawn in order of `sortingOrder`, lowest first, those with equal orders
/// in the order of the scene. A canvas under another is part of it, unless it overrides the sorting:
/// then it and everything under it is drawn as its own layer at its own sorting order, above or below
/// the rest. Only a canvas with a GraphicRaycaster on its object takes pointers.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  /// Meaningful only under another canvas.
  bool overrideSorting = false;
  /// A dialog's layer: while a camera blurs the picture, the layers drawn below this one are blurred with
  /// it, so that only the dialog and what lies above it stay sharp.
  bool blursBelow = false;

  /// The root canvas on this very object, or null.
  static const Canvas* RootOn(const SceneObject& object);
  /// The enabled canvases of a scene, in the order they were enabled, in place of what `found` held.
  static void EnabledIn(const Scene& scene, std::vector<Canvas*>& found);

  bool IsRoot() const;
  /// The nearest enabled canvas above, or null for a root.
  Canvas* ParentCanvas() const;
  /// The root this canvas belongs to (itself for a root).
  const Canvas& RootCanvas() const;
  /// Screen pixels per canvas unit, and the screen size in canvas units, as of the last placement.
  float ScaleFactor() const;
  glm::vec2 Size() const;
  /// Makes a root canvas cover a screen of that size; the frame does this before drawing.
  void Fit(glm::ivec2 screenSize);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor = 1;
  glm::vec2 size{0};

  NIMBREL_COMPONENT(Canvas, Component, sortingOrder, overrideSorting, blursBelow)
};

}  // namespace nimbrel

namespace nimbrel {

/// Lets a canvas on the same object take pointers: the event system hit-tests the graphics of that
/// canvas only where it has one. A canvas under another that draws as its own layer needs its own.
class GraphicRaycaster : public Component {
  NIMBREL_COMPONENT(GraphicRaycaster, Component)
};

}  // namespace nimbrel
