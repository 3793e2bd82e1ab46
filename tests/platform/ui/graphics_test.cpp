/*
 * Builds images and text on a canvas, collects the quads they would draw and compares corners and
 * texture coordinates with figures worked out by hand. In the upright quads checked here corner 0
 * is the lower left and corner 2 the upper right; screen y grows upwards while texture v grows
 * downwards. Collecting also lays out text that is on screen, so Quads runs before a test reads a
 * layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/graphics/ui_text.h"
#include "ui_fixture.h"

namespace nimbrel {
namespace {

class Graphics : public testing::UiTest {
 protected:
  /// A 400 × 200 image at the screen's centre, so its lower left corner is (760, 440).
  UiImage& Image() {
    // Each call makes another canvas, whose quads would be collected as well, so a test calls this
    // once.
    SceneObject& canvas = MakeCanvas("Canvas");
    return MakeImage(canvas, "Bar", {0, 0}, {400, 200});
  }
  // A 100 × 50 picture in a 200 × 100 texture, 80 pixels from its left and 10 from its top.
  std::shared_ptr<Sprite> Picture(glm::vec4 border = glm::vec4(0)) {
    // The coordinates follow from the sizes alone, so the texture may be null. The picture's u
    // runs from 80 / 200 = 0.4 to 180 / 200 = 0.9, and its v from 0.1 at the top to 0.6 at the
    // bottom.
    return std::make_shared<Sprite>(nullptr, glm::vec2(200, 100), Rect{80, 10, 100, 50}, border);
  }
};

// Sums the signed area of each quad with the shoelace formula, so corners must follow the outline
// and all quads must turn the same way, or they would cancel out. A corner that repeats its
// neighbour adds nothing, so triangles count correctly.
float Area(const std::vector<UiQuad>& quads) {
  float area = 0;
  for (const UiQuad& q : quads) {
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
      area += (a.x * b.y - b.x * a.y) / 2;
    }
  }
  return std::abs(area);
}

TEST_F(Graphics, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  UiImage& image = Image();
  // The border is given as left, bottom, right, top. The middle piece therefore ends at x 1160 -
  // 20 = 1140 and y 640 - 15 = 625.
  image.SetSprite(Picture({10, 5, 20, 15}));
  image.SetImageType(UiImage::ImageType::Sliced);
  const std::vector<UiQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 9u);
  // Lower left piece: 10 × 5 units showing the picture's lower left 10 × 5 pixels.
  EXPECT_EQ(quads[0].corners[0], glm::vec2(760, 440));
  EXPECT_EQ(quads[0].corners[2], glm::vec2(770, 445));
  EXPECT_FLOAT_EQ(quads[0].uvs[0].x, 80.0f / 200);
  EXPECT_FLOAT_EQ(quads[0].uvs[0].y, 60.0f / 100);
  EXPECT_FLOAT_EQ(quads[0].uvs[2].x, 90.0f / 200);
  EXPECT_FLOAT_EQ(quads[0].uvs[2].y, 55.0f / 100);
  // The middle stretches over what the borders leave: 370 × 180.
  EXPECT_EQ(quads[4].corners[0], glm::vec2(770, 445));
  EXPECT_EQ(quads[4].corners[2], glm::vec2(1140, 625));
  // Upper right piece ends at the picture's upper right corner.
  EXPECT_EQ(quads[8].corners[2], glm::vec2(1160, 640));
  EXPECT_FLOAT_EQ(quads[8].uvs[2].x, 180.0f / 200);
  EXPECT_FLOAT_EQ(quads[8].uvs[2].y, 10.0f / 100);

  image.SetFillCenter(false);
  EXPECT_EQ(Quads().size(), 8u);
}

TEST_F(Graphics, AFilledImageShowsItsAmountFromItsOrigin) {
  UiImage& image = Image();
  image.SetSprite(Picture());
  image.SetImageType(UiImage::ImageType::Filled);
  image.SetFillAmount(0.25f);
  // A fill cuts the picture instead of squeezing it: a quarter of the width is 100 units and shows
  // u 0.4 to 0.4 + 0.25 × 0.5 = 0.525. Origin 0 starts at the left or bottom, origin 1 at the
  // right or top.
  const struct {
    UiImage::FillMethod method;
    int origin;
    glm::vec2 low, high;
    float uLow, uHigh, vLow, vHigh;
  } cases[] = {
      {UiImage::FillMethod::Horizontal, 0, {760, 440}, {860, 640}, 0.4f, 0.525f, 0.6f, 0.1f},
      {UiImage::FillMethod::Horizontal, 1, {1060, 440}, {1160, 640}, 0.775f, 0.9f, 0.6f, 0.1f},
      {UiImage::FillMethod::Vertical, 0, {760, 440}, {1160, 490}, 0.4f, 0.9f, 0.6f, 0.475f},
      {UiImage::FillMethod::Vertical, 1, {760, 590}, {1160, 640}, 0.4f, 0.9f, 0.225f, 0.1f},
  };
  for (const auto& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    const std::vector<UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], c.low) << c.origin;
    EXPECT_EQ(quads[0].corners[2], c.high) << c.origin;
    EXPECT_NEAR(quads[0].uvs[0].x, c.uLow, 1e-6f);
    EXPECT_NEAR(quads[0].uvs[2].x, c.uHigh, 1e-6f);
    EXPECT_NEAR(quads[0].uvs[0].y, c.vLow, 1e-6f);
    EXPECT_NEAR(quads[0].uvs[2].y, c.vHigh, 1e-6f);
  }

  // Amounts above 1 are held at 1, and an amount of 0 yields no quad at all instead of an empty
  // one.
  image.SetFillAmount(7);
  EXPECT_EQ(image.FillAmount(), 1);
  image.SetFillAmount(0);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(Graphics, ARadialFillSweepsFromItsOriginLikeAClockHand) {
  UiImage& image = Image();
  image.SetImageType(UiImage::ImageType::Filled);
  image.SetFillMethod(UiImage::FillMethod::Radial360);
  image.SetFillOrigin(2);  // from the top
  const glm::vec2 centre(960, 540);
  const struct {
    float amount;
    bool clockwise;
    float minX, maxX;  // where the filled part lies across
  } cases[] = {
      {0.25f, true, 960, 1160},
      {0.25f, false, 760, 960},
      {0.5f, true, 960, 1160},
      {0.75f, true, 760, 1160},
  };
  for (const auto& c : cases) {
    image.SetFillAmount(c.amount);
    image.SetFillClockwise(c.clockwise);
    const std::vector<UiQuad> quads = Quads();
    // The area shows how much is filled but not on which side, so the x limits below check the
    // direction. A quarter of 400 × 200 is 20000.
    EXPECT_NEAR(Area(quads), 400 * 200 * c.amount, 1) << c.amount;
    for (const UiQuad& q : quads) {
      // The pieces form a fan, each starting at the image's centre.
      EXPECT_EQ(q.corners[0], centre);
      for (const glm::vec2 corner : q.corners) {
        EXPECT_GE(corner.x, c.minX - 1e-3f) << c.amount;
        EXPECT_LE(corner.x, c.maxX + 1e-3f) << c.amount;
      }
    }
  }
}

TEST_F(Graphics, TextShowsAtItsSizeOnScreenAndOnlyWhereTheScreenIs) {
  SceneObject& canvas = MakeCanvas("Canvas");
  auto& text = MakeRect(canvas, "Title", {0, 0}, {600, 80}).AddComponent<UiText>();
  text.SetText("Settings");
  text.SetFontSize(40);
  text.SetAlignment(TextAnchor::MiddleCenter);
  Quads();
  EXPECT_EQ(text.Layout().size, 40);
  // On a screen half as tall the canvas is scaled by half, and the glyphs are drawn at 20 pixels.
  screen = {960, 540};
  // Collecting uses the new screen size: 540 / 1080 gives a scale of 0.5, and 40 × 0.5 = 20.
  const std::vector<UiQuad> half = Quads();
  EXPECT_EQ(text.Layout().size, 20);
  ASSERT_FALSE(half.empty());
  EXPECT_EQ(half[0].kind, QuadKind::Text);
  EXPECT_LT(half[0].corners[2].y - half[0].corners[0].y, 21);

  // A size in the markup is in canvas units too.
  text.SetText("<size=80>H</size>");
  const std::vector<UiQuad> tagged = Quads();
  ASSERT_EQ(tagged.size(), 1u);
  // The tagged size is halved as well, to 40 pixels, so the letter must be taller than 20 and
  // lower than 40.
  const float height = tagged[0].corners[2].y - tagged[0].corners[0].y;
  EXPECT_GT(height, 20);
  EXPECT_LT(height, 40);

  text.Rectangle()->SetAnchoredPosition({0, 2000});
  text.SetText("Off screen");
  EXPECT_TRUE(Quads().empty());
  // The layout still holds the previous text without its markup: text off the screen is not laid
  // out again, even when its string changes.
  EXPECT_EQ(text.Layout().lines.front().text, "H");
}

}  // namespace
}  // namespace nimbrel
