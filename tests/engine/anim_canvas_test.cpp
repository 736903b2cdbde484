// Motion on the canvas: fades, the alpha setter, and skeletons drawn by the canvas pass.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/UIMotion.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

// The UI recorder plus sprite quads (skeleton art), in drawing order with everything else.
class QuadRecorder : public RecordingRenderer {
 public:
  struct Quad {
    // Owns its text, since the view handed to the draw call need not outlive that call.
    std::string sprite;
    std::array<Vector2, 4> c;  // top left, top right, bottom right, bottom left of the image
    Color tint;
  };
  std::vector<Quad> quads;
  // Writes to both lists: the shared call list keeps the order relative to rects, the quad list
  // keeps the geometry. The second colour and the flag are dropped.
  void DrawSpriteQuad(std::string_view s, const std::array<Vector2, 4>& c, Color tint, Color, bool) override {
    calls.push_back("quad " + std::string(s));
    quads.push_back({std::string(s), c, tint});
  }
};

class CanvasMotion : public UiFixture {
 protected:
  // The base must be built with animation on, because the reference below is bound from its engine
  // right afterwards.
  CanvasMotion() : UiFixture({.anim = true}) {}
  AnimSystem& anim = *engine.anim();
  // Each step is a sixtieth of a second, so 15 frames make a quarter second.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
};

TEST_F(CanvasMotion, FadesReachTheirValueForEachKind) {
  auto* img = Box("img", 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
  auto* txt = Box("txt", 0, 0, 10, 10)->gameObject()->AddComponent<Text>();
  auto* grp = Box("grp", 0, 0, 10, 10)->gameObject()->AddComponent<CanvasGroup>();
  struct Case {
    const char* name;
    // Held as a function so that a tween begins only when its case is reached; starting all three
    // up front would have the later ones finish during the first case.
    std::function<TweenHandle()> start;
    std::function<float()> alpha;
    float to;
  } cases[] = {
      {"image", [&] { return Tween::Fade(img, 0.f, 0.5f); }, [&] { return img->color.a; }, 0.f},
      {"text", [&] { return Tween::Fade(txt, 0.25f, 0.5f); }, [&] { return txt->color.a; }, 0.25f},
      {"group", [&] { return Tween::Fade(grp, 0.f, 0.5f).SetEase(Ease::Linear); }, [&] { return grp->alpha; }, 0.f},
  };
  for (auto& c : cases) {
    TweenHandle h = c.start();
    Run(15);  // a quarter second
    EXPECT_LT(c.alpha(), 1.f) << c.name;
    EXPECT_GT(c.alpha(), c.to) << c.name;
    // 31 frames in all, one more than the 30 that half a second takes, as slack for rounding.
    Run(16);
    EXPECT_FLOAT_EQ(c.alpha(), c.to) << c.name;
    EXPECT_TRUE(h.IsComplete()) << c.name;
    // Kill returns how many tweens it stopped, so a sum of 0 shows that finished fades have let go
    // of their targets.
    EXPECT_EQ(Tween::Kill(img) + Tween::Kill(txt) + Tween::Kill(grp), 0) << c.name;  // nothing left running
  }
}

TEST_F(CanvasMotion, FadeStopsSilentlyWhenItsComponentGoes) {
  auto* img = Box("img", 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
  GameObject* panel = Box("panel", 0, 0, 10, 10)->gameObject();
  auto* grp = panel->AddComponent<CanvasGroup>();
  bool completed = false;
  TweenHandle a = Tween::Fade(img, 0.f, 1.f).OnComplete([&] { completed = true; });
  TweenHandle b = Tween::Fade(grp, 0.f, 1.f).OnComplete([&] { completed = true; });
  // Ten of sixty frames: both fades are well under way when their targets are destroyed.
  Run(10);
  Destroy(img);    // the component alone
  Destroy(panel);  // the whole object
  // Runs past the moment where both fades would have ended, so a late completion would be caught.
  Run(60);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  // Inactive but not complete tells a fade that was cut off from one that reached its value.
  EXPECT_FALSE(a.IsComplete());
  EXPECT_FALSE(completed);
  EXPECT_EQ(anim.activeTweenCount(), 0u);
  // Nothing to fade: an empty handle, no tween.
  EXPECT_FALSE(Tween::Fade(static_cast<Graphic*>(nullptr), 0.f, 1.f).IsActive());
  // The cast picks the overload, as a bare nullptr would fit both the graphic and the group
  // version.
  EXPECT_FALSE(Tween::Fade(static_cast<CanvasGroup*>(nullptr), 0.f, 1.f).IsActive());
  // With no group there is nothing to set, and the setter comes back empty, which a caller can
  // test before calling it.
  EXPECT_FALSE(AlphaSetter(static_cast<CanvasGroup*>(nullptr)));
}

TEST_F(CanvasMotion, AnchorPosSlidesAPanel) {
  RectTransform* rt = Box("panel", 0, 0, 100, 50);
  Tween::AnchorPos(rt, {200, 30}, 0.5f).SetEase(Ease::Linear);
  Run(15);
  // Halfway is 100. One frame moves the panel 200 / 30 = 6.7 units, so a tolerance of 8 allows for
  // one frame of difference.
  EXPECT_NEAR(rt->anchoredPosition().x, 100.f, 8.f);
  Run(16);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 200.f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 30.f);
}

TEST_F(CanvasMotion, AnimatorAlphaReachesGroupAndImage) {
  GameObject* go = Box("panel", 0, 0, 10, 10)->gameObject();
  auto* grp = go->AddComponent<CanvasGroup>();
  auto* img = go->AddComponent<Image>();
  auto* animator = go->AddComponent<Animator>();
  auto clip = std::make_shared<AnimationClip>();
  ASSERT_TRUE(AnimationClip::FromJson(*JsonParse(R"({"name":"fade","length":1,"loop":false,
      "curves":{"alpha":[{"t":0,"v":1},{"t":1,"v":0.5}]}})"), clip.get()));
  animator->AddState(clip);
  // The clip drives alpha through this setter alone, so the group fades although the object
  // carries an image as well.
  animator->alphaSetter = AlphaSetter(grp);
  animator->Play("fade");
  // The clip lasts 60 frames; the other ten show that its last value, 0.5, stays in place.
  Run(70);
  EXPECT_NEAR(grp->alpha, 0.5f, 1e-4f);
  std::function<void(float)> toImage = AlphaSetter(img);
  toImage(0.3f);
  EXPECT_FLOAT_EQ(img->color.a, 0.3f);
  Destroy(img);
  // Gives the destruction a frame to be carried out before the setter is used again.
  Run(1);
  toImage(0.9f);  // the image is gone: nothing happens
}

class CanvasSkeleton : public CanvasMotion {
 protected:
  // Position and size are those of the rect, relative to the parent if one is given. No animation
  // is started here; a test that needs one sets it itself.
  SkeletonGraphic* Unit(const std::string& name, float x, float y, float w, float h, Transform* parent = nullptr) {
    auto* sg = Box(name, x, y, w, h, parent)->gameObject()->AddComponent<SkeletonGraphic>();
    sg->SetSkeletonData(SkeletonData::Load("melee"));
    return sg;
  }
  QuadRecorder rec;
};

TEST_F(CanvasSkeleton, DrawsInItsRectInHierarchyOrder) {
  // Canvas (x, y) from the bottom left maps to reference (x, 720 - y).
  Image* back = Box("back", 100, 100, 300, 300)->gameObject()->AddComponent<Image>();
  SkeletonGraphic* sg = Unit("unit", 40, 40, 120, 144, back->transform());  // melee is 1 x 1.2
  // Made after the back image and its child, and a sibling of the image, so it has to come last in
  // the drawing order.
  Box("front", 0, 0, 50, 50)->gameObject()->AddComponent<Image>();
  sg->state().SetAnimation(0, "idle", true);
  DrawCanvas(*canvas, rec);
  // Rect tops are worked out from the bottom-left origin: 720 - 100 - 300 = 320 for the back and
  // 720 - 0 - 50 = 670 for the front. The skeleton comes between them, after its parent and before
  // the parent's next sibling.
  std::vector<std::string> want{"rect 100,320 300x300", "quad emoji/🗡️", "rect 0,670 50x50"};
  EXPECT_EQ(rec.calls, want);
  // Stops the test here if nothing was drawn, since the next line indexes the list.
  ASSERT_EQ(rec.quads.size(), 1u);
  const auto& q = rec.quads[0].c;
  // The body stands on the rect's bottom centre and fills its height.
  float feetX = (q[2].x + q[3].x) / 2.f, feetY = (q[2].y + q[3].y) / 2.f;
  // The parent's 100 plus the child's 40 gives a left edge at 140, and half the width of 120 adds
  // 60.
  EXPECT_NEAR(feetX, 140.f + 60.f, 2.f);
  EXPECT_NEAR(feetY, 720.f - 140.f, 4.f);  // the idle bob lifts it a little
  // Reference y grows downward, so bottom minus top is positive. The rect's 120 x 144 has the
  // body's own 1 to 1.2 proportion, which lets the body fill the full 144.
  EXPECT_NEAR(q[2].y - q[1].y, 144.f, 6.f);
  EXPECT_LT(q[0].x, q[1].x);
}

TEST_F(CanvasSkeleton, NegativeXScaleFlipsAndAlphaTints) {
  GameObject* holder = Box("holder", 200, 200, 200, 200)->gameObject();
  auto* grp = holder->AddComponent<CanvasGroup>();
  grp->alpha = 0.5f;
  SkeletonGraphic* sg = Unit("unit", 0, 0, 100, 120, holder->transform());
  sg->color = {1.f, 0.f, 0.f, 1.f};
  auto* rt = sg->rectTransform();
  // Moving the pivot to the middle of the bottom edge, and the position by 50 to match, keeps the
  // rect where it was. The negative scale then mirrors about the rect's own centre line, so the
  // feet stay at 200 + 50 = 250.
  rt->SetPivot({0.5f, 0.f});
  rt->SetAnchoredPosition({50, 0});
  rt->transform()->SetLocalScale({-1.f, 1.f, 1.f});
  DrawCanvas(*canvas, rec);
  ASSERT_EQ(rec.quads.size(), 1u);
  const auto& q = rec.quads[0].c;
  EXPECT_GT(q[0].x, q[1].x);  // mirrored
  EXPECT_NEAR((q[2].x + q[3].x) / 2.f, 250.f, 2.f);
  // The colour's alpha of 1 times the group's 0.5.
  EXPECT_NEAR(rec.quads[0].tint.a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(rec.quads[0].tint.g, 0.f);
  // flipX on top of a mirrored rect turns it back.
  sg->flipX = true;
  // The recorder only adds to its list, so it is emptied before each new draw that is to be
  // counted.
  rec.quads.clear();
  DrawCanvas(*canvas, rec);
  ASSERT_EQ(rec.quads.size(), 1u);
  EXPECT_LT(rec.quads[0].c[0].x, rec.quads[0].c[1].x);
  // A fully faded group draws nothing.
  grp->alpha = 0.f;
  rec.quads.clear();
  DrawCanvas(*canvas, rec);
  EXPECT_TRUE(rec.quads.empty());
}

TEST_F(CanvasSkeleton, TemplateLoadsItsSkeletonAndPlays) {
  auto tree = JsonParse(R"({"name": "Portrait", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": {"x": 100, "y": 120}}},
    {"type": "SkeletonGraphic", "fields": {"skeletonName": "melee", "startingAnimation": "run", "flipX": true}}
  ]})");
  ASSERT_TRUE(tree);
  // Building the object from the template must also load the named skeleton and start the named
  // animation, as no call below does either.
  GameObject* go = InstantiateJson(*tree, canvas->transform());
  ASSERT_TRUE(go);
  auto* sg = go->GetComponent<SkeletonGraphic>();
  ASSERT_TRUE(sg);
  ASSERT_TRUE(sg->skeletonData());
  EXPECT_EQ(sg->skeletonData()->name, "melee");
  EXPECT_EQ(sg->state().currentName(0), "run");
  EXPECT_TRUE(sg->flipX);
  // A few frames are enough to show that the animation is running and not merely set.
  Run(3);
  EXPECT_GT(sg->state().GetCurrent(0)->trackTime, 0.0);
  // An unknown skeleton leaves it empty and drawing nothing.
  auto bad = JsonParse(R"({"name": "Ghost", "components": [
    {"type": "RectTransform", "fields": {}},
    {"type": "SkeletonGraphic", "fields": {"skeletonName": "nobody", "startingAnimation": "run"}}]})");
  // A name that can't be found does not fail the whole template: the object and its component are
  // still made, only without data.
  GameObject* ghost = InstantiateJson(*bad, canvas->transform());
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->GetComponent<SkeletonGraphic>()->skeletonData());
  DrawCanvas(*canvas, rec);
  EXPECT_EQ(rec.quads.size(), 1u);  // the portrait only
}

}  // namespace
