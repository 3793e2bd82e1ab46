#pragma once

namespace nimbrel {

/// An axis-aligned rectangle: its lower left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr bool Contains(float px, float py) const {
    return px >= x && px < XMax() && py >= y && py < YMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace nimbrel
