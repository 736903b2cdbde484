// A world-space canvas hangs at a world point: drawn facing the camera at that point's screen
// position, sized by its distance, under the screen canvases, and not at all without a camera.
#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "ui_test_support.h"

using namespace engine;
using uitest::RecordingRenderer;

namespace {

class WorldCanvasTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* eye = NewObject("Camera");
    eye->transform()->SetPosition({0, 10, -10});
    eye->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
    camera = eye->AddComponent<Camera>();
  }

  // A 100 x 20 canvas at the world point, one canvas unit a hundredth of a world unit, with a
  // full-size bar whose left half is filled.
  Canvas* WorldCanvas(Vector3 at, Image** bar = nullptr) {
    GameObject* go = NewObject("Bar");
    EnsureRect(go)->SetSizeDelta({100, 20});
    Canvas* c = go->AddComponent<Canvas>([](Canvas& cv) { cv.renderMode = Canvas::RenderMode::WorldSpace; });
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject* fill = NewObject("Fill", go->transform());
    EnsureRect(fill)->Stretch();
    Image* img = fill->AddComponent<Image>([](Image& i) {
      i.type = Image::Type::Filled;
      i.fillAmount = 0.5f;
    });
    if (bar) *bar = img;
    return c;
  }

  Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, SitsOnTheScreenPointOfItsPositionScaledByDistance) {
  Vector3 at{1, 0, 2};
  Image* bar = nullptr;
  Canvas* c = WorldCanvas(at, &bar);
  EXPECT_EQ(c->size().x, 100.f);
  Vector2 centre = camera->WorldToRendererPoint(at);
  float k = camera->PixelsPerUnit(camera->WorldToScreenPoint(at).z) * 0.01f;
  Rect box = bar->ReferenceBox(*c);
  EXPECT_NEAR(box.x + box.w / 2.f, centre.x, 0.01f);
  EXPECT_NEAR(box.y + box.h / 2.f, centre.y, 0.01f);
  EXPECT_NEAR(box.w, 100.f * k, 0.01f);
  EXPECT_NEAR(box.h, 20.f * k, 0.01f);

  // A farther canvas is smaller; the fill is drawn from the left edge.
  Canvas* far = WorldCanvas({1, 0, 12});
  EXPECT_LT(far->referencePerCanvas(), c->referencePerCanvas());
  RecordingRenderer r;
  DrawCanvas(*c, r);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_NEAR(r.rects[0].x, box.x, 0.01f);
  EXPECT_NEAR(r.rects[0].w, box.w / 2.f, 0.01f);

  // Screen and canvas points convert both ways.
  Vector2 s = c->CanvasToScreen({25, 5});
  Vector2 back = c->ScreenToCanvas(s);
  EXPECT_NEAR(back.x, 25.f, 0.01f);
  EXPECT_NEAR(back.y, 5.f, 0.01f);
}

TEST_F(WorldCanvasTest, DrawsUnderScreenCanvasesFarthestFirst) {
  Canvas* near = WorldCanvas({0, 0, 0});
  Canvas* far = WorldCanvas({0, 0, 10});
  canvas->sortingOrder = -5;  // still above the world
  auto order = Canvas::ActiveCanvases();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], far);
  EXPECT_EQ(order[1], near);
  EXPECT_EQ(order[2], canvas);
}

TEST_F(WorldCanvasTest, IsNotDrawnBehindTheCameraOrWithoutOne) {
  Canvas* behind = WorldCanvas({0, 20, -30});
  EXPECT_FALSE(behind->onScreen());
  Canvas* front = WorldCanvas({0, 0, 0});
  EXPECT_TRUE(front->onScreen());
  Destroy(camera->gameObject());
  world.Step();
  EXPECT_FALSE(front->onScreen());
  CanvasPass pass;
  RecordingRenderer r;
  pass.Draw(r);
  EXPECT_TRUE(r.rects.empty());
}

TEST_F(WorldCanvasTest, ATemplateRootKeepsItsWorldPlace) {
  auto tree = ordered_json::parse(R"({
    "name": "Label", "position": {"x": 2, "y": 1.5, "z": 3}, "scale": {"x": 0.02, "y": 0.02, "z": 0.02},
    "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": {"x": 60, "y": 10}}},
      {"type": "Canvas", "fields": {"renderMode": 1}}
    ]})");
  GameObject* go = InstantiateJson(tree);
  ASSERT_TRUE(go);
  Vector3 p = go->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 2.f);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
  EXPECT_FLOAT_EQ(p.z, 3.f);
  Canvas* c = go->GetComponent<Canvas>();
  ASSERT_TRUE(c && c->worldSpace());
  EXPECT_EQ(c->size().x, 60.f);
  c->UpdateLayout();
  EXPECT_FLOAT_EQ(go->transform()->position().x, 2.f);
}

}  // namespace
