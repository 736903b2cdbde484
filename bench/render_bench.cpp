// A battle-sized set of draw calls through the SDL software renderer into the offscreen driver at
// 1280x720, without a world step.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPass.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> HexTile() {
  // Border ring and inner polygon of a flat hexagon of edge 1, as tile meshes are built.
  auto m = std::make_shared<Mesh>();
  // Vertices 0 to 5 are the outer ring and 6 to 11 the inner one, so inner vertex k + 6 lies on
  // the same ray as outer vertex k.
  for (float f : {1.f, 0.9f})
    for (int k = 0; k < 6; ++k) {
      // Corner k sits at k * 60 degrees: corner 1 of the outer ring is about (0.5, 0, 0.866).
      float a = k * 60.f * 3.14159265f / 180.f;
      m->vertices.push_back({std::cos(a) * f, 0, std::sin(a) * f});
    }
  // Submesh 0 is the border, two triangles for each of the six sides; the last pair wraps from
  // corner 5 back to 0.
  m->SetTriangles({0, 1, 6, 1, 7, 6, 1, 2, 7, 2, 8, 7, 2, 3, 8, 3, 9, 8,
                   3, 4, 9, 4, 10, 9, 4, 5, 10, 5, 11, 10, 5, 0, 11, 0, 6, 11}, 0);
  // Submesh 1 fills the inner hexagon with four triangles that all share vertex 11.
  m->SetTriangles({6, 7, 11, 7, 8, 11, 8, 9, 11, 9, 10, 11}, 1);
  return m;
}

// Scene, sprites and camera are built once; the timed loop then draws the world, the HP bars and
// the canvas in that order between BeginFrame and EndFrame.
void BM_BattleFrame(benchmark::State& state) {
  // The driver and hints have to be set before Create, since SDL reads them when video and the
  // renderer start.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL behind the offscreen window
  std::string error;
  auto r = SdlRenderer::Create("bench", &error);
  if (!r) {
    state.SkipWithError(error.c_str());
    return;
  }
  const char* env = std::getenv("FERNGATE_CONTENT");
  auto cat = std::make_shared<SpriteCatalog>();
  cat->LoadFile((env ? std::string(env) : std::string(FERNGATE_SOURCE_DIR) + "/content") + "/sprites.json");
  r->SetSprites(cat);

  World world;
  GameObject* camObj = NewObject("Camera");
  camObj->transform()->SetPosition({0, 10, -10});
  camObj->transform()->SetEulerAngles({45, 0, 0});
  Camera* cam = camObj->AddComponent<Camera>();

  auto hex = HexTile();
  for (int i = 0; i < 60; ++i) {
    GameObject* t = NewObject("Tile");
    int col = i % 10, row = i / 10;
    // Hexagons of edge 1 tile with columns 1.5 apart and rows 1.732 apart, odd columns moved half
    // a row. Tile 23 (column 3, row 2) lands at x -2.25, z -0.866 + 0.866 = 0.
    t->transform()->SetPosition({(col - 4.5f) * 1.5f, 0, (row - 2.5f) * 1.732f + (col % 2) * 0.866f});
    t->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
      m.mesh = hex;
      // One colour for each submesh of HexTile: the dark border first, then the inner face.
      m.materials = {Color(0.1f, 0.1f, 0.1f), Color(0.3f, 0.5f, 0.3f, 0.8f)};
    });
  }
  const char* units[] = {"unit/knight", "unit/archer", "unit/mage", "unit/slime"};
  std::vector<Transform*> unitTransforms;
  for (int i = 0; i < 40; ++i) {
    GameObject* u = NewObject("Unit");
    u->transform()->SetPosition({(i % 10 - 4.5f) * 1.5f, 0, (i / 10 - 1.5f) * 1.732f});
    u->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
      s.sprite = units[i % 4];
      s.size = {1.2f, 1.2f};
      s.pivot = {0.5f, 0.f};
    });
    unitTransforms.push_back(u->transform());
  }
  for (int i = 0; i < 200; ++i) {
    GameObject* p = NewObject("Spark");
    // Sines of the index scatter the sparks the same way on each run, within 7 of the centre in x,
    // 4 in z, and at heights 0.5 to 2.3.
    p->transform()->SetPosition({std::sin(i * 1.7f) * 7.f, 0.5f + (i % 7) * 0.3f, std::cos(i * 0.9f) * 4.f});
    p->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
      s.sprite = "ui/circle";
      s.size = {0.12f, 0.12f};
      s.color = Color(1, 0.8f, 0.2f, 0.8f);
    });
  }

  WorldPass pass;
  long frame = 0;
  // The 0.7 is only a start value; the loop sets the amount anew before each bar is drawn.
  FillSpec hp{FillSpec::Method::Horizontal, 0.7f, 0, true};
  for (auto _ : state) {
    ++frame;
    r->BeginFrame(Color(0.08f, 0.09f, 0.11f));
    pass.Draw(*r);
    // HP bars over the units.
    for (Transform* t : unitTransforms) {
      Vector2 p = cam->WorldToRendererPoint(t->position() + Vector3(0, 1.4f, 0));
      // The dark back goes first at full width, centred on the unit, and the green part is drawn
      // over the same rectangle.
      r->DrawSprite("ui/bar", {p.x - 25, p.y, 50, 7}, Color(0, 0, 0, 0.6f), 0, false, nullptr, false);
      // The fill climbs from 0.3 towards 1 over 100 frames and jumps back, offset by screen
      // position. At frame 50 and p.x 200 it is 0.3 + 0.7 * 0.7 = 0.79.
      hp.amount = 0.3f + 0.7f * std::fmod(frame * 0.01f + p.x * 0.001f, 1.f);
      r->DrawSprite("ui/bar", {p.x - 25, p.y, 50, 7}, Color(0.2f, 0.9f, 0.2f), 0, false, &hp, false);
    }
    // The canvas: panels, buttons and texts; 20 of the texts change every frame.
    for (int i = 0; i < 30; ++i) {
      // Ten to a row, at y 10, 600 and 655. The last column starts at 1144 and ends at 1264,
      // inside the 1280 width.
      Rect rc{10.f + (i % 10) * 126.f, i < 10 ? 10.f : 600.f + (i / 10 - 1) * 55.f, 120, 50};
      if (i % 3 == 0)
        r->FillRect(rc, Color(0, 0, 0, 0.5f));
      else
        r->DrawSprite(i % 3 == 1 ? "ui/panel" : "ui/button", rc, Color(0.3f, 0.4f, 0.6f), 0, false, nullptr, false);
    }
    for (int i = 0; i < 100; ++i) {
      // The other 80 strings depend on i alone, so they are the same in each frame.
      std::string text = i < 20 ? std::to_string(frame * 7 + i) : "生命 " + std::to_string(i * 13);
      r->DrawText(text, {10.f + (i % 10) * 126.f, 70.f + (i / 10) * 30.f}, 18, Color::White(), TextAlign::Left,
                  kFontNormal);
    }
    r->EndFrame();
  }
  RenderStats s = r->stats();
  state.counters["cachedTexts"] = static_cast<double>(s.cachedTexts);
  state.SetLabel("draw calls only; the busy frame is in battle_frame_bench");
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
