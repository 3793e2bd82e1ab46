/*
 * Splits an anchor into column and row by its place in TextAnchor, whose order must therefore stay
 * three to a row, from the top down.
 */
#include "platform/ui/ui_types.h"

namespace nimbrel {
namespace {

constexpr int kColumns = 3;

int Column(TextAnchor anchor) {
  return static_cast<int>(anchor) % kColumns;
}
int Row(TextAnchor anchor) {
  return static_cast<int>(anchor) / kColumns;
}

}  // namespace

// LowerCenter is 7: column 7 % 3 = 1 and row 7 / 3 = 2 give (0.5, 0).
glm::vec2 AnchorFraction(TextAnchor anchor) {
  return {static_cast<float>(Column(anchor)) * 0.5f, 1.0f - static_cast<float>(Row(anchor)) * 0.5f};
}

HorizontalAlignment HorizontalOf(TextAnchor anchor) {
  // Relies on HorizontalAlignment listing its values in column order, left to right.
  return static_cast<HorizontalAlignment>(Column(anchor));
}

VerticalAlignment VerticalOf(TextAnchor anchor) {
  return static_cast<VerticalAlignment>(Row(anchor));
}

}  // namespace nimbrel
