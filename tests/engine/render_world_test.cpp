#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/data/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPass.h"

using namespace engine;

namespace {

// Every line written to the log while `c` lived, one a line.
std::string Logged(const Log::Capture& c) {
  std::string s;
  for (const auto& l : c.Lines()) s += l.text + "\n";
  return s;
}

// Writes down what the world pass asks of the renderer.
class RecordingRenderer : public Renderer {
 public:
  struct Call {
    std::string what;  // "tri", "sprite", "line"
    std::string name;
    std::vector<Vector2> points;
    std::vector<int> indices;
    Color color, black;
    float width = 0.f;
  };
  std::vector<Call> calls;

  void BeginFrame(Color) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  bool drawsPixels() const override { return true; }
  void DrawText(std::string_view, Vector2, float, Color, TextAlign, int) override {}
  void FillRect(Rect, Color) override {}
  void DrawSprite(std::string_view, Rect, Color, float, bool, const FillSpec*, bool) override {}
  void DrawSpriteQuad(std::string_view s, const std::array<Vector2, 4>& c, Color tint, Color black, bool) override {
    calls.push_back({"sprite", std::string(s), {c.begin(), c.end()}, {}, tint, black});
  }
  void DrawTriangles(std::span<const Vector2> p, std::span<const int> i, Color c) override {
    calls.push_back({"tri", "", {p.begin(), p.end()}, {i.begin(), i.end()}, c, {}});
  }
  void DrawPolyline(std::span<const Vector2> p, float w, Color c, bool) override {
    calls.push_back({"line", "", {p.begin(), p.end()}, {}, c, {}, w});
  }
  void PushClip(Rect) override {}
  void PopClip() override {}

  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what == "sprite" ? c.name : c.what);
    return out;
  }
};

// A stand-in for particle systems, drawn last.
class FakeParticles : public WorldDrawable {
 public:
  WorldLayer worldLayer() const override { return WorldLayer::Particle; }
  float SortDepth(const Camera&) const override { return 0.f; }
  void DrawWorld(Renderer& r, const Camera&) override { r.DrawPolyline({}, 0.f, Color::White(), false); }
};

struct Scene {
  Camera* cam;
  Scene() {
    GameObject* go = NewObject("Camera");
    go->transform()->SetPosition({0, 10, -10});
    go->transform()->SetEulerAngles({45, 0, 0});
    cam = go->AddComponent<Camera>();
  }
  SpriteRenderer* Sprite(const std::string& name, Vector3 pos, int order = 0) {
    GameObject* go = NewObject(name);
    go->transform()->SetPosition(pos);
    return go->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
      s.sprite = name;
      s.order = order;
    });
  }
};

std::shared_ptr<Mesh> Quad() {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
  m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  return m;
}

TEST(WorldPass, DrawsMeshesThenSpritesFarToNearThenLinesThenParticles) {
  World world;
  Scene s;
  NewObject("Particles")->AddComponent<FakeParticles>();
  NewObject("Line")->AddComponent<LineRenderer>([](LineRenderer& l) { l.SetPositions({{0, 0, 0}, {1, 0, 0}}); });
  s.Sprite("near", {0, 0, -5});
  s.Sprite("far", {0, 0, 5});
  s.Sprite("middle", {0, 0, 0});
  s.Sprite("overlay", {0, 0, -8}, 1);  // a higher sorting order beats depth
  s.Sprite("hidden", {0, 0, 1})->SetEnabled(false);
  s.Sprite("inactive", {0, 0, 1})->gameObject()->SetActive(false);
  NewObject("Tile")->AddComponent<MeshRenderer>([](MeshRenderer& m) {
    m.mesh = Quad();
    m.materials = {Color::Green()};
  });
  RecordingRenderer r;
  WorldPass pass;
  pass.Draw(r);
  EXPECT_EQ(r.Order(), (std::vector<std::string>{"tri", "far", "middle", "near", "overlay", "line", "line"}));
}

TEST(WorldPass, WithoutACameraNothingIsDrawn) {
  World world;
  NewObject("A")->AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.sprite = "x"; });
  RecordingRenderer r;
  WorldPass().Draw(r);
  EXPECT_TRUE(r.calls.empty());
}

TEST(SpriteRenderer, BillboardsSizePivotFlipAndBlackReachTheRenderer) {
  World world;
  Scene s;
  SpriteRenderer* a = s.Sprite("a", {0, 0, 0});
  a->size = {2, 1};
  a->pivot = {0.5f, 0.f};  // standing on its feet
  a->color = Color(1, 0, 0, 0.5f);
  a->SetColor("_Black", Color::White());
  RecordingRenderer r;
  a->DrawWorld(r, *s.cam);
  ASSERT_EQ(r.calls.size(), 1u);
  const auto& c = r.calls[0];
  float ppu = s.cam->PixelsPerUnit(s.cam->WorldToScreenPoint({0, 0, 0}).z);
  // Corners: top left, top right, bottom right, bottom left; the feet on the anchor.
  EXPECT_NEAR(c.points[0].x, 640 - ppu, 1e-2f);
  EXPECT_NEAR(c.points[1].x, 640 + ppu, 1e-2f);
  EXPECT_NEAR(c.points[2].y, 360, 1e-2f);
  EXPECT_NEAR(c.points[0].y, 360 - ppu, 1e-2f);
  EXPECT_EQ(c.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(c.black, Color::White());

  // Negative x scale mirrors: the image's left edge is on the right; a second flip restores it.
  r.calls.clear();
  a->transform()->SetLocalScale({-1, 1, 1});
  a->DrawWorld(r, *s.cam);
  EXPECT_GT(r.calls[0].points[0].x, r.calls[0].points[1].x);
  a->flipX = true;
  r.calls.clear();
  a->DrawWorld(r, *s.cam);
  EXPECT_LT(r.calls[0].points[0].x, r.calls[0].points[1].x);
  // Turned to face away (180 about y) it shows mirrored, like a flat sprite from behind.
  a->flipX = false;
  a->transform()->SetLocalScale({1, 1, 1});
  a->transform()->SetEulerAngles({0, 180, 0});
  r.calls.clear();
  a->DrawWorld(r, *s.cam);
  EXPECT_GT(r.calls[0].points[0].x, r.calls[0].points[1].x);
  // Behind the camera it is not drawn.
  a->transform()->SetPosition({0, 20, -20});
  r.calls.clear();
  a->DrawWorld(r, *s.cam);
  EXPECT_TRUE(r.calls.empty());
  // Without a black point set the sprite is unchanged (black).
  EXPECT_EQ(s.Sprite("b", {})->blackColor(), Color::Black());
}

TEST(SpriteRenderer, FlatSpritesLieInTheirPlane) {
  World world;
  Scene s;
  SpriteRenderer* m = s.Sprite("marker", {0, 0, 0});
  m->billboard = false;
  m->transform()->SetEulerAngles({90, 0, 0});  // the x-y plane laid onto the ground
  RecordingRenderer r;
  m->DrawWorld(r, *s.cam);
  ASSERT_EQ(r.calls.size(), 1u);
  const auto& p = r.calls[0].points;
  // The far edge (image top, +z on the ground) is narrower on screen than the near one.
  EXPECT_LT(p[1].x - p[0].x, p[2].x - p[3].x);
  EXPECT_LT(p[0].y, p[3].y);
}

TEST(MeshRenderer, ProjectsVerticesWithTheTransformAndColoursEachSubMesh) {
  World world;
  Scene s;
  auto mesh = Quad();
  mesh->SetTriangles({0, 1, 2}, 2);  // sub-mesh 1 stays empty, 2 has no colour
  GameObject* go = NewObject("Tile");
  go->transform()->SetPosition({2, 0, 0});
  go->transform()->SetLocalScale({0.5f, 1, 0.5f});
  MeshRenderer* mr = go->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
    m.mesh = mesh;
    m.materials = {Color::Green(), Color::Red()};
  });
  RecordingRenderer r;
  mr->DrawWorld(r, *s.cam);
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[0].color, Color::Green());
  EXPECT_EQ(r.calls[1].color, Color::Red());
  EXPECT_TRUE(r.calls[1].indices.empty());
  Vector2 corner = s.cam->WorldToRendererPoint({1.5f, 0, 0.5f});  // local (-1, 0, 1)
  EXPECT_NEAR(r.calls[0].points[1].x, corner.x, 1e-2f);
  EXPECT_NEAR(r.calls[0].points[1].y, corner.y, 1e-2f);

  // Triangles reaching behind the camera are dropped, the rest kept.
  mesh->vertices[3] = {1, 30, -20};  // above and behind the camera
  r.calls.clear();
  mr->DrawWorld(r, *s.cam);
  EXPECT_EQ(r.calls[0].indices, (std::vector<int>{0, 1, 2}));
}

TEST(LineRenderer, WidthIsInWorldUnitsAndGradientsGoBySegment) {
  World world;
  Scene s;
  GameObject* go = NewObject("Path");
  go->transform()->SetPosition({0, 0, 1});
  LineRenderer* l = go->AddComponent<LineRenderer>([](LineRenderer& l) {
    l.SetPositions({{-1, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    l.useWorldSpace = false;
    l.width = 0.5f;
  });
  RecordingRenderer r;
  l->DrawWorld(r, *s.cam);
  ASSERT_EQ(r.calls.size(), 1u);
  float ppu = s.cam->PixelsPerUnit(s.cam->WorldToScreenPoint({0, 0, 1}).z);
  EXPECT_NEAR(r.calls[0].width, 0.5f * ppu, 0.05f * ppu);
  Vector2 first = s.cam->WorldToRendererPoint({-1, 0, 1});  // local points follow the object
  EXPECT_NEAR(r.calls[0].points[0].x, first.x, 1e-2f);

  l->startColor = Color::Black();
  l->endColor = Color::White();
  r.calls.clear();
  l->DrawWorld(r, *s.cam);
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_NEAR(r.calls[0].color.r, 0.25f, 1e-5f);
  EXPECT_NEAR(r.calls[1].color.r, 0.75f, 1e-5f);

  // Out-of-range indices are ignored with a log line.
  Log::Capture capture;
  l->SetPosition(5, {9, 9, 9});
  EXPECT_NE(Logged(capture).find("ignored"), std::string::npos);
  EXPECT_EQ(l->GetPosition(5), Vector3::zero);
  EXPECT_EQ(l->positionCount(), 3);
}

}  // namespace
