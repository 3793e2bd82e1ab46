#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/rect.h"

#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

namespace nimbrel {

class RectTransform;

/// Lays the active children of its rectangle out in a row, side by side or one above the other, with
/// `spacing` between them and `padding` (left, right, top, bottom) inside the edges; the row as a
/// whole, and each child across it, sit by `childAlignment`. Each child keeps its own size unless the
/// group controls that axis, in which case forcing expansion gives children an equal share of the
/// length and the whole breadth. Lists that fill as rows arrive, such as the team lists, use it; the
/// canvas arranges groups every frame before it places their children.
class RowLayoutGroup : public Component {
 public:
  glm::vec4 padding{0};
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Arrange();
  /// The same, with its own rectangle already worked out by a layout pass going down the tree.
  void Arrange(const Rect& area);

 protected:
  virtual bool IsVertical() const = 0;

  NIMBREL_COMPONENT(RowLayoutGroup, Component, padding, spacing, childAlignment, childControlWidth,
                    childControlHeight, childForceExpandWidth, childForceExpandHeight)

 private:
  // Kept from one arrangement to the next, so that a steady frame makes no new lists.
  std::vector<RectTransform*> rows;
  std::vector<glm::vec2> sizes;
};

class HorizontalLayoutGroup : public RowLayoutGroup {
 protected:
  bool IsVertical() const override { return false; }
  NIMBREL_COMPONENT(HorizontalLayoutGroup, RowLayoutGroup)
};

class VerticalLayoutGroup : public RowLayoutGroup {
 protected:
  bool IsVertical() const override { return true; }
  NIMBREL_COMPONENT(VerticalLayoutGroup, RowLayoutGroup)
};

}  // namespace nimbrel
