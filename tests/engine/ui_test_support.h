#pragma once
// Shared by the UI tests: a world with one canvas, element builders and a renderer that records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace uitest {

using namespace engine;

// Records every call as one line ("text 你好 @10,20 s24", "rect 0,0 100x50", "clip", "pop").
class RecordingRenderer : public Renderer {
 public:
  std::vector<std::string> calls;
  std::vector<Rect> rects;  // FillRect and DrawSprite destinations, in order
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  bool drawsPixels() const override { return true; }
  void DrawText(std::string_view s, Vector2 p, float size, Color, TextAlign, int) override {
    calls.push_back("text " + std::string(s) + " @" + N(p.x) + "," + N(p.y) + " s" + N(size));
  }
  void FillRect(Rect r, Color) override {
    calls.push_back("rect " + N(r.x) + "," + N(r.y) + " " + N(r.w) + "x" + N(r.h));
    rects.push_back(r);
  }
  void DrawSprite(std::string_view name, Rect r, Color, float, bool, const FillSpec* fill, bool grey) override {
    calls.push_back("sprite " + std::string(name) + (fill ? " fill" : "") + (grey ? " grey" : ""));
    rects.push_back(r);
  }
  void DrawTriangles(std::span<const Vector2>, std::span<const int> idx, Color) override {
    calls.push_back("tris " + std::to_string(idx.size() / 3));
  }
  void DrawPolyline(std::span<const Vector2>, float, Color, bool) override { calls.push_back("line"); }
  void PushClip(Rect r) override { calls.push_back("clip " + N(r.x) + "," + N(r.y) + " " + N(r.w) + "x" + N(r.h)); }
  void PopClip() override { calls.push_back("pop"); }
  static std::string N(float v) {
    long r = static_cast<long>(v < 0 ? v - 0.5f : v + 0.5f);
    return std::to_string(r);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(EngineSystems systems = {}) : engine(systems) {}
  void SetUp() override {
    Input::Reset();
    Canvas::ResetScreenSize();
    canvas = NewObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    Canvas::ResetScreenSize();
    Input::Reset();
  }

  // An element under `parent` (the canvas when null) with the given placement.
  RectTransform* Element(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                         Vector2 size, Transform* parent = nullptr) {
    GameObject* go = NewObject(name, parent ? parent : canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // A centred box given by its bottom-left corner and size in canvas units (parent = canvas).
  RectTransform* Box(const std::string& name, float x, float y, float w, float h, Transform* parent = nullptr) {
    return Element(name, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}, parent);
  }

  EngineWorld engine;
  World& world = engine.world();
  Canvas* canvas = nullptr;
};

inline void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

}  // namespace uitest
