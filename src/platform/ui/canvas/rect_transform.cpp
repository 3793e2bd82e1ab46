/*
 * Keeps an element's anchored position and its object's local x and y in step, in both directions.
 * WriteLocal pushes the anchored position out to the object and remembers what it wrote and the
 * reference point it used; Reconcile compares the object with that memory and pulls a foreign
 * change back in. Code that changes anchors or pivot therefore reconciles first and writes
 * afterwards. Sizes and reference points come from the parent's rectangle, either passed down by a
 * layout pass or worked out by climbing the tree.
 */
#include "platform/ui/canvas/rect_transform.h"

#include "platform/ui/canvas/canvas.h"

namespace nimbrel {

void RectTransform::SetAnchorMin(glm::vec2 value) {
  SetAnchors(value, anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Must come before the new anchors are stored: a position set on the object from outside has to
  // be measured from the old reference point.
  Reconcile();
  anchorMin = min;
  anchorMax = max;
  WriteLocal();
}

void RectTransform::SetPivot(glm::vec2 value) {
  Reconcile();
  pivot = value;
  WriteLocal();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  // The reference point depends on the anchors, the pivot and the parent but not on this size, so
  // the object's own local position stays valid.
  sizeDelta = value;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Reconcile();
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  // No Reconcile is needed, since the new value replaces whatever an outside move would have
  // given.
  anchoredPosition = value;
  WriteLocal();
}

glm::vec3 RectTransform::AnchoredPosition3D() const {
  return {AnchoredPosition(), Object().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
  const glm::vec3 local = Object().LocalPosition();
  if (local.z != value.z) Object().SetLocalPosition({local.x, local.y, value.z});
  SetAnchoredPosition({value.x, value.y});
}

glm::vec2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + sizeDelta * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 offset = value - OffsetMin();
  sizeDelta -= offset;
  // Moves the lower left corner and holds the upper right. With size 100, pivot 0.5 and position
  // 0, the offset is -50; setting -30 gives size 80 and position 10, so the upper right stays at
  // 50. OffsetMin has already reconciled the position read here.
  SetAnchoredPosition(anchoredPosition + offset * (glm::vec2(1) - pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 offset = value - OffsetMax();
  sizeDelta += offset;
  SetAnchoredPosition(anchoredPosition + offset * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Rect parent = ParentRect();
  const float parentSize = i == 0 ? parent.width : parent.height;
  // Solves SizeIn for sizeDelta: in a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a
  // width of 150 needs -50.
  sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

glm::vec2 RectTransform::Size() const {
  if (const Canvas* canvas = Canvas::RootOn(Object())) return canvas->Size();
  return SizeIn(ParentRect());
}

glm::vec2 RectTransform::SizeIn(const Rect& parent) const {
  return (anchorMax - anchorMin) * glm::vec2(parent.width, parent.height) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
  // A root canvas stands at the screen's centre, whatever pivot its data gives.
  if (const Canvas* canvas = Canvas::RootOn(Object())) {
    const glm::vec2 size = canvas->Size();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
  }
  return LocalRectIn(ParentRect());
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
  const glm::vec2 size = SizeIn(parent);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = LocalRect();
  const SceneObject& object = Object();
  return {object.TransformPoint({r.x, r.y, 0}), object.TransformPoint({r.XMax(), r.y, 0}),
          object.TransformPoint({r.XMax(), r.YMax(), 0}), object.TransformPoint({r.x, r.YMax(), 0})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  const glm::vec2 local = ScreenToLocal(screenPoint);
  const Rect r = LocalRect();
  // Points exactly on an edge count as inside.
  return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
  return glm::vec2(Object().InverseTransformPoint({screenPoint, 0}));
}

void RectTransform::Place() {
  Reconcile();
  if (Canvas::RootOn(Object())) return;
  PlaceIn(ParentRect());
}

Rect RectTransform::PlaceIn(const Rect& parent) {
  Reconcile(&parent);
  // After Reconcile the object already agrees with the anchored position, so a write is due only
  // on first placement or when the reference point has moved, as when the parent was resized.
  if (!placed || ReferencePoint(parent) != placedReference) WriteLocal(parent);
  return LocalRectIn(parent);
}

Rect RectTransform::ParentRect() const {
  const SceneObject* parent = Object().Parent();
  const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  // LocalRect asks for its own parent in turn, so this climbs until a root canvas or a parent
  // without a rectangle. The empty rectangle leaves a child just its sizeDelta as size.
  return parentRect ? parentRect->LocalRect() : Rect{};
}

glm::vec2 RectTransform::ReferencePoint(const Rect& parent) const {
  const glm::vec2 origin(parent.x, parent.y);
  const glm::vec2 size(parent.width, parent.height);
  const glm::vec2 low = origin + anchorMin * size;
  const glm::vec2 high = origin + anchorMax * size;
  // A parent from x = -200 with width 400 and anchors 0.25 and 0.75 gives low -100 and high 100;
  // pivot 0.5 puts the reference at 0.
  return low + (high - low) * pivot;
}

void RectTransform::Reconcile(const Rect* parent) const {
  // Before the first placement the local position says nothing about the anchored one, so the
  // loaded value stands.
  if (!placed) return;
  const glm::vec2 local(Object().LocalPosition());
  if (local == placedLocal) return;
  placedReference = ReferencePoint(parent ? *parent : ParentRect());
  anchoredPosition = local - placedReference;
  placedLocal = local;
}

void RectTransform::WriteLocal() {
  if (Canvas::RootOn(Object())) return;
  WriteLocal(ParentRect());
}

void RectTransform::WriteLocal(const Rect& parent) {
  placedReference = ReferencePoint(parent);
  const glm::vec2 target = placedReference + anchoredPosition;
  const glm::vec3 local = Object().LocalPosition();
  if (local.x != target.x || local.y != target.y) Object().SetLocalPosition({target, local.z});
  placedLocal = target;
  placed = true;
}

}  // namespace nimbrel
