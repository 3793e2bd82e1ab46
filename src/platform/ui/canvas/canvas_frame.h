#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/rect.h"
#include "platform/scene/ref.h"

namespace nimbrel {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

/// One graphic as this frame shows it.
struct CanvasElement {
  Ref<Graphic> graphic;
  float alpha = 1;
  /// Its canvas takes pointers and no group above it lets them through.
  bool takesPointers = false;
  int sortingOrder = 0;
  /// On screen: its rectangle touches the screen and has a finite place.
  bool visible = false;
  /// Drawn below a layer that blurs what lies under it.
  bool underBlur = false;
};

/// The interface of a scene laid out for one moment: every root canvas fitted to the screen, every
/// rectangle placed and every row arranged, and the graphics in the order they are drawn, bottom
/// first. A panel moved far off screen (the interface hides panels by moving them to 2^31 or to the
/// largest float) is left out with everything under it, at the cost of one test; an element that is
/// merely off screen is kept but marked invisible, so that it is neither drawn nor laid out as text.
/// The layout goes down the tree once, each rectangle worked out from its parent's, and a frame built
/// again keeps its lists, so that a steady interface makes no new ones.
class CanvasFrame {
 public:
  /// Beyond this many pixels from the screen an element is taken as parked, not shown.
  static constexpr float kFarAway = 1.0e6f;

  void Build(Scene& scene, glm::ivec2 screenSize);
  const std::vector<CanvasElement>& Elements() const { return elements; }

  struct Hit {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = -1;  // the element's place in the drawing order; -1 for no hit
  };
  /// The topmost graphic under a screen point that takes pointers.
  Hit Raycast(glm::vec2 screenPoint) const;

 private:
  struct Layer {
    int sortingOrder = 0;
    std::vector<CanvasElement> elements;
    bool blursBelow = false;
  };
  struct Walk {
    size_t layer = 0;
    float alpha = 1;
    bool blocks = true;
    bool raycaster = false;
    /// The parent's rectangle in its own space; empty when the parent has none.
    Rect parentRect;
  };
  void Visit(SceneObject& object, Walk walk, bool isLayerRoot);
  size_t AddLayer(const Canvas& canvas);

  glm::ivec2 screen{0};
  /// The first `layerCount` are this frame's; those after them wait, lists and all, for a later one.
  std::vector<Layer> layers;
  size_t layerCount = 0;
  std::vector<size_t> drawingOrder;
  std::vector<Canvas*> canvases;
  std::vector<CanvasElement> elements;
};

}  // namespace nimbrel
