/*
 * Checks where interface objects end up on the screen: canvas scaling and anchors, anchored
 * against local positions, panels moved far away, rows, and screens made from templates. The tests
 * build a small tree with the fixture's helpers, change it, and call Quads() where the layout must
 * be brought up to date before they read corners or quads. Corners are in screen pixels with y
 * growing upwards, while sizes and anchored positions are in canvas units, which the canvas scale
 * turns into pixels.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/scene/template.h"
#include "platform/ui/canvas/row_layout_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/ui_text.h"
#include "ui_fixture.h"

namespace nimbrel {
namespace {

class CanvasLayout : public testing::UiTest {};

// Corner 0 is the lower left and corner 2 the upper right, so this holds for rectangles that are
// not rotated.
Rect Bounds(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

TEST_F(CanvasLayout, AnchorsAndScalingFollowTheScreenFromTheReferenceSize) {
  // Laid out for 1920 × 1080: a 200 × 100 badge in the upper right corner, 20 units in from both
  // edges, and a bar stretched along the bottom with 40 units at each end.
  SceneObject& canvas = MakeCanvas("Hud");
  auto& scaler = *canvas.GetComponent<CanvasScaler>();
  auto& badge = MakeRect(canvas, "Badge", {0, 0}, {200, 100}).AddComponent<UiImage>();
  RectTransform& badgeRect = *badge.Rectangle();
  // With both anchors and the pivot in the upper right corner, the anchored position is the
  // distance between the parent's corner and the badge's own.
  badgeRect.SetAnchors({1, 1}, {1, 1});
  badgeRect.SetPivot({1, 1});
  badgeRect.SetAnchoredPosition({-20, -20});
  RectTransform& bar = *MakeRect(canvas, "Bar", {0, 0}, {0, 0}).AddComponent<UiImage>().Rectangle();
  // The anchors lie at the two ends of the parent's bottom edge, so the offsets are insets from
  // those ends. The bar's height is 60 - 10 = 50 units at whatever width the screen has.
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  bar.SetOffsetMin({40, 10});
  bar.SetOffsetMax({-40, 60});

  // A match of 0 takes the width's ratio and 1 the height's. Between them the ratios are blended
  // by powers, not averaged: at 2400 × 1080 they are 1.25 and 1, and halfway is the square root of
  // 1.25, about 1.118. At 1440 × 1080 it is the square root of 0.75.
  const struct {
    const char* screen;
    glm::ivec2 size;
    float match;
    float scale;
  } cases[] = {
      {"16:9 by width", {1920, 1080}, 0, 1},           {"16:9 by height", {1280, 720}, 1, 2.0f / 3},
      {"20:9 by width", {2400, 1080}, 0, 1.25f},       {"20:9 by height", {2400, 1080}, 1, 1},
      {"20:9 halfway", {2400, 1080}, 0.5f, 1.118034f}, {"4:3 by width", {1440, 1080}, 0, 0.75f},
      {"4:3 by height", {1024, 768}, 1, 0.7111111f},   {"4:3 halfway", {1440, 1080}, 0.5f, 0.8660254f},
  };
  for (const auto& c : cases) {
    screen = c.size;
    scaler.matchWidthOrHeight = c.match;
    Quads();
    const float s = c.scale;
    const glm::vec2 size(c.size);
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), s, 1e-5f) << c.screen;
    // The canvas measures itself in units, so at 2400 pixels and a scale of 1.25 it is 1920 wide.
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->Size().x, size.x / s, 1e-2f) << c.screen;
    const Rect b = Bounds(badgeRect);
    EXPECT_NEAR(b.XMax(), size.x - 20 * s, 1e-2f) << c.screen;
    EXPECT_NEAR(b.YMax(), size.y - 20 * s, 1e-2f) << c.screen;
    EXPECT_NEAR(b.width, 200 * s, 1e-2f) << c.screen;
    const Rect stretched = Bounds(bar);
    EXPECT_NEAR(stretched.x, 40 * s, 1e-2f) << c.screen;
    EXPECT_NEAR(stretched.XMax(), size.x - 40 * s, 1e-2f) << c.screen;
    EXPECT_NEAR(stretched.y, 10 * s, 1e-2f) << c.screen;
    EXPECT_NEAR(stretched.height, 50 * s, 1e-2f) << c.screen;
    // Scaling must not write back into the position that was set.
    EXPECT_EQ(badgeRect.AnchoredPosition(), glm::vec2(-20, -20)) << c.screen;
  }
}

TEST_F(CanvasLayout, ALocalPositionSetOnTheObjectIsReadBackAsTheAnchoredPosition) {
  SceneObject& canvas = MakeCanvas("Hangar");
  RectTransform& panel = *MakeRect(canvas, "Collectors", {0, -271}, {600, 300}).GetComponent<RectTransform>();
  // New anchors keep the anchored position and move the panel instead. The parent's top edge is
  // 540 above its centre, so the local y becomes 540 - 271.
  panel.SetAnchors({0.5f, 1}, {0.5f, 1});
  EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(0, -271));
  EXPECT_EQ(panel.Object().LocalPosition(), glm::vec3(0, 540 - 271, 0));

  // The other way round: the anchored position follows from the local one, 537 - 540 = -3.
  panel.Object().SetLocalPosition({0, 537, 0});
  EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(0, -3));
  // Reparented keeping its place on screen, it measures itself from its new parent.
  SceneObject& frame = MakeRect(canvas, "Frame", {100, 0}, {800, 800});
  // The frame is centred at x 100 and its top edge is 400 above the centre. The panel's place is
  // unchanged, so it reads 0 - 100 across and 537 - 400 up.
  panel.Object().SetParent(&frame, true);
  EXPECT_NEAR(panel.AnchoredPosition().x, -100, 1e-3f);
  EXPECT_NEAR(panel.AnchoredPosition().y, 537 - 400, 1e-3f);
}

TEST_F(CanvasLayout, AParkedPanelMakesNoQuadsAndComesBackExactly) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& panel = MakeImage(canvas, "SettingsDialogPanel", {0, 0}, {600, 400}).Object();
  auto& title = MakeRect(panel, "Title", {0, 150}, {500, 60}).AddComponent<UiText>();
  title.SetText("Settings");
  title.SetFontSize(32);
  MakeImage(panel, "Frame", {0, -50}, {500, 200});
  RectTransform& rect = *panel.GetComponent<RectTransform>();
  const std::vector<UiQuad> shown = Quads();
  ASSERT_GT(shown.size(), 3u);

  // Just above 2^31 neighbouring floats are 256 apart, so a panel's size and its children's
  // offsets are lost in corners that far out. Coming back exactly therefore needs the places
  // worked out anew from the stored values, not by moving the old corners.
  const struct {
    const char* where;
    glm::vec3 far;
  } cases[] = {
      {"the largest float", glm::vec3(FLT_MAX)},
      {"2^31", glm::vec3(2147483648.0f, 2147483648.0f, 0)},
  };
  for (const auto& c : cases) {
    rect.SetAnchoredPosition3D(c.far);
    title.SetText("Einstellungen");
    EXPECT_TRUE(Quads().empty()) << c.where;
    EXPECT_EQ(title.Layout().lines.front().text, "Settings")
        << c.where << ": the hidden text was not laid out";
    // The old title is restored before the panel returns, so that its quads can be compared with
    // those taken at the start.
    title.SetText("Settings");
    rect.SetAnchoredPosition3D({0, 0, 0});
    const std::vector<UiQuad> back = Quads();
    ASSERT_EQ(back.size(), shown.size()) << c.where;
    for (size_t i = 0; i < back.size(); ++i) {
      // Compared exactly: repeated parking must not let the panel drift, even by rounding.
      EXPECT_EQ(back[i].corners, shown[i].corners) << c.where << " quad " << i;
      EXPECT_EQ(back[i].uvs, shown[i].uvs) << c.where << " quad " << i;
    }
  }
}

TEST_F(CanvasLayout, ARowLaysOutItsActiveChildrenWithPaddingSpacingAndAlignment) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& list = MakeRect(canvas, "MapTeamList0", {0, 0}, {300, 500});
  auto& row = list.AddComponent<VerticalLayoutGroup>();
  // The third value is the padding at the top. The first two are equal, so the rows stay centred
  // on the list at 960 and start at 960 - 100 = 860.
  row.padding = {10, 10, 20, 0};
  row.spacing = 5;
  row.childAlignment = TextAnchor::UpperCenter;
  std::vector<RectTransform*> entries;
  for (int i = 0; i < 3; ++i)
    entries.push_back(
        MakeRect(list, "Row" + std::to_string(i), {0, 0}, {200, 40}).GetComponent<RectTransform>());
  entries[1]->Object().SetActive(false);
  Quads();
  // The list's top edge is at 540 + 250; rows come down from 20 below it, 40 tall, 5 apart.
  EXPECT_EQ(Bounds(*entries[0]), (Rect{860, 790 - 20 - 40, 200, 40}));
  // The inactive row takes neither height nor spacing, so the third row comes directly below the
  // first, at y 685.
  EXPECT_EQ(Bounds(*entries[2]), (Rect{860, 790 - 20 - 40 - 5 - 40, 200, 40}));
}

TEST_F(CanvasLayout, TemplatesMakeScreensOfInterfaceComponents) {
  // The canvas comes from the template too, not from MakeCanvas. The button finds its graphic by
  // the name of an object, here its own.
  const Template screenTemplate = Template::Parse(R"({
    "name": "ConfirmationMessage",
    "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"sortingOrder": 20}},
      {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080]}},
      {"type": "GraphicRaycaster"}
    ],
    "children": [{
      "name": "ConfirmationOk",
      "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -120], "sizeDelta": [240, 80]}},
        {"type": "UiImage", "fields": {"color": "#3A7BD5FF", "type": 1}},
        {"type": "Button", "fields": {"targetGraphic": "ConfirmationOk",
                                      "colors": {"pressedColor": [0.5, 0.5, 0.5], "fadeDuration": 0}}}
      ]
    }]
  })");
  SceneObject& root = screenTemplate.Instantiate(scene);
  SceneObject* ok = root.FindChild("ConfirmationOk");
  ASSERT_NE(ok, nullptr);
  // A colour given as three numbers has the same alpha as a Color made from three.
  EXPECT_EQ(ok->GetComponent<Button>()->Colors().pressedColor, Color(0.5f, 0.5f, 0.5f));
  int clicks = 0;
  ok->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // The button sits 120 below the canvas centre at (960, 540), so this is its middle.
  Click({960, 420});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace nimbrel
