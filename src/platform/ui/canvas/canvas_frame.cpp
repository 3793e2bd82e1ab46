#include "platform/ui/canvas/canvas_frame.h"

#include <algorithm>
#include <cmath>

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
  for (const GraphicRaycaster* raycaster : object.GetComponents<GraphicRaycaster>()) {
    if (raycaster->IsEnabled()) return true;
  }
  return false;
}

bool Parked(glm::vec3 position) {
  return !std::isfinite(position.x) || !std::isfinite(position.y) ||
         std::abs(position.x) > CanvasFrame::kFarAway || std::abs(position.y) > CanvasFrame::kFarAway;
}

bool OnScreen(const RectTransform& rect, glm::ivec2 screen) {
  const auto corners = rect.WorldCorners();
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const glm::vec3& corner : corners) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return false;
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return maxX >= 0 && minX <= static_cast<float>(screen.x) && maxY >= 0 &&
         minY <= static_cast<float>(screen.y);
}

}  // namespace

void CanvasFrame::Build(Scene& scene, glm::ivec2 screenSize) {
  screen = screenSize;
  Canvases::SetScreenSize(screenSize);
  layers.clear();
  elements.clear();
  for (Canvas* canvas : Canvas::EnabledIn(scene)) {
    SceneObject& object = canvas->Object();
    if (!object.IsActiveInHierarchy() || !canvas->IsRoot()) continue;
    canvas->Fit(screenSize);
    layers.push_back({canvas->sortingOrder, layers.size(), {}, canvas->blursBelow});
    Walk walk;
    walk.layer = layers.size() - 1;
    walk.raycaster = HasRaycaster(object);
    Visit(object, walk, true);
  }
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
  const auto blurring =
      std::find_if(layers.begin(), layers.end(), [](const Layer& l) { return l.blursBelow; });
  for (auto layer = layers.begin(); layer != layers.end(); ++layer) {
    for (CanvasElement& element : layer->elements) {
      element.underBlur = blurring != layers.end() && layer < blurring;
      elements.push_back(std::move(element));
    }
  }
}

void CanvasFrame::Visit(SceneObject& object, Walk walk, bool isLayerRoot) {
  if (!object.IsActiveInHierarchy()) return;
  if (!isLayerRoot) {
    for (const Canvas* canvas : object.GetComponents<Canvas>()) {
      if (!canvas->IsEnabled()) continue;
      // The graphics below belong to this canvas now: they take pointers only through its raycaster.
      if (canvas->overrideSorting) {
        layers.push_back({canvas->sortingOrder, layers.size(), {}, canvas->blursBelow});
        walk.layer = layers.size() - 1;
      }
      walk.raycaster = HasRaycaster(object);
      break;
    }
  }
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect) {
    rect->Place();
    if (Parked(object.Position())) return;
    for (RowLayoutGroup* group : object.GetComponents<RowLayoutGroup>()) {
      if (group->IsEnabled()) group->Arrange();
    }
  }
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->IsEnabled()) continue;
    if (group->ignoreParentGroups) {
      walk.alpha = 1;
      walk.blocks = true;
    }
    walk.alpha *= group->alpha;
    walk.blocks = walk.blocks && group->blocksRaycasts;
  }
  if (rect) {
    bool visible = false;
    bool measured = false;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->IsEnabled()) continue;
      if (!measured) {
        visible = OnScreen(*rect, screen);
        measured = true;
      }
      CanvasElement element;
      element.graphic = Ref<Graphic>(graphic);
      element.alpha = walk.alpha;
      element.takesPointers = walk.raycaster && walk.blocks;
      element.sortingOrder = layers[walk.layer].sortingOrder;
      element.visible = visible;
      layers[walk.layer].elements.push_back(std::move(element));
    }
  }
  const auto& children = object.Children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], walk, false);
}

CanvasFrame::Hit CanvasFrame::Raycast(glm::vec2 screenPoint) const {
  for (size_t i = elements.size(); i-- > 0;) {
    const CanvasElement& element = elements[i];
    if (!element.visible || !element.takesPointers) continue;
    Graphic* graphic = element.graphic.Get();
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->raycastTarget) continue;
    if (!graphic->HitTest(screenPoint)) continue;
    return {Ref<SceneObject>(&graphic->Object()), element.graphic, element.sortingOrder, static_cast<int>(i)};
  }
  return {};
}

}  // namespace nimbrel
