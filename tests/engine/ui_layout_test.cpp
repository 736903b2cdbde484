/*
 * Exercises the UI layout, scrolling and canvas drawing code by building small element trees and
 * comparing the resulting rectangles or recorded draw calls with hand-computed numbers. Tests
 * change a component or transform, run a layout through UpdateLayout, a world step or a plain read
 * of CanvasRect, then check where elements ended up. Canvas rectangles have y growing upwards from
 * the bottom of a 1280x720 canvas, while the recorded draw calls measure y down from the top. The
 * parameterized part runs a table of input changes twice, with and without a renderer, and
 * compares the first read with a later layout.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

using VS = std::vector<std::string>;

// Counts SetLayout calls and forwards them to the real row, so a test can tell a skipped rebuild
// from one that gave the same rectangles.
struct CountingRow : HorizontalLayoutGroup {
  int builds = 0;
  void SetLayout() override {
    ++builds;
    HorizontalLayoutGroup::SetLayout();
  }
};

class LayoutTest : public UiFixture {
 protected:
  // A 300x100 box at (100,100) with `n` 50x50 children.
  RectTransform* Row(int n) {
    // Children start at the row's lower left corner, so one that no group places reads back at
    // (100,100).
    RectTransform* row = Box("row", 100, 100, 300, 100);
    for (int i = 0; i < n; ++i) Box("c" + std::to_string(i), 0, 0, 50, 50, row->transform());
    return row;
  }
  // The index is the position in the transform tree, and a switched-off child keeps its place:
  // after child 0 is hidden, Child(row, 1) is still the same element.
  RectTransform* Child(RectTransform* parent, int i) {
    return parent->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>();
  }
};

// The row's top edge is at 200. A top padding of 5 leaves 195, and a child 50 high then has its
// lower edge at 145. Child 2 starts at 105 + 2 * (50 + 10) = 225. The preferred width is three
// children and two gaps, 170, plus the left padding of 5.
TEST_F(LayoutTest, HorizontalRowWithSpacingPaddingAndAlignment) {
  RectTransform* row = Row(3);
  auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) {
    h.spacing = 10;
    h.padding = {5, 0, 5, 0};
  });
  canvas->UpdateLayout();
  ExpectRect(Child(row, 0)->CanvasRect(), 105, 145, 50, 50);
  ExpectRect(Child(row, 2)->CanvasRect(), 225, 145, 50, 50);
  EXPECT_FLOAT_EQ(g->preferredSize(0), 5 + 170);

  // Assigned as a plain field with no SetDirty call, so the next layout has to notice the new
  // value by itself.
  g->childAlignment = TextAnchor::MiddleCenter;
  canvas->UpdateLayout();
  // 170 wide in 295 after padding; 50 high in 95.
  ExpectRect(Child(row, 0)->CanvasRect(), 105 + 62.5f, 100 + 22.5f, 50, 50);
}

// The canvas keeps the controllers it found between layouts; every change of the tree must still
// reach them.
TEST_F(LayoutTest, ControllersAddedMovedOrSwitchedAfterALayoutAreFound) {
  RectTransform* row = Row(2);
  // A first layout with no group in the tree, so that the group added next is a change to what the
  // canvas has already found.
  canvas->UpdateLayout();
  auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) { h.spacing = 10; });
  canvas->UpdateLayout();
  ExpectRect(Child(row, 1)->CanvasRect(), 160, 150, 50, 50);
  // A child added later is placed; switched off, the group no longer places new children.
  Box("c2", 0, 0, 50, 50, row->transform());
  canvas->UpdateLayout();
  ExpectRect(Child(row, 2)->CanvasRect(), 220, 150, 50, 50);
  g->SetEnabled(false);
  RectTransform* late = Box("c3", 0, 0, 50, 50, row->transform());
  canvas->UpdateLayout();
  // 280 is where the group would put a fourth child, 100 + 3 * 60. Any other x shows that the
  // disabled group left it alone.
  EXPECT_NE(late->CanvasRect().x, 280.f);
  g->SetEnabled(true);
  canvas->UpdateLayout();
  ExpectRect(late->CanvasRect(), 280, 150, 50, 50);
  // A destroyed group leaves the canvas with nothing dangling.
  Destroy(g);
  // Nothing is compared after this: the test passes if the frame and the layout following the
  // Destroy run through.
  world.Step();
  canvas->UpdateLayout();
}

// Shown and hidden under a canvas with no controller, pooled labels change nothing a layout reads,
// but a group moved in from another canvas, with no switch, is laid out by this one from then on.
TEST_F(LayoutTest, AGroupMovedInFromAnotherCanvasIsLaidOutHere) {
  RectTransform* label = Box("label", 0, 0, 50, 20);
  Canvas* other = NewObject("Other")->AddComponent<Canvas>();
  RectTransform* row = Box("row", 100, 100, 300, 100, other->transform());
  for (int i = 0; i < 3; ++i) Box("c" + std::to_string(i), 0, 0, 50, 50, row->transform());
  row->gameObject()->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) { h.spacing = 10; });
  world.Step();
  // Each toggle gets its own frame, so hiding and showing are handled separately before the row is
  // moved in.
  for (bool shown : {false, true}) {
    label->gameObject()->SetActive(shown);
    world.Step();
  }
  ExpectRect(label->CanvasRect(), 0, 0, 50, 20);
  row->transform()->SetParent(canvas->transform(), false);
  world.Step();
  // No step or UpdateLayout follows, so the reads below must themselves bring the layout up to
  // date. With child 0 hidden the others close up: child 1 goes to 100 and child 2 to 100 + 50 +
  // 10 = 160.
  Child(row, 0)->gameObject()->SetActive(false);
  ExpectRect(Child(row, 1)->CanvasRect(), 100, 150, 50, 50);
  ExpectRect(Child(row, 2)->CanvasRect(), 160, 150, 50, 50);
}

// Child 2 is ignored, so the preferred widths add up to 40 + 60 = 100 and 200 of the 300 is left
// over. Child 1 is the one with a flexible width and takes it all, ending at 260. The heights
// become 100 because the group controls and expands them.
TEST_F(LayoutTest, ControlledSizesUsePreferredAndShareSpareSpace) {
  RectTransform* row = Row(3);
  Child(row, 0)->gameObject()->AddComponent<LayoutElement>([](LayoutElement& e) { e.preferredWidth = 40; });
  Child(row, 1)->gameObject()->AddComponent<LayoutElement>([](LayoutElement& e) {
    e.preferredWidth = 60;
    e.flexibleWidth = 1;
  });
  Child(row, 2)->gameObject()->AddComponent<LayoutElement>([](LayoutElement& e) { e.ignoreLayout = true; });
  row->gameObject()->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) {
    h.childControlWidth = true;
    h.childControlHeight = true;
    h.childForceExpandHeight = true;
  });
  canvas->UpdateLayout();
  ExpectRect(Child(row, 0)->CanvasRect(), 100, 100, 40, 100);
  ExpectRect(Child(row, 1)->CanvasRect(), 140, 100, 260, 100);  // takes the spare 200
  ExpectRect(Child(row, 2)->CanvasRect(), 100, 100, 50, 50);    // ignored: untouched
}

// Each step below changes one input and expects exactly one more build, whether the change goes
// through a setter, a plain field, the tree or an explicit SetDirty. Repeated layouts with nothing
// changed must add none, so the count stays at 1 after two updates and a world step.
TEST_F(LayoutTest, RebuildsOnlyWhenAnInputChanges) {
  RectTransform* row = Row(2);
  auto* g = row->gameObject()->AddComponent<CountingRow>();
  canvas->UpdateLayout();
  canvas->UpdateLayout();
  world.Step();
  EXPECT_EQ(g->builds, 1);
  Child(row, 0)->SetSizeDelta({70, 50});
  canvas->UpdateLayout();
  EXPECT_EQ(g->builds, 2);
  // The group does not control widths here, so it places children by their own size: the first is
  // now 70 wide and, with no spacing yet, the second starts at 170.
  ExpectRect(Child(row, 1)->CanvasRect(), 170, 150, 50, 50);
  // A bare field write gives the canvas no notice, so the count can rise only if the layout
  // compares the field with what it last used.
  g->spacing = 4;
  canvas->UpdateLayout();
  EXPECT_EQ(g->builds, 3);
  Box("late", 0, 0, 50, 50, row->transform());
  canvas->UpdateLayout();
  EXPECT_EQ(g->builds, 4);
  Child(row, 0)->gameObject()->SetActive(false);
  canvas->UpdateLayout();
  EXPECT_EQ(g->builds, 5);
  ExpectRect(Child(row, 1)->CanvasRect(), 100, 150, 50, 50);
  g->SetDirty();
  // Called twice to show that the dirty mark is used up by the first layout: the count goes up by
  // one, not two.
  canvas->UpdateLayout();
  canvas->UpdateLayout();
  EXPECT_EQ(g->builds, 6);
}

// Five cells in two columns make three rows, so the fitter gives a height of 3 * 40 + 2 * 10 =
// 140. The grid hangs from the canvas's top left corner, with its top at 720 - 10 = 710. Cell 3 is
// in the second column and second row: x = 10 + 50 and lower edge 710 - 50 - 40 = 620.
TEST_F(LayoutTest, GridFillsRowsAndAFitterSizesItsHeight) {
  RectTransform* grid = Element("grid", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 0});
  for (int i = 0; i < 5; ++i) Box("cell" + std::to_string(i), 0, 0, 10, 10, grid->transform());
  grid->gameObject()->AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
    g.cellSize = {40, 40};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
  });
  auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>([](ContentSizeFitter& f) {
    f.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  });
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(grid->size().y, 140.f);
  ExpectRect(Child(grid, 0)->CanvasRect(), 10, 710 - 40, 40, 40);
  ExpectRect(Child(grid, 3)->CanvasRect(), 60, 710 - 90, 40, 40);
  ExpectRect(Child(grid, 4)->CanvasRect(), 10, 710 - 140, 40, 40);
  // A switched-off fitter leaves the size alone.
  fit->SetEnabled(false);
  // Seven cells need four rows, which would be 190 high if the fitter were still on. An unchanged
  // 140 is therefore a real check.
  Box("cell5", 0, 0, 10, 10, grid->transform());
  Box("cell6", 0, 0, 10, 10, grid->transform());
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(grid->size().y, 140.f);
}

// GridShape is called directly, with no layout run, and must use the grid's present width. At 165
// two columns fit, so 7 cells take 4 rows; at 170 the third column fits exactly and 3 rows are
// enough.
TEST_F(LayoutTest, FlexibleGridCountsColumnsFromItsWidth) {
  RectTransform* grid = Box("grid", 0, 0, 165, 200);
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>([](GridLayoutGroup& gl) {
    gl.cellSize = {50, 50};
    gl.spacing = {10, 10};
  });
  int cols = 0, rows = 0;
  g->GridShape(7, &cols, &rows);
  EXPECT_EQ(cols, 2);  // three need 3 * 50 + 2 * 10 = 170
  EXPECT_EQ(rows, 4);
  grid->SetSizeDelta({170, 200});
  g->GridShape(7, &cols, &rows);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(rows, 3);
}

// At font size 20 the two Chinese characters count 20 each, and the space, the x and the 3 count
// 11 each, giving 73. The fitter replaces the 10x10 the box was made with.
TEST_F(LayoutTest, FitterSizesATextToItsPreferredWidth) {
  RectTransform* rt = Box("label", 0, 0, 10, 10);
  auto* t = rt->gameObject()->AddComponent<Text>([](Text& tx) {
    tx.text = "金币 x3";
    tx.fontSize = 20;
  });
  rt->gameObject()->AddComponent<ContentSizeFitter>([](ContentSizeFitter& f) {
    f.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    f.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  });
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(rt->size().x, 40 + 3 * 11);
  EXPECT_FLOAT_EQ(rt->size().y, LineHeightFor(20));
  // The text is a plain field too; the second line must double the fitted height at the next
  // layout.
  t->text = "金币 x3\n第二行";
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(rt->size().y, 2 * LineHeightFor(20));
}

// A 200x300 view over a list of ten rows. The content is as wide as the view and pinned to its top
// edge; the group stacks the rows and the fitter turns their total into the content's height,
// which the scroll range depends on.
class ScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    view = Box("view", 100, 100, 200, 300);
    // Both anchors are on the top edge and the pivot is the top left, so the content grows
    // downwards and a positive anchored y means it is scrolled up by that much.
    content = Element("content", {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, view->transform());
    content->gameObject()->AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& v) {
      v.spacing = 10;
      v.childControlWidth = true;
      v.childForceExpandWidth = true;
    });
    content->gameObject()->AddComponent<ContentSizeFitter>([](ContentSizeFitter& f) {
      f.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    });
    for (int i = 0; i < 10; ++i) Box("row" + std::to_string(i), 0, 0, 10, 90, content->transform());
    scroll = view->gameObject()->AddComponent<ScrollRect>([&](ScrollRect& s) {
      s.content = content;
      s.horizontal = false;
    });
    // One frame lays out the list before a test starts, so that the scroll position is worked out
    // from the real content height.
    world.Step();
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

// The height is ten rows of 90 and nine gaps of 10, 990. A normalized position of 1 is the top of
// the list and 0 the end. SetUp does not ask for the mask, yet the view must have one.
TEST_F(ScrollTest, ContentIsLaidOutAndStartsAtTheTop) {
  EXPECT_FLOAT_EQ(content->size().y, 10 * 90 + 9 * 10);
  EXPECT_FLOAT_EQ(content->size().x, 200);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
  EXPECT_NE(view->GetComponent<RectMask2D>(), nullptr);
}

// The content is 990 high in a view of 300, so it can move by 690. At 0 its lower edge meets the
// view's at y = 100, and at 0.5 it is shifted by 345. Writing the anchored position directly goes
// past the limits until the next step pulls it back to 690 or 0.
TEST_F(ScrollTest, CodeSetsThePositionAndTheContentStaysInBounds) {
  scroll->SetVerticalNormalizedPosition(0.f);
  EXPECT_NEAR(content->CanvasRect().yMin(), 100.f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, (990.f - 300.f) / 2.f, 1e-3f);
  // Past the end: clamped at the next frame.
  content->SetAnchoredPosition({0, 5000});
  world.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
  content->SetAnchoredPosition({0, -50});
  world.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
}

TEST_F(ScrollTest, DraggingScrollsTheList) {
  NewObject("events")->AddComponent<EventSystem>();
  view->gameObject()->AddComponent<Image>();  // the viewport's backdrop takes the pointer
  // One input frame: the pointer and button are set after BeginFrame and before the step, in which
  // the event system reads them.
  auto frame = [&](float y, bool held) {
    Input::BeginFrame();
    Input::SetPointer({150, y});
    Input::SetButton(0, held);
    world.Step();
  };
  // The pointer is pressed inside the view and moves up by 60 twice, then is released without
  // moving. The content must follow by the full 120, with nothing lost when the drag begins and
  // nothing added by the release.
  frame(200, true);
  frame(260, true);
  frame(320, true);
  frame(320, false);
  EXPECT_NEAR(content->anchoredPosition().y, 120.f, 1e-3f);
  // The wheel scrolls back up, a notch at a time.
  Input::BeginFrame();
  Input::AddScroll(2.f);
  world.Step();
  // This sum holds while two notches come to no more than 120; beyond that the content would be
  // stopped at the top.
  EXPECT_NEAR(content->anchoredPosition().y, 120.f - 2 * scroll->scrollSensitivity, 1e-3f);
}

// Adds nothing to the fixture; it gives the drawing tests their own suite name.
class DrawTest : public UiFixture {};

// Sorting order decides between canvases, so -1 is drawn first and 1 last, whatever order they
// were made in. Within a canvas a parent comes before its child, and the child before the parent's
// next sibling. Drawn y is 720 - y - height: the 10x10 child at y = 10 is recorded at 700.
TEST_F(DrawTest, ChildrenOverParentsAndLaterSiblingsOverEarlierOnes) {
  RectTransform* a = Box("a", 0, 0, 100, 100);
  a->gameObject()->AddComponent<Image>();
  Box("a1", 10, 10, 10, 10, a->transform())->gameObject()->AddComponent<Image>();
  RectTransform* b = Box("b", 200, 0, 50, 50);
  b->gameObject()->AddComponent<Image>();
  Canvas* top = NewObject("top")->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 1; });
  Box("t", 0, 0, 5, 5, top->transform())->gameObject()->AddComponent<Image>();
  Canvas* under = NewObject("under")->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = -1; });
  Box("u", 0, 0, 7, 7, under->transform())->gameObject()->AddComponent<Image>();
  RecordingRenderer r;
  CanvasPass pass;
  EXPECT_EQ(pass.order(), 100);
  pass.Draw(r);
  EXPECT_EQ(r.calls, (VS{"rect 0,713 7x7", "rect 0,620 100x100", "rect 10,700 10x10", "rect 200,670 50x50",
                         "rect 0,715 5x5"}));
}

// The nested canvas must not be listed as active by itself, or its child would be drawn twice.
// Calling its layout directly must not stretch the panel to the screen either: the child stays at
// (110,110), which is drawn at 720 - 110 - 20 = 590.
TEST_F(DrawTest, ANestedCanvasDrawsOnceWithItsParent) {
  RectTransform* panel = Box("panel", 100, 100, 200, 200);
  Canvas* inner = panel->gameObject()->AddComponent<Canvas>();
  Box("child", 10, 10, 20, 20, panel->transform())->gameObject()->AddComponent<Image>();
  EXPECT_EQ(Canvas::ActiveCanvases().size(), 1u);
  inner->UpdateLayout();  // leaves the panel where it is
  RecordingRenderer r;
  CanvasPass().Draw(r);
  EXPECT_EQ(r.calls, (VS{"rect 110,590 20x20"}));
}

// The row is recorded at its full 200 height, since the cutting is left to the clip around it. The
// pop must follow the masked subtree so that later siblings are not clipped. An inactive element
// and one under a group with alpha 0 must record nothing.
TEST_F(DrawTest, MasksClipTheirSubtreeAndHiddenThingsAreNotDrawn) {
  RectTransform* view = Box("view", 10, 20, 100, 50);
  view->gameObject()->AddComponent<RectMask2D>();
  Box("row", 0, 0, 100, 200, view->transform())->gameObject()->AddComponent<Image>();
  Box("gone", 0, 0, 10, 10)->gameObject()->AddComponent<Image>()->gameObject()->SetActive(false);
  Box("faded", 0, 0, 10, 10)->gameObject()->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.f; });
  canvas->transform()->Find("faded")->gameObject()->AddComponent<Image>();
  RecordingRenderer r;
  DrawCanvas(*canvas, r);
  EXPECT_EQ(r.calls, (VS{"clip 10,650 100x50", "rect 10,500 100x200", "pop"}));
}

// Six images give four calls, because a fill of zero and a NaN fill draw nothing. The bar fills
// from the right: a quarter of 100 is 25, starting at 75. The square sprite keeps its shape in the
// 100x40 box, so it becomes 40x40 and is centred at x = 30.
TEST_F(DrawTest, ImageFillsAndMaterials) {
  auto make = [&](const char* name, auto init) {
    Box(name, 0, 0, 100, 40)->gameObject()->AddComponent<Image>(init);
  };
  make("bar", [](Image& i) {
    i.type = Image::Type::Filled;
    i.fillAmount = 0.25f;
    i.fillOrigin = 1;
  });
  make("dial", [](Image& i) {
    i.type = Image::Type::Filled;
    i.fillMethod = Image::FillMethod::Radial360;
    i.fillAmount = 0.5f;
  });
  make("icon", [](Image& i) {
    i.sprite = "sword";
    i.type = Image::Type::Filled;
    i.material = Image::Material::Grey;
  });
  make("empty", [](Image& i) {
    i.type = Image::Type::Filled;
    i.fillAmount = 0.f;
  });
  make("nan", [](Image& i) {
    i.type = Image::Type::Filled;
    i.fillMethod = Image::FillMethod::Radial360;
    i.fillAmount = std::numeric_limits<float>::quiet_NaN();  // hp / maxHp with nothing at all
  });
  make("square", [](Image& i) {
    i.sprite = "shield";
    i.preserveAspect = true;
  });
  RecordingRenderer r;
  DrawCanvas(*canvas, r);
  // An ASSERT, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(r.calls.size(), 4u);
  EXPECT_EQ(r.calls[0], "rect 75,680 25x40");
  EXPECT_EQ(r.calls[1].substr(0, 4), "tris");
  EXPECT_EQ(r.calls[2], "sprite sword fill grey");
  EXPECT_EQ(r.calls[3], "sprite shield");
  EXPECT_EQ(r.rects.back(), (Rect{30, 680, 40, 40}));
}

// The image is recorded as 200x100 and not 400x200, so scaling up to the screen is no part of the
// rectangles handed to the renderer.
TEST_F(DrawTest, ScaledCanvasDrawsInReferencePixels) {
  Canvas::SetScreenSize(2560, 1440);  // scale 2, the same 1280x720 canvas
  canvas->UpdateLayout();
  Box("a", 100, 100, 200, 100)->gameObject()->AddComponent<Image>();
  RecordingRenderer r;
  DrawCanvas(*canvas, r);
  EXPECT_EQ(r.calls, (VS{"rect 100,520 200x100"}));
}

// A change to any layout input must reach the next read of a rectangle, whether the canvas is
// drawn (laid out at the end of each frame when something changed) or not (headless: marked
// changes at the end of the frame, the rest when read). The oracle is a full layout forced after
// the read: the rectangle read must already be the one it gives, and must have moved.
struct InputCase {
  const char* name;
  // Seen by a read in the same frame even headless (a setter's mark, the tree, the screen); the
  // others (plain fields) from the next frame.
  bool atOnce;
  const char* read;  // the element whose rectangle is read
  // Called with the canvas's transform; paths given to Find are relative to it.
  std::function<void(Transform* root)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// InputCase. It prints the case's name when a test fails.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// Gives null when the path or the component is absent. The changes in the table use the result
// without a check, so their paths must match the tree that SetUp builds.
template <class T>
T* On(Transform* root, const char* path) {
  Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Each test gets an input case and a flag that says whether the world has a renderer. The tree is
// built so that every case has an element whose rectangle depends on the changed input.
class LayoutInputTest : public UiFixture, public ::testing::WithParamInterface<std::tuple<InputCase, bool>> {
 protected:
  // The base is constructed before the renderer member, so it may keep this pointer but must not
  // use the renderer yet. Drawn can be asked this early because it is static and GetParam is too.
  LayoutInputTest() : UiFixture(Drawn() ? EngineSystems{&renderer} : EngineSystems{}) {}
  static bool Drawn() { return std::get<1>(GetParam()); }

  // row: a group sizing a, b (a text) and c; col: a group placing p and q by their own sizes;
  // panel/fill/inner: stretched into each other; label: a text under a fitter; wide: the canvas.
  void SetUp() override {
    // The row starts at 100 and gives a 50, b 40 and c 30 with gaps of 10, so c begins at 100 + 50
    // + 10 + 40 + 10 = 210. Most cases read c because it is last and moves when anything before it
    // changes.
    UiFixture::SetUp();
    RectTransform* row = Box("row", 100, 100, 400, 100);
    row->gameObject()->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) {
      h.spacing = 10;
      h.childControlWidth = true;
    });
    Box("a", 0, 0, 10, 50, row->transform())->gameObject()->AddComponent<LayoutElement>([](LayoutElement& e) {
      e.preferredWidth = 50;
    });
    Box("b", 0, 0, 10, 50, row->transform())->gameObject()->AddComponent<Text>([](Text& t) {
      t.text = "金币";
      t.fontSize = 20;
    });
    Box("c", 0, 0, 10, 50, row->transform())->gameObject()->AddComponent<LayoutElement>([](LayoutElement& e) {
      e.preferredWidth = 30;
    });
    RectTransform* panel = Box("panel", 100, 400, 200, 100);
    RectTransform* fill = Element("fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, panel->transform());
    Element("inner", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-10, -10}, fill->transform());
    RectTransform* label = Box("label", 700, 100, 10, 30);
    label->gameObject()->AddComponent<Text>([](Text& t) {
      t.text = "x3";
      t.fontSize = 20;
    });
    label->gameObject()->AddComponent<ContentSizeFitter>([](ContentSizeFitter& f) {
      f.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    });
    Element("wide", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectTransform* col = Box("col", 800, 300, 100, 300);
    col->gameObject()->AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& v) { v.spacing = 5; });
    Box("p", 0, 0, 50, 50, col->transform());
    Box("q", 0, 0, 50, 50, col->transform());
    Settle();
  }
  // Runs a few frames so that no change from building the tree is still pending; otherwise a test
  // could pass on work left over from SetUp.
  void Settle() {
    for (int i = 0; i < 3; ++i) world.Step();
  }
  // A wrong path gives an empty rectangle before and after the change, so the test fails on its
  // check that something moved.
  UIRect Read(const char* path) {
    auto* rt = On<RectTransform>(canvas->transform(), path);
    return rt ? rt->CanvasRect() : UIRect{};
  }

  RecordingRenderer renderer;
};

// Allows for float rounding. A NaN in either rectangle makes the comparison false, so it never
// counts as equal.
bool SameRect(const UIRect& a, const UIRect& b) {
  return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.width - b.width) < 0.01f &&
         std::fabs(a.height - b.height) < 0.01f;
}

TEST_P(LayoutInputTest, AChangedInputReachesTheNextRead) {
  const InputCase& c = std::get<0>(GetParam());
  const UIRect before = Read(c.read);
  // In a headless run of an atOnce case no frame passes between this and the next read, so that
  // read must itself see the change.
  c.change(canvas->transform());
  // Drawn, layout happens at the end of the frame, as it always did.
  if (!c.atOnce || Drawn()) world.Step();
  const UIRect got = Read(c.read);
  // The rectangle in got is already copied, so these layouts cannot correct it; they supply the
  // value it is compared with.
  canvas->UpdateLayout();
  canvas->UpdateLayout();
  const UIRect want = Read(c.read);
  EXPECT_TRUE(SameRect(got, want)) << "read " << got.x << "," << got.y << " " << got.width << "x" << got.height
                                   << ", laid out " << want.x << "," << want.y << " " << want.width << "x"
                                   << want.height;
  // Without this a case whose change has no effect on the element read would pass while testing
  // nothing.
  EXPECT_FALSE(SameRect(before, want)) << "the change should move " << c.read;
}

// To add a case, choose an element that the change really moves, and set atOnce to true only if a
// headless read in the same frame sees it. Names become part of test names, so they must be unique
// and made of letters, digits or underscores. In the Screen case the proportions have to change:
// 2560x1440 would leave the canvas at 1280x720 and the wide element where it was.
const InputCase kInputs[] = {
    {"ParentSize", true, "panel/fill/inner",
     [](Transform* r) { On<RectTransform>(r, "panel")->SetSizeDelta({300, 100}); }},
    {"Anchors", true, "panel/fill",
     [](Transform* r) { On<RectTransform>(r, "panel/fill")->SetAnchors({0, 0}, {.5f, 1}); }},
    {"ParentPivot", true, "panel/fill/inner", [](Transform* r) { On<RectTransform>(r, "panel")->SetPivot({1, 1}); }},
    {"OwnSizeInAGroup", true, "col/q", [](Transform* r) { On<RectTransform>(r, "col/p")->SetSizeDelta({50, 80}); }},
    {"ChildSwitchedOff", true, "row/c", [](Transform* r) { r->Find("row/a")->gameObject()->SetActive(false); }},
    {"ElementSwitchedOff", true, "row/c", [](Transform* r) { On<LayoutElement>(r, "row/a")->SetEnabled(false); }},
    {"SiblingOrder", true, "row/c", [](Transform* r) { r->Find("row/c")->SetSiblingIndex(0); }},
    {"ChildAdded", true, "row/c",
     [](Transform* r) {
       // The new child goes first so that it pushes c along. Added at the end, it would leave c in
       // place and the case would fail its check for movement.
       GameObject* d = NewObject("d", r->Find("row"));
       EnsureRect(d)->SetSizeDelta({40, 40});
       d->transform()->SetAsFirstSibling();
     }},
    {"Screen", true, "wide", [](Transform*) { Canvas::SetScreenSize(1920, 720); }},
    {"GroupSetting", false, "row/c",
     [](Transform* r) { On<HorizontalLayoutGroup>(r, "row")->spacing = 25; }},
    {"ElementSize", false, "row/c", [](Transform* r) { On<LayoutElement>(r, "row/a")->preferredWidth = 80; }},
    {"TextInAGroup", false, "row/c", [](Transform* r) { On<Text>(r, "row/b")->text = "金币金币"; }},
    {"TextSize", false, "row/c", [](Transform* r) { On<Text>(r, "row/b")->fontSize = 30; }},
    {"FitterMode", false, "label",
     [](Transform* r) { On<ContentSizeFitter>(r, "label")->verticalFit = ContentSizeFitter::FitMode::PreferredSize; }},
    {"TextUnderAFitter", false, "label", [](Transform* r) { On<Text>(r, "label")->text = "x345"; }},
    {"TextUnderAFitterSwitchedOff", true, "label", [](Transform* r) { On<Text>(r, "label")->SetEnabled(false); }},
};

// Combine pairs every case with both values of the flag, so each runs once headless and once
// drawn.
INSTANTIATE_TEST_SUITE_P(Inputs, LayoutInputTest, ::testing::Combine(::testing::ValuesIn(kInputs), ::testing::Bool()),
                         [](const auto& info) {
                           // The suffix keeps the two runs of a case apart, as GoogleTest does not
                           // allow duplicate names.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Drawn" : "_Headless");
                         });

// A world made where a freed one was, its frames counting from the start again, is not drawn by
// the other's canvas pass: a headless read there would skip its layout.
TEST(DrawnMarkTest, AWorldInAFreedWorldsPlaceIsNotDrawnByItsPass) {
  // Building both worlds in one static buffer guarantees that they share an address, which the
  // heap would not. The alignment is needed for a World to be constructed in raw bytes.
  alignas(World) static unsigned char place[sizeof(World)];
  auto* first = new (place) World;
  first->Step();
  Canvas::NoteDrawn();
  const bool firstDrawn = Canvas::Drawn();
  // Placement new has no matching delete, so each world's destructor is called by hand, and the
  // first must end before the second is built in its place.
  first->~World();
  auto* second = new (place) World;
  // One step, like the first world, so the address and the frame count both match those in force
  // when NoteDrawn was called.
  second->Step();
  const bool secondDrawn = Canvas::Drawn();
  second->~World();
  // Checked after both worlds are gone, from values saved while each was alive. The first check
  // matters as well: if the mark never took, the second would pass for no reason.
  EXPECT_TRUE(firstDrawn);
  EXPECT_FALSE(secondDrawn);
}

}  // namespace
