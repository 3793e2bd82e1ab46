/*
 * Measures the active children that have rectangles, then places them one after another along the
 * group's axis. The first pass settles sizes and their total, which the second needs to align the
 * row as a whole. Both work in a space with y downward from the upper left corner and convert to
 * anchored positions at the end.
 */
#include "platform/ui/canvas/row_layout_group.h"

#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {

void RowLayoutGroup::Arrange() {
  if (const RectTransform* own = GetComponent<RectTransform>()) Arrange(own->LocalRect());
}

void RowLayoutGroup::Arrange(const Rect& area) {
  if (!GetComponent<RectTransform>()) return;
  rows.clear();
  for (SceneObject* child : Object().Children()) {
    if (!child->IsActiveSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) rows.push_back(rect);
  }
  if (rows.empty()) return;

  const float left = padding.x, right = padding.y, top = padding.z, bottom = padding.w;
  const glm::vec2 inner(area.width - left - right, area.height - top - bottom);
  const int along = IsVertical() ? 1 : 0;
  const int across = 1 - along;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float count = static_cast<float>(rows.size());

  sizes.clear();
  float total = spacing * (count - 1);
  for (RectTransform* row : rows) {
    glm::vec2 size = row->SizeIn(area);
    // Three children in an inner length of 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    // Control without forced expansion leaves the child's own size.
    if (control[along] && expand[along]) size[along] = (inner[along] - spacing * (count - 1)) / count;
    if (control[across] && expand[across]) size[across] = inner[across];
    total += size[along];
    sizes.push_back(size);
  }

  // Measured from the rectangle's upper left corner, x rightward and y downward.
  const glm::vec2 fraction = AnchorFraction(childAlignment);
  // Negative when the children overflow; a centred row then sticks out equally at both ends.
  const glm::vec2 slack = inner - (along == 0 ? glm::vec2(total, 0) : glm::vec2(0, total));
  float position = along == 0 ? left + slack.x * fraction.x : top + slack.y * (1 - fraction.y);
  for (size_t i = 0; i < rows.size(); ++i) {
    RectTransform& row = *rows[i];
    const glm::vec2 size = sizes[i];
    glm::vec2 corner;
    if (along == 0) {
      corner = {position, top + (inner.y - size.y) * (1 - fraction.y)};
    } else {
      corner = {left + (inner.x - size.x) * fraction.x, position};
    }
    position += size[along] + spacing;

    const glm::vec2 upperLeft(0, 1);
    // With both anchors on the parent's upper left corner, sizeDelta is the whole size and the
    // anchored position counts from that corner.
    if (row.AnchorMin() != upperLeft || row.AnchorMax() != upperLeft) row.SetAnchors(upperLeft, upperLeft);
    if (row.SizeDelta() != size) row.SetSizeDelta(size);
    const glm::vec2 pivot = row.Pivot();
    // The pivot is placed, not the corner, and y flips to upward: a 100 by 40 child at corner (10,
    // 20) with a centred pivot goes to (60, -40).
    const glm::vec2 anchored(corner.x + size.x * pivot.x, -(corner.y + size.y * (1 - pivot.y)));
    if (row.AnchoredPosition() != anchored) row.SetAnchoredPosition(anchored);
  }
}

}  // namespace nimbrel
