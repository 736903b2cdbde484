/*
 * Checks that the canvas scales with screen height from a 1280x720 base, and that elements land
 * where their anchors, pivot, position and size put them. Tests build elements on the fixture's
 * canvas and compare rectangles in canvas units, screen pixels or the letterboxed reference
 * screen. The screen size is static state on Canvas, so the tests rely on the fixture resetting
 * it. Canvas and screen y run upwards, while ScreenToReference returns y from the top.
 */
#include <cmath>

#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

struct ScreenCase {
  float w, h, scale, canvasW, canvasH;
};

// GoogleTest finds PrintTo by argument lookup, so it must stay in the struct's own namespace.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, MatchesHeight) {
  const ScreenCase& c = GetParam();
  Canvas::SetScreenSize(c.w, c.h);
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
  EXPECT_FLOAT_EQ(canvas->size().x, c.canvasW);
  EXPECT_FLOAT_EQ(canvas->size().y, c.canvasH);
  // The canvas root covers the screen; world positions of UI objects are screen pixels.
  auto corners = canvas->rectTransform()->ScreenCorners();
  EXPECT_NEAR(corners[0].x, 0.f, 0.01f);
  EXPECT_NEAR(corners[0].y, 0.f, 0.01f);
  EXPECT_NEAR(corners[2].x, c.w, 0.01f);
  EXPECT_NEAR(corners[2].y, c.h, 0.01f);
}

// The scale is height / 720 and the canvas width is screen width / scale: 640x480 gives 480 / 720
// = 2/3 and 640 / (2/3) = 960.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{1280, 720, 1.f, 1280, 720}, ScreenCase{1920, 1080, 1.5f, 1280, 720},
                                           ScreenCase{2400, 1080, 1.5f, 1600, 720}, ScreenCase{640, 480, 2.f / 3.f, 960, 720}));

TEST_F(UiFixture, NonPositiveScreenSizeIsIgnored) {
  // One bad dimension rejects the pair: the valid 1080 must not be taken either.
  Canvas::SetScreenSize(0.f, 1080.f);
  EXPECT_EQ(Canvas::screenSize(), (Vector2{1280.f, 720.f}));
}

struct PlaceCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  UIRect on1280, on2400;  // canvas rectangles on a 1280x720 and a 2400x1080 (1600x720 canvas) screen
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public UiFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, CanvasRectangle) {
  const PlaceCase& c = GetParam();
  RectTransform* rt = Element(c.name, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
  UIRect want = c.on1280;
  ExpectRect(rt->CanvasRect(), want.x, want.y, want.width, want.height);

  Canvas::SetScreenSize(2400, 1080);
  canvas->UpdateLayout();
  want = c.on2400;
  ExpectRect(rt->CanvasRect(), want.x, want.y, want.width, want.height);
  ExpectRect(rt->ScreenRect(), want.x * 1.5f, want.y * 1.5f, want.width * 1.5f, want.height * 1.5f);
  // The anchored position is what code set, whatever the screen.
  EXPECT_NEAR(rt->anchoredPosition().x, c.pos.x, 0.01f);
  EXPECT_NEAR(rt->anchoredPosition().y, c.pos.y, 0.01f);
}

// Size is the anchor span plus the size delta, and the position moves the pivot from the point at
// the same fraction of that span. For leftColumnOffset the height is 720 - 100 = 620 and the pivot
// is at 360 + 10 = 370, so the bottom is 370 - 310 = 60.
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlacementTest,
    ::testing::Values(
        PlaceCase{"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}, {750, 335, 100, 50}},
        PlaceCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 20, 100, 50}},
        PlaceCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}, {1490, 650, 100, 50}},
        PlaceCase{"topRightCentrePivot", {1, 1}, {1, 1}, {.5f, .5f}, {-60, -45}, {100, 50}, {1170, 650, 100, 50},
                  {1490, 650, 100, 50}},
        PlaceCase{"stretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}, {10, 20, 1580, 680}},
        PlaceCase{"bottomBand", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 80}, {0, 5, 1280, 80}, {0, 5, 1600, 80}},
        PlaceCase{"leftColumnOffset", {0, 0}, {0, 1}, {0, .5f}, {30, 10}, {200, -100}, {30, 60, 200, 620},
                  {30, 60, 200, 620}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, NestedElementsAndTransformScale) {
  RectTransform* panel = Element("panel", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200});
  // The panel spans 440..840 by 260..460, so the icon hangs from (440, 460): x = 440 + 5 and y =
  // 460 - 5 - 50 = 405.
  RectTransform* icon = Element("icon", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, panel->transform());
  ExpectRect(icon->CanvasRect(), 445, 405, 50, 50);
  // Scaling the panel scales its children around the panel's pivot (the screen centre).
  panel->transform()->SetLocalScale({2, 2, 1});
  // The icon's corner is (-195, 45) from the centre, and doubling gives (-390, 90).
  ExpectRect(icon->CanvasRect(), 640 - 2 * 195, 360 + 2 * 45, 100, 100);
  // A quarter turn swaps the extent of the bounds.
  panel->transform()->SetLocalScale({1, 1, 1});
  panel->transform()->SetLocalEulerAngles({0, 0, 90});
  ExpectRect(panel->CanvasRect(), 540, 160, 200, 400);
  EXPECT_TRUE(icon->ContainsCanvasPoint(icon->LocalToCanvas(icon->rect().center())));
}

TEST_F(UiFixture, TransformPositionFollowsAndDrivesTheAnchoredPosition) {
  Canvas::SetScreenSize(1920, 1080);
  canvas->UpdateLayout();
  RectTransform* rt = Element("a", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
  // The world position of the pivot is in screen pixels.
  EXPECT_NEAR(rt->transform()->position().x, 15.f, 0.01f);
  EXPECT_NEAR(rt->transform()->position().y, 30.f, 0.01f);
  // Moving through the Transform moves the element.
  Vector3 lp = rt->transform()->localPosition();
  rt->transform()->SetLocalPosition(lp + Vector3{100, 0, 0});
  EXPECT_NEAR(rt->anchoredPosition().x, 110.f, 0.01f);
  ExpectRect(rt->CanvasRect(), 110, 20, 100, 50);
  rt->transform()->SetPosition({300, 300, 0});  // screen pixels
  // 300 pixels / 1.5 = 200 canvas units, and with pivot (0, 0) that is the rectangle's corner.
  ExpectRect(rt->CanvasRect(), 200, 200, 100, 50);
  Vector2 local = rt->ScreenToLocal({300 + 15, 300 + 30});
  EXPECT_NEAR(local.x, 10.f, 0.01f);
  EXPECT_NEAR(local.y, 20.f, 0.01f);
}

TEST_F(UiFixture, AnchoredPositionSurvivesParentResize) {
  RectTransform* panel = Element("panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
  RectTransform* badge = Element("badge", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}, panel->transform());
  ExpectRect(badge->CanvasRect(), 375, 175, 20, 20);
  panel->SetSizeDelta({600, 300});
  // No step runs between the resize and this read, so CanvasRect must follow the parent at once:
  // 600 - 5 - 20 = 575.
  ExpectRect(badge->CanvasRect(), 575, 275, 20, 20);
  // The layout pass moves the Transform too, for code that reads positions directly.
  panel->SetSizeDelta({800, 300});
  world.Step();
  // The position is that of the pivot, here the badge's right edge: 800 - 5 = 795 at scale 1.
  EXPECT_NEAR(badge->transform()->position().x, 795.f, 0.01f);
}

TEST_F(UiFixture, OffsetsAndEdgeInsets) {
  RectTransform* rt = Element("a", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  rt->SetOffsetMin({10, 20});
  // Offsets start at the anchor corners, so a negative maximum moves the far edges inwards: 1280 -
  // 10 - 30 = 1240 wide.
  rt->SetOffsetMax({-30, -40});
  ExpectRect(rt->CanvasRect(), 10, 20, 1240, 660);
  EXPECT_NEAR(rt->offsetMin().x, 10.f, 0.01f);
  EXPECT_NEAR(rt->offsetMax().y, -40.f, 0.01f);

  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 100);
  UIRect r = rt->CanvasRect();
  EXPECT_NEAR(r.yMax(), 705.f, 0.01f);
  EXPECT_NEAR(r.height, 100.f, 0.01f);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 7, 50);
  // The left inset leaves the vertical axis alone: y is still 720 - 15 - 100 = 605.
  ExpectRect(rt->CanvasRect(), 7, 605, 50, 100);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 80);
  EXPECT_NEAR(rt->CanvasRect().width, 80.f, 0.01f);
}

TEST_F(UiFixture, ReferenceScreenLetterboxesOtherScreens) {
  // 16:9 screens map straight onto the reference screen.
  Canvas::SetScreenSize(1920, 1080);
  Vector2 p = Canvas::ScreenToReference({960, 1080});
  EXPECT_NEAR(p.x, 640.f, 0.01f);
  EXPECT_NEAR(p.y, 0.f, 0.01f);
  // A wide screen is fitted to the width with bands above and below.
  Canvas::SetScreenSize(2400, 1080);
  Vector2 top = Canvas::ScreenToReference({0, 1080});
  EXPECT_NEAR(top.x, 0.f, 0.01f);
  // The scale is 2400 / 1280 = 1.875, so 1080 pixels cover 576 units and each band is (720 - 576)
  // / 2 = 72.
  EXPECT_NEAR(top.y, (720.f - 1080.f * 1280.f / 2400.f) / 2.f, 0.01f);
  Vector2 back = Canvas::ReferenceToScreen({100, 300});
  Vector2 again = Canvas::ScreenToReference(back);
  EXPECT_NEAR(again.x, 100.f, 0.01f);
  // The round trip flips y: 300 goes in measured from the bottom and comes back as 420 from the
  // top.
  EXPECT_NEAR(again.y, 720.f - 300.f, 0.01f);
}

}  // namespace
