/*
 * Flattens the canvas trees of a scene into one list of graphics in drawing order, and hit-tests
 * points against that list. Build starts a Visit at each active root canvas; the visit goes from
 * parent to child, handing down rectangle, alpha and pointer state in a Walk passed by value, so
 * siblings do not affect each other. Elements are gathered per layer, then the layers are sorted
 * and joined. Raycast reads the joined list, so its order and visibility are those of the last
 * Build.
 */
#include "platform/ui/canvas/canvas_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/row_layout_group.h"
#include "platform/ui/graphics/graphic.h"

namespace nimbrel {
namespace {

bool HasRaycaster(const SceneObject& object) {
  bool found = false;
  object.ForEachComponent<GraphicRaycaster>(
      [&](const GraphicRaycaster& raycaster) { found = found || raycaster.IsEnabled(); });
  return found;
}

// The finite test is needed because a NaN compares false with kFarAway and would otherwise pass as
// a normal position.
bool Parked(glm::vec3 position) {
  return !std::isfinite(position.x) || !std::isfinite(position.y) ||
         std::abs(position.x) > CanvasFrame::kFarAway || std::abs(position.y) > CanvasFrame::kFarAway;
}

bool OnScreen(const SceneObject& object, const Rect& rect, glm::ivec2 screen) {
  const glm::mat4& toWorld = object.LocalToWorld();
  const glm::vec2 local[] = {
      {rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (size_t i = 0; i < std::size(local); ++i) {
    const glm::vec4 corner = toWorld * glm::vec4(local[i], 0, 1);
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return false;
    minX = i == 0 ? corner.x : std::min(minX, corner.x);
    maxX = i == 0 ? corner.x : std::max(maxX, corner.x);
    minY = i == 0 ? corner.y : std::min(minY, corner.y);
    maxY = i == 0 ? corner.y : std::max(maxY, corner.y);
  }
  // Compares the bounding box of the four transformed corners, edges included. A rotated rectangle
  // may therefore count as on screen when only its box reaches it, which costs a needless draw but
  // never hides a graphic.
  return maxX >= 0 && minX <= static_cast<float>(screen.x) && maxY >= 0 &&
         minY <= static_cast<float>(screen.y);
}

}  // namespace

void CanvasFrame::Build(Scene& scene, glm::ivec2 screenSize) {
  screen = screenSize;
  // Must come before any canvas is fitted, since Fit derives its scale from the size stored here.
  Canvases::SetScreenSize(screenSize);
  layerCount = 0;
  elements.clear();
  Canvas::EnabledIn(scene, canvases);
  for (Canvas* canvas : canvases) {
    SceneObject& object = canvas->Object();
    if (!object.IsActiveInHierarchy() || !canvas->IsRoot()) continue;
    canvas->Fit(screenSize);
    Walk walk;
    walk.layer = AddLayer(*canvas);
    walk.raycaster = HasRaycaster(object);
    Visit(object, walk, true);
  }
  // Layers of equal sorting order keep the order they were met in.
  drawingOrder.clear();
  // An insertion sort that stops at an equal order, which keeps it stable: layers with orders 5,
  // 0, 5 come out as indices 1, 0, 2.
  for (size_t i = 0; i < layerCount; ++i) {
    auto at = drawingOrder.end();
    while (at != drawingOrder.begin() && layers[*(at - 1)].sortingOrder > layers[i].sortingOrder) --at;
    drawingOrder.insert(at, i);
  }
  // The lowest blurring layer decides alone. Layers before it are marked as under the blur; that
  // layer and the ones after it are not, even if a higher one blurs as well.
  const auto blurring = std::find_if(drawingOrder.begin(), drawingOrder.end(),
                                     [this](size_t layer) { return layers[layer].blursBelow; });
  for (auto layer = drawingOrder.begin(); layer != drawingOrder.end(); ++layer) {
    for (CanvasElement& element : layers[*layer].elements) {
      element.underBlur = blurring != drawingOrder.end() && layer < blurring;
      elements.push_back(std::move(element));
    }
  }
}

size_t CanvasFrame::AddLayer(const Canvas& canvas) {
  // Layers are reused from one build to the next and only the first layerCount are current. The
  // result is an index because the list may grow while the visit is still under way.
  if (layerCount == layers.size()) layers.emplace_back();
  Layer& layer = layers[layerCount];
  layer.sortingOrder = canvas.sortingOrder;
  layer.elements.clear();
  layer.blursBelow = canvas.blursBelow;
  return layerCount++;
}

void CanvasFrame::Visit(SceneObject& object, Walk walk, bool isLayerRoot) {
  if (!object.IsActiveInHierarchy()) return;
  // Build has already given a root its layer and raycaster; repeating it here would add a second
  // layer for a root with overrideSorting set.
  if (!isLayerRoot) {
    bool canvasSeen = false;
    object.ForEachComponent<Canvas>([&](const Canvas& canvas) {
      if (canvasSeen || !canvas.IsEnabled()) return;
      canvasSeen = true;
      // The graphics below belong to this canvas now: they take pointers only through its raycaster.
      if (canvas.overrideSorting) walk.layer = AddLayer(canvas);
      walk.raycaster = HasRaycaster(object);
    });
  }
  RectTransform* rect = object.GetComponent<RectTransform>();
  const Rect parentRect = walk.parentRect;
  // Children of an object without a RectTransform get a default rectangle, not the one from
  // further up.
  walk.parentRect = {};
  if (rect) {
    walk.parentRect = isLayerRoot ? rect->LocalRect() : rect->PlaceIn(parentRect);
    // Leaves out everything below the object too, as its children are visited only at the end.
    if (Parked(object.Position())) return;
    object.ForEachComponent<RowLayoutGroup>([&](RowLayoutGroup& group) {
      if (group.IsEnabled()) group.Arrange(walk.parentRect);
    });
  }
  object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
    if (!group.IsEnabled()) return;
    // The reset comes before the group's own values, so those still count: under an alpha of 0.5,
    // a group of 0.8 gives 0.4, or 0.8 if it ignores its parents. Without the reset, blocking that
    // was turned off above cannot be turned on again.
    if (group.ignoreParentGroups) {
      walk.alpha = 1;
      walk.blocks = true;
    }
    walk.alpha *= group.alpha;
    walk.blocks = walk.blocks && group.blocksRaycasts;
  });
  if (rect) {
    bool visible = false;
    bool measured = false;
    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
      if (!graphic.IsEnabled()) return;
      // The graphics of one object share its rectangle, so it is measured once, and not at all
      // when none is enabled.
      if (!measured) {
        visible = OnScreen(object, walk.parentRect, screen);
        measured = true;
      }
      CanvasElement element;
      element.graphic = Ref<Graphic>(&graphic);
      element.alpha = walk.alpha;
      element.takesPointers = walk.raycaster && walk.blocks;
      element.sortingOrder = layers[walk.layer].sortingOrder;
      element.visible = visible;
      layers[walk.layer].elements.push_back(std::move(element));
    });
  }
  const auto& children = object.Children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], walk, false);
}

CanvasFrame::Hit CanvasFrame::Raycast(glm::vec2 screenPoint) const {
  // Runs from the last drawn element to the first, so the topmost hit wins. The test comes before
  // the decrement, so index 0 is included and an empty list ends at once without wrapping.
  for (size_t i = elements.size(); i-- > 0;) {
    const CanvasElement& element = elements[i];
    if (!element.visible || !element.takesPointers) continue;
    Graphic* graphic = element.graphic.Get();
    // A graphic may have been destroyed or disabled since the build, so its state is asked for
    // again here.
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->raycastTarget) continue;
    if (!graphic->HitTest(screenPoint)) continue;
    return {Ref<SceneObject>(&graphic->Object()), element.graphic, element.sortingOrder, static_cast<int>(i)};
  }
  return {};
}

}  // namespace nimbrel
