/*
 * Builds the quads of images: whole, cut into nine pieces around a border, or partly filled along
 * a line or around the centre. Populate takes the rectangle and tint once and hands them to the
 * routine for the image's type. Without a sprite the same shapes are drawn with no texture and the
 * full 0 to 1 range, and without a rectangle nothing is drawn.
 */
#include "platform/ui/graphics/ui_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/quad_sink.h"

namespace nimbrel {
namespace {

constexpr float kFullTurn = 360;
// Where a radial fill starts for each origin: bottom, right, top, left.
constexpr float kRadialStart[] = {-90, 0, 90, 180};

/// Maps a point of the rectangle to the matching point of the sprite's part of the texture.
struct UvMap {
  Rect rect;
  Rect uv;
  glm::vec2 operator()(glm::vec2 p) const {
    // A rectangle without width or height maps to its first edge instead of dividing by zero.
    const float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    const float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + fx * uv.width, uv.YMax() - fy * uv.height};
  }
};

/// Where a ray from the rectangle's centre at `degrees` leaves it.
glm::vec2 Boundary(const Rect& rect, float degrees) {
  const glm::vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  const glm::vec2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  // tx and ty are the distances along the ray to the vertical and horizontal sides, and the nearer
  // one is where it leaves. In a 200 by 100 rectangle at 45 degrees they are about 141 and 71, so
  // the ray leaves through the top, 50 right of the centre and 50 up. A ray parallel to a pair of
  // sides never meets them, hence infinity.
  const float tx = std::abs(direction.x) > 1e-6f ? rect.width / 2 / std::abs(direction.x) : INFINITY;
  const float ty = std::abs(direction.y) > 1e-6f ? rect.height / 2 / std::abs(direction.y) : INFINITY;
  return centre + direction * std::min(tx, ty);
}

float Wrap(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270.
  float wrapped = std::fmod(degrees, kFullTurn);
  return wrapped < 0 ? wrapped + kFullTurn : wrapped;
}

}  // namespace

void UiImage::SetFillAmount(float value) {
  // clamp would let NaN through, as its comparisons with NaN are false; the old amount is kept
  // instead.
  if (std::isnan(value)) return;
  fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void UiImage::Populate(QuadSink& sink) {
  const RectTransform* rectangle = Rectangle();
  if (!rectangle) return;
  const nimbrel::Rect rect = rectangle->LocalRect();
  const Color tint = TintedColor();
  switch (type) {
    case ImageType::Sliced:
      PopulateSliced(sink, rect, tint);
      return;
    case ImageType::Filled:
      PopulateFilled(sink, rect, tint);
      return;
    case ImageType::Simple:
      break;
  }
  sink.AddRect(rect, sprite ? sprite->Uv() : nimbrel::Rect{0, 0, 1, 1}, tint,
               sprite ? sprite->GetTexture() : nullptr);
}

void UiImage::PopulateSliced(QuadSink& sink, const nimbrel::Rect& rect, Color tint) {
  const glm::vec4 border = sprite ? sprite->Border() : glm::vec4(0);
  // A missing sprite also counts as having no border and leaves here, which is why the code below
  // can use `sprite` without a test.
  if (border == glm::vec4(0)) {
    sink.AddRect(rect, sprite ? sprite->Uv() : nimbrel::Rect{0, 0, 1, 1}, tint,
                 sprite ? sprite->GetTexture() : nullptr);
    return;
  }
  // Borders wider or taller than the rectangle shrink in proportion, as a frame would.
  glm::vec4 shown = border;
  const float across = border.x + border.z;
  const float up = border.y + border.w;
  // Borders of 30 and 10 in a rectangle 20 wide are halved to 15 and 5, which leaves no room for
  // the middle column.
  if (across > rect.width && across > 0) {
    shown.x *= rect.width / across;
    shown.z *= rect.width / across;
  }
  if (up > rect.height && up > 0) {
    shown.y *= rect.height / up;
    shown.w *= rect.height / up;
  }
  const nimbrel::Rect uv = sprite->Uv();
  const glm::vec2 texture = sprite->TextureSize();
  const std::array<float, 4> xs = {rect.x, rect.x + shown.x, rect.XMax() - shown.z, rect.XMax()};
  const std::array<float, 4> ys = {rect.y, rect.y + shown.y, rect.YMax() - shown.w, rect.YMax()};
  // Texture coordinates use the full border, not the shrunken one, so a squeezed corner still
  // shows its whole picture.
  const std::array<float, 4> us = {uv.x, uv.x + border.x / texture.x, uv.XMax() - border.z / texture.x,
                                   uv.XMax()};
  // v runs down the picture, so the bottom row of pieces has the largest v.
  const std::array<float, 4> vs = {uv.YMax(), uv.YMax() - border.y / texture.y, uv.y + border.w / texture.y,
                                   uv.y};
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      // Skips pieces without area, such as the columns of a zero border or a middle that the
      // borders have used up.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      sink.Add({glm::vec2(xs[column], ys[row]), glm::vec2(xs[column + 1], ys[row]),
                glm::vec2(xs[column + 1], ys[row + 1]), glm::vec2(xs[column], ys[row + 1])},
               {glm::vec2(us[column], vs[row]), glm::vec2(us[column + 1], vs[row]),
                glm::vec2(us[column + 1], vs[row + 1]), glm::vec2(us[column], vs[row + 1])},
               tint, sprite->GetTexture());
    }
  }
}

void UiImage::PopulateFilled(QuadSink& sink, const nimbrel::Rect& rect, Color tint) {
  if (fillAmount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    PopulateRadial(sink, rect, tint);
    return;
  }
  nimbrel::Rect part = rect;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = rect.width * fillAmount;
    // Origin 1 fills from the far side: a quarter of a rectangle from 0 to 200 then covers 150 to
    // 200. Other values leave the part at the near side.
    if (fillOrigin == 1) part.x = rect.XMax() - part.width;
  } else {
    part.height = rect.height * fillAmount;
    if (fillOrigin == 1) part.y = rect.YMax() - part.height;
  }
  // The map spans the whole rectangle, not the filled part, so filling uncovers the picture rather
  // than squeezing it.
  const UvMap map{rect, sprite ? sprite->Uv() : nimbrel::Rect{0, 0, 1, 1}};
  const glm::vec2 low = map({part.x, part.y});
  const glm::vec2 high = map({part.XMax(), part.YMax()});
  sink.Add({glm::vec2(part.x, part.y), glm::vec2(part.XMax(), part.y), glm::vec2(part.XMax(), part.YMax()),
            glm::vec2(part.x, part.YMax())},
           {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}, tint,
           sprite ? sprite->GetTexture() : nullptr);
}

void UiImage::PopulateRadial(QuadSink& sink, const nimbrel::Rect& rect, Color tint) {
  const UvMap map{rect, sprite ? sprite->Uv() : nimbrel::Rect{0, 0, 1, 1}};
  const std::shared_ptr<Texture> texture = sprite ? sprite->GetTexture() : nullptr;
  // At a full turn both edge points would fall on the same spot, so the whole rectangle is drawn
  // as one quad.
  if (fillAmount >= 1) {
    sink.AddRect(rect, map.uv, tint, texture);
    return;
  }
  if (rect.width <= 0 || rect.height <= 0) return;
  // The filled part is the rectangle cut by a sector from the start angle: a fan from the centre
  // through the sector's edge points and the corners it takes in, each triangle a quad whose last
  // two corners coincide.
  const float start = kRadialStart[std::clamp(fillOrigin, 0, 3)];
  const float sweep = fillAmount * kFullTurn;
  // Angles grow counter-clockwise, so a clockwise fill runs through them backwards.
  const float turn = fillClockwise ? -1.0f : 1.0f;
  const glm::vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  struct Point {
    // Degrees from the start angle in the direction of the fill, which puts points in order
    // whichever way it turns.
    float along;
    glm::vec2 at;
  };
  std::vector<Point> points = {{0, Boundary(rect, start)}, {sweep, Boundary(rect, start + turn * sweep)}};
  for (const glm::vec2 corner : {glm::vec2(rect.XMax(), rect.YMax()), glm::vec2(rect.x, rect.YMax()),
                                 glm::vec2(rect.x, rect.y), glm::vec2(rect.XMax(), rect.y)}) {
    const float angle = glm::degrees(std::atan2(corner.y - centre.y, corner.x - centre.x));
    // For a square filled clockwise by a quarter from the top, start is 90 and sweep 90. The upper
    // right corner at 45 degrees lies 45 along and is taken in; the upper left at 135 wraps to 315
    // and is left out.
    const float along = Wrap(turn * (angle - start));
    // A corner exactly on either end is already there as an edge point, so the comparisons are
    // strict.
    if (along > 0 && along < sweep) points.push_back({along, corner});
  }
  // The corners were added after both ends and in a fixed order, while the fan needs neighbours
  // next to each other.
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.along < b.along; });
  // No corner lies between two neighbouring points, so each triangle's outer side runs straight
  // along one side of the rectangle.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec2 a = points[i].at;
    const glm::vec2 b = points[i + 1].at;
    sink.Add({centre, a, b, b}, {map(centre), map(a), map(b), map(b)}, tint, texture);
  }
}

// The lowest quarter of the picture, y 0 and height 0.25, becomes v from 0.75 to 1.
void RawImage::Populate(QuadSink& sink) {
  const RectTransform* rectangle = Rectangle();
  if (!rectangle) return;
  // The shown part is given from the lower left; quads count v down from the top.
  const nimbrel::Rect uv{uvRect.x, 1 - uvRect.YMax(), uvRect.width, uvRect.height};
  sink.AddRect(rectangle->LocalRect(), uv, TintedColor(), texture);
}

}  // namespace nimbrel
