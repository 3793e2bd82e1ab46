#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

/// The rectangle of an interface element, placed against its parent's rectangle.
///
/// Its anchors are two points of the parent's rectangle as fractions of it (the lower left corner is
/// (0, 0), the upper right (1, 1)); the element's own size is the distance between them plus
/// `sizeDelta`, so anchors that are apart stretch it with the parent. Its pivot is the point of its own
/// rectangle, as fractions of it, that the anchored position places: the pivot stands at the anchored
/// position away from the anchors' reference point (the anchors blended by the pivot). Units are those
/// of the canvas, which are screen pixels divided by the canvas's scale.
///
/// The object's local x and y always follow: setting the anchored position moves the object, and a
/// local position set on the object itself (a tween of the transform, a reparenting that keeps the
/// world placement) is read back as the new anchored position. When the parent's rectangle changes
/// size, the element keeps its anchored position and moves with its anchors. Until the element is
/// first placed, when its object is first active, its anchored position is the one its data gives.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 AnchorMin() const { return anchorMin; }
  glm::vec2 AnchorMax() const { return anchorMax; }
  glm::vec2 Pivot() const { return pivot; }
  glm::vec2 SizeDelta() const { return sizeDelta; }
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);
  /// The anchored position with the object's local z.
  glm::vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(glm::vec3 value);

  /// The lower left and upper right corners' distances from their anchors.
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  /// Gives the element that width or height with its anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Width and height in canvas units.
  glm::vec2 Size() const;
  /// The rectangle in the object's own space: its lower left corner is minus the pivot times the size.
  Rect LocalRect() const;
  /// The four corners in the world (screen pixels on an overlay canvas), counter-clockwise from the
  /// lower left.
  std::array<glm::vec3, 4> WorldCorners() const;
  /// Whether a screen point lies inside the rectangle as it stands on screen.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  /// A screen point in the object's own space, where LocalRect is measured.
  glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

  /// Brings the object's local x and y in line with the anchored position and the parent's rectangle
  /// as it is now; the canvas does this for every element before it draws or takes pointers.
  void Place();
  /// The same, for a layout pass that goes down the tree and so already knows the parent's rectangle
  /// (empty when the parent has none); gives back this element's own rectangle, for its children.
  /// Not for a root canvas, whose rectangle is the screen's.
  Rect PlaceIn(const Rect& parent);
  /// The size and the rectangle this element has inside a parent rectangle, a root canvas aside.
  glm::vec2 SizeIn(const Rect& parent) const;
  Rect LocalRectIn(const Rect& parent) const;

 protected:
  void OnCreate() override { Place(); }

 private:
  /// The parent's rectangle in the parent's space: what the anchors are fractions of.
  Rect ParentRect() const;
  glm::vec2 ReferencePoint(const Rect& parent) const;
  /// Takes a local position that someone else set as the new anchored position; the parent's
  /// rectangle is worked out only then, when it is not given.
  void Reconcile(const Rect* parent = nullptr) const;
  void WriteLocal();
  void WriteLocal(const Rect& parent);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  mutable glm::vec2 anchoredPosition{0};
  glm::vec2 sizeDelta{100};

  bool placed = false;
  mutable glm::vec2 placedLocal{0};
  mutable glm::vec2 placedReference{0};

  NIMBREL_COMPONENT(RectTransform, Component, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
};

}  // namespace nimbrel
