/*
 * Keeps one picture size for the whole process; SetSize clamps each side by itself, so 0 by 600
 * becomes 1 by 600.
 */
#include "platform/components/screen.h"

#include <algorithm>

namespace nimbrel::Screen {
namespace {

glm::ivec2& Current() {
  static glm::ivec2 size{kDefaultWidth, kDefaultHeight};
  return size;
}

}  // namespace

glm::ivec2 Size() {
  return Current();
}

int Width() {
  return Current().x;
}

int Height() {
  return Current().y;
}

void SetSize(glm::ivec2 size) {
  Current() = {std::max(size.x, 1), std::max(size.y, 1)};
}

}  // namespace nimbrel::Screen
