/*
 * Draws whole frames through the SDL renderer without a visible window and judges them by the
 * pixels read back. A test draws between BeginFrame and EndFrame, then Grab copies the frame into
 * a buffer that At and Mean sample. Renderer counters show what was rasterised anew, and captured
 * log lines show how bad input was reported. The fixture creates a new renderer with the shipped
 * sprite catalog for each test. Plain fills are mostly compared exactly, while averaged or blended
 * colours get a tolerance.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Core.h"
#include "engine/data/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/WorldPass.h"

using namespace engine;

namespace {

// Every line written to the log while `c` lived, one a line.
std::string Logged(const Log::Capture& c) {
  std::string s;
  for (const auto& l : c.Lines()) s += l.text + "\n";
  return s;
}

// The environment variable wins. Without it, the path comes from the source directory fixed at
// build time.
std::string ContentDir() {
  const char* env = std::getenv("FERNGATE_CONTENT");
  return env ? env : std::string(FERNGATE_SOURCE_DIR) + "/content";
}

// Channels run from 0 to 1, as in Color, so sampled pixels compare directly with the colours
// passed to the draw calls.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Frames drawn by the SDL backend with the offscreen driver and the software renderer.
class SdlFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver and both hints must be set before Create, because SDL reads them when it starts
    // video and makes the window and renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::string error;
    r = SdlRenderer::Create("test", &error);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // renderer.
    ASSERT_TRUE(r) << error;
    auto cat = std::make_shared<SpriteCatalog>();
    ASSERT_TRUE(cat->LoadFile(ContentDir() + "/sprites.json"));
    r->SetSprites(cat);
  }

  // Call after EndFrame. At and Mean read this copy, so a test that draws another frame must grab
  // again before sampling it.
  void Grab() { ASSERT_TRUE(r->ReadFrame(&px)); }
  // Pixels lie row by row, 1280 to a row, as 0xAARRGGBB. Callers keep x and y on the screen and
  // mask with 0xFFFFFF where alpha must not count.
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y) * 1280 + x]; }
  // Mean colour of a square of pixels around a point.
  Rgb Mean(Vector2 c, int half = 3) const {
    Rgb m;
    int n = 0;
    // Both ends are included: the default half of 3 averages 7 by 7 = 49 pixels, a half of 1 only
    // 9. Thin shapes need the small square, or the background mixes in.
    for (int y = int(c.y) - half; y <= int(c.y) + half; ++y)
      for (int x = int(c.x) - half; x <= int(c.x) + half; ++x) {
        std::uint32_t p = At(x, y);
        m.r += ((p >> 16) & 255) / 255.f, m.g += ((p >> 8) & 255) / 255.f, m.b += (p & 255) / 255.f;
        ++n;
      }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
  }

  std::unique_ptr<SdlRenderer> r;
  std::vector<std::uint32_t> px;
};

// Each channel must be within tol on its own, so an error in one cannot be hidden by the others.
bool Near(Rgb c, float r, float g, float b, float tol = 0.12f) {
  return std::fabs(c.r - r) < tol && std::fabs(c.g - g) < tol && std::fabs(c.b - b) < tol;
}

std::string Str(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST_F(SdlFrame, WorldFrameShowsMeshSpritesTintsLinesAndEmoji) {
  World world;
  GameObject* camObj = NewObject("Camera");
  camObj->transform()->SetPosition({0, 10, -10});
  camObj->transform()->SetEulerAngles({45, 0, 0});
  Camera* cam = camObj->AddComponent<Camera>();

  // A flat hexagon of edge 1 on the ground at the origin, in two sub-meshes.
  auto hex = std::make_shared<Mesh>();
  for (int k = 0; k < 6; ++k) {
    // Corners sit 60 degrees apart on a circle of radius 1, which also makes each edge 1 long.
    // Corner 0 is (1, 0, 0), corner 1 about (0.5, 0, 0.87), corner 3 (-1, 0, 0).
    float a = k * 60.f * 3.14159265f / 180.f;
    hex->vertices.push_back({std::cos(a), 0, std::sin(a)});
  }
  // Corners 0 to 3 span the half with z above 0, and corners 0, 3, 4, 5 the half below. The
  // sub-mesh number picks the material, so the first is green and the second blue.
  hex->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  hex->SetTriangles({0, 3, 4, 0, 4, 5}, 1);
  NewObject("Tile")->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
    m.mesh = hex;
    m.materials = {Color(0, 1, 0), Color(0, 0, 1)};
  });
  auto sprite = [&](const char* name, Vector3 pos, std::string art, Color c) {
    GameObject* go = NewObject(name);
    go->transform()->SetPosition(pos);
    return go->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
      s.sprite = art;
      s.color = c;
      s.size = {1.5f, 1.5f};
    });
  };
  // The art is plain white, so the tint shows as pure red.
  sprite("Tinted", {-4, 0, 0}, "ui/rect", Color(1, 0, 0));
  sprite("Heart", {4, 0, 0}, "icon/heart", Color::White());
  // The placeholder has black cells; the black point turns them yellow.
  SpriteRenderer* dark = sprite("Dark", {0, 0, 4}, "no/such/art", Color::White());
  dark->SetColor("_Black", Color(1, 1, 0));
  EXPECT_EQ(dark->GetColor("_Black"), Color(1, 1, 0));
  sprite("Plain", {-4, 0, 4}, "no/such/art", Color::White());
  NewObject("Line")->AddComponent<LineRenderer>([](LineRenderer& l) {
    l.SetPositions({{-2, 0, -3}, {2, 0, -3}});
    l.width = 0.3f;
    l.startColor = l.endColor = Color(1, 1, 0);
  });

  WorldPass pass;
  // Draw receives only the renderer, so the pass finds the camera and the objects in the current
  // world. It has to run between BeginFrame and EndFrame.
  r->BeginFrame(Color::Black());
  pass.Draw(*r);
  r->EndFrame();
  Grab();

  // Green half of the hexagon above the centre line (+z is up on screen), blue half below.
  EXPECT_TRUE(Near(Mean(cam->WorldToRendererPoint({0, 0, 0.4f})), 0, 1, 0)) << Str(Mean(cam->WorldToRendererPoint({0, 0, 0.4f})));
  EXPECT_TRUE(Near(Mean(cam->WorldToRendererPoint({0, 0, -0.4f})), 0, 0, 1));
  EXPECT_TRUE(Near(Mean(cam->WorldToRendererPoint({-4, 0, 0})), 1, 0, 0)) << Str(Mean(cam->WorldToRendererPoint({-4, 0, 0})));
  EXPECT_TRUE(Near(Mean(cam->WorldToRendererPoint({0, 0, -3}), 1), 1, 1, 0));
  // The line lies at z = -3 and reaches 0.15 to each side, while the hexagon ends near z = -0.87,
  // so z = -2.2 must show the background.
  EXPECT_TRUE(Near(Mean(cam->WorldToRendererPoint({0, 0, -2.2f}), 1), 0, 0, 0));  // the line is thin

  // The emoji draws in colour: mostly red, not grey.
  Rgb heart = Mean(cam->WorldToRendererPoint({4, 0, 0}), 8);
  EXPECT_GT(heart.r, 0.5f) << Str(heart);
  EXPECT_LT(heart.g, 0.3f) << Str(heart);

  // Black point: without it half the placeholder is black, with yellow no pixel stays dark.
  auto darkCount = [&](Vector2 c) {
    // The packed comparison is decided mainly by the red byte. That is enough here, since the
    // placeholder's magenta and the yellow that replaces black both have full red.
    int n = 0;
    for (int y = int(c.y) - 10; y <= int(c.y) + 10; ++y)
      for (int x = int(c.x) - 10; x <= int(c.x) + 10; ++x) n += (At(x, y) & 0xFFFFFF) < 0x202020;
    return n;
  };
  // The square holds 21 by 21 = 441 pixels, so over 100 dark ones means clearly visible black
  // cells.
  EXPECT_GT(darkCount(cam->WorldToRendererPoint({-4, 0, 4})), 100);
  EXPECT_EQ(darkCount(cam->WorldToRendererPoint({0, 0, 4})), 0);
}

TEST_F(SdlFrame, UnchangedTextIsRasterisedOnce) {
  const long before = r->stats().textsRasterised;
  for (int frame = 0; frame < 3; ++frame) {
    r->BeginFrame(Color::Black());
    r->DrawText("生命 100", {10, 10}, 24, Color::White(), TextAlign::Left, kFontNormal);
    r->DrawText("生命 100", {10, 50}, 24, Color(1, 0, 0), TextAlign::Left, kFontNormal);  // colour is free
    r->EndFrame();
  }
  // Six draws cost one rasterisation: neither the position nor the colour makes a new text image.
  EXPECT_EQ(r->stats().textsRasterised - before, 1);
  // The red copy really is red.
  Grab();
  bool red = false;
  for (int y = 50; y < 80; ++y)
    for (int x = 10; x < 120; ++x) red = red || ((At(x, y) >> 16 & 255) > 200 && (At(x, y) >> 8 & 255) < 40);
  EXPECT_TRUE(red);
  r->BeginFrame(Color::Black());
  r->DrawText("生命 99", {10, 10}, 24, Color::White(), TextAlign::Left, kFontNormal);
  r->DrawText("生命 100", {10, 50}, 24, Color::White(), TextAlign::Left, kFontBold);
  r->DrawText("生命 100", {10, 90}, 30, Color::White(), TextAlign::Left, kFontNormal);
  r->EndFrame();
  // Other words, bold weight and a larger size each need an image of their own: 1 + 3 = 4.
  EXPECT_EQ(r->stats().textsRasterised - before, 4);
}

TEST_F(SdlFrame, SpritesAreRasterisedOnceAndUnknownOnesShowAPlaceholder) {
  auto cat = std::make_shared<SpriteCatalog>();
  ASSERT_TRUE(cat->LoadFile(ContentDir() + "/sprites.json"));
  // This Load adds to the entries already read from the file, so the shipped names still resolve
  // beside the new one.
  cat->Load(nlohmann::ordered_json::parse(R"({"bad/glyph": "A"})"), "");  // not in the emoji font
  r->SetSprites(cat);
  Log::Capture capture;
  for (int frame = 0; frame < 2; ++frame) {
    r->BeginFrame(Color::Black());
    r->DrawSprite("ui/circle", {0, 0, 64, 64}, Color::White(), 0, false, nullptr, false);
    r->DrawSprite("unit/knight", {100, 0, 64, 64}, Color::White(), 0, false, nullptr, false);
    r->DrawSprite("missing/one", {200, 0, 64, 64}, Color::White(), 0, false, nullptr, false);
    r->DrawSprite("bad/glyph", {300, 0, 64, 64}, Color::White(), 0, false, nullptr, false);
    r->EndFrame();
  }
  std::string log = Logged(capture);
  // Two frames draw four names each, yet the eight draws cost only three rasterisations.
  EXPECT_EQ(r->stats().spritesRasterised, 3);
  std::size_t first = log.find("missing/one");
  ASSERT_NE(first, std::string::npos) << log;
  // Searching on from just past the first hit proves that the name is logged once, though it is
  // drawn in both frames.
  EXPECT_EQ(log.find("missing/one", first + 1), std::string::npos) << log;
  Grab();
  int magenta = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 200; x < 264; ++x) magenta += (At(x, y) & 0xFFFFFF) == 0xFF00FF;
  // Counts exact magenta among 64 by 64 = 4096 pixels. The placeholder is only partly magenta, so
  // the test asks for a good share and not for all.
  EXPECT_GT(magenta, 1000);
  magenta = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 300; x < 364; ++x) magenta += (At(x, y) & 0xFFFFFF) == 0xFF00FF;
  EXPECT_GT(magenta, 1000);
  EXPECT_NE(log.find("no such glyph"), std::string::npos) << log;
}

TEST_F(SdlFrame, EveryShippedSpriteDraws) {
  SpriteCatalog cat;
  ASSERT_TRUE(cat.LoadFile(ContentDir() + "/sprites.json"));
  // The file is parsed again here to get the list of names, and every top-level key is taken to be
  // a sprite.
  auto json = nlohmann::ordered_json::parse(std::ifstream(ContentDir() + "/sprites.json"));
  Log::Capture capture;
  r->BeginFrame(Color::Black());
  for (const auto& [name, v] : json.items()) r->DrawSprite(name, {0, 0, 64, 64}, Color::White(), 0, false, nullptr, false);
  r->EndFrame();
  // An unknown name or a missing glyph would write a line, so an empty log means that each shipped
  // entry found its art.
  EXPECT_EQ(Logged(capture), "");
  EXPECT_EQ(r->stats().spritesRasterised, static_cast<long>(json.size()));
}

TEST_F(SdlFrame, FillsCutTheImageInItsOwnFrame) {
  struct Case {
    FillSpec fill;
    bool flip;
    Vector2 lit, dark;  // relative to the 100x100 square's top left
  };
  using M = FillSpec::Method;
  // Each fill gives method, amount, origin and clockwise. Horizontal 0.5 from origin 0 keeps the
  // left half, so x = 25 is lit and x = 75 dark. Vertical 0.3 from origin 0 keeps the lowest 30
  // rows, 70 to 100, so y = 90 is lit and y = 50 dark.
  const Case cases[] = {
      {{M::Horizontal, 0.5f, 0, true}, false, {25, 50}, {75, 50}},
      {{M::Horizontal, 0.5f, 1, true}, false, {75, 50}, {25, 50}},
      {{M::Horizontal, 0.5f, 0, true}, true, {75, 50}, {25, 50}},  // flipped with the image
      {{M::Vertical, 0.3f, 0, true}, false, {50, 90}, {50, 50}},   // from the bottom
      {{M::Vertical, 0.3f, 1, true}, false, {50, 10}, {50, 50}},
      // A quarter from the bottom, clockwise: the bottom-left quadrant.
      {{M::Radial360, 0.25f, 0, true}, false, {25, 75}, {75, 75}},
      {{M::Radial360, 0.25f, 0, false}, false, {75, 75}, {25, 75}},
      {{M::Radial360, 0.75f, 2, true}, false, {75, 25}, {25, 25}},  // from the top: all but top-left
      {{M::Radial360, 0.f, 0, true}, false, {-1, -1}, {50, 50}},
  };
  for (const Case& c : cases) {
    r->BeginFrame(Color::Black());
    r->DrawSprite("ui/rect", {100, 100, 100, 100}, Color::White(), 0, c.flip, &c.fill, false);
    r->EndFrame();
    Grab();
    // Labels a failure with its case: the origin stands in the tens and the flip in the units.
    SCOPED_TRACE(static_cast<int>(c.fill.method) * 100 + c.fill.origin * 10 + c.flip);
    // A negative x marks the case with amount 0, where nothing is drawn and only the dark point
    // can be checked.
    if (c.lit.x >= 0) {
      EXPECT_TRUE(Near(Mean({100 + c.lit.x, 100 + c.lit.y}), 1, 1, 1));
    }
    EXPECT_TRUE(Near(Mean({100 + c.dark.x, 100 + c.dark.y}), 0, 0, 0));
  }
}

TEST_F(SdlFrame, ClipsNestAndIntersect) {
  r->BeginFrame(Color::Black());
  r->PushClip({0, 0, 100, 100});
  r->PushClip({50, 50, 100, 100});
  // The fill covers the whole screen, so the clips alone decide where red lands: the overlap of
  // the two squares, 50 to 100 both ways.
  r->FillRect({0, 0, 1280, 720}, Color(1, 0, 0));
  r->PopClip();
  // One pop must bring the outer clip back. This square lies inside it but outside the inner one,
  // so it would vanish if the inner clip were still in force.
  r->FillRect({0, 0, 30, 30}, Color(0, 1, 0));
  r->PopClip();
  // With both clips popped, drawing reaches the whole screen again, well outside either square.
  r->FillRect({300, 300, 10, 10}, Color(0, 0, 1));
  r->EndFrame();
  Grab();
  EXPECT_EQ(At(75, 75) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(At(120, 120) & 0xFFFFFF, 0u);  // outside the outer clip
  EXPECT_EQ(At(40, 40) & 0xFFFFFF, 0u);    // outside the inner clip
  EXPECT_EQ(At(10, 10) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(At(305, 305) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(SdlFrame, GreyTintRotationAndPngArt) {
  // The process id keeps test processes running side by side out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("ferngate_png_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  // One opaque colour with three different channels, so swapped channels or a missing grey
  // conversion would show.
  SDL_FillRect(s, nullptr, 0xFF2080E0u);
  ASSERT_EQ(IMG_SavePNG(s, (dir / "pic.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  auto cat = std::make_shared<SpriteCatalog>();
  ASSERT_TRUE(cat->LoadFile(ContentDir() + "/sprites.json"));
  // The image name is relative and is looked up in the folder passed as second argument.
  cat->Load(nlohmann::ordered_json::parse(R"({"pic": {"image": "pic.png"}})"), dir.string());
  r->SetSprites(cat);

  r->BeginFrame(Color::Black());
  r->DrawSprite("pic", {0, 0, 40, 40}, Color::White(), 0, false, nullptr, false);
  // The last argument asks for grey. The check only wants three equal channels, without fixing the
  // brightness.
  r->DrawSprite("pic", {100, 0, 40, 40}, Color::White(), 0, false, nullptr, true);
  r->DrawSprite("pic", {200, 0, 40, 40}, Color(1, 1, 1, 0.5f), 0, false, nullptr, false);
  // A tall bar turned a quarter lies flat.
  r->DrawSprite("ui/rect", {500, 300, 20, 200}, Color::White(), 90, false, nullptr, false);
  r->EndFrame();
  Grab();
  EXPECT_TRUE(Near(Mean({20, 20}), 0x20 / 255.f, 0x80 / 255.f, 0xE0 / 255.f, 0.03f));
  Rgb g = Mean({120, 20});
  EXPECT_NEAR(g.r, g.g, 0.02f);
  EXPECT_NEAR(g.g, g.b, 0.02f);
  // Half alpha over black halves each channel: 0x20, 0x80, 0xE0 become 0x10, 0x40, 0x70.
  EXPECT_TRUE(Near(Mean({220, 20}), 0x10 / 255.f, 0x40 / 255.f, 0x70 / 255.f, 0.03f));
  // The bar turns about its centre (510, 400), so it then covers about x 410 to 610 and y 390 to
  // 410. (430, 400) lies on it only after the turn, (510, 320) only before.
  EXPECT_TRUE(Near(Mean({430, 400}), 1, 1, 1));
  EXPECT_TRUE(Near(Mean({510, 320}), 0, 0, 0));
  std::filesystem::remove_all(dir);
}

TEST_F(SdlFrame, TrianglesWithBadIndicesAreSkippedAndPolylinesAreThick) {
  const Vector2 pts[] = {{100, 100}, {200, 100}, {100, 200}};
  // Index 7 is past the three points, so the second triangle is dropped and logged while the first
  // is still drawn.
  const int idx[] = {0, 1, 2, 0, 1, 7};
  Log::Capture capture;
  r->BeginFrame(Color::Black());
  r->DrawTriangles(pts, idx, Color(0, 1, 0));
  const Vector2 line[] = {{400, 400}, {600, 400}, {600, 600}};
  r->DrawPolyline(line, 10, Color(1, 1, 1), false);
  r->EndFrame();
  std::string log = Logged(capture);
  EXPECT_NE(log.find("skipped"), std::string::npos);
  Grab();
  EXPECT_EQ(At(120, 120) & 0xFFFFFF, 0x00FF00u);
  // The slanted edge runs along x + y = 300. This point, at 380, lies beyond it.
  EXPECT_EQ(At(190, 190) & 0xFFFFFF, 0u);
  EXPECT_TRUE(Near(Mean({500, 400}, 2), 1, 1, 1));
  EXPECT_TRUE(Near(Mean({600, 500}, 2), 1, 1, 1));
  EXPECT_TRUE(Near(Mean({600, 400}, 2), 1, 1, 1));  // the joint is filled
  // A width of 10 reaches 5 pixels to each side of y = 400, so rows 409 to 411 stay black.
  EXPECT_TRUE(Near(Mean({500, 410}, 1), 0, 0, 0));
}

TEST_F(SdlFrame, MeasuredTextMatchesWhatIsDrawnAndTheWindowDoesNotChangeIt) {
  // Figures taken with the window open equal those of a process without one (see
  // render_text_test); here the drawn pixels must lie inside the measured box.
  Vector2 size = MeasureText("Ferngate 芬门", 32);
  r->BeginFrame(Color::Black());
  r->DrawText("Ferngate 芬门", {100, 100}, 32, Color::White(), TextAlign::Left, kFontNormal);
  r->EndFrame();
  Grab();
  // right and bottom follow the farthest pixel that is clearly lit. The threshold of 64 leaves out
  // the faint rim of smoothed glyph edges.
  int right = 0, bottom = 0;
  for (int y = 90; y < 200; ++y)
    for (int x = 90; x < 500; ++x)
      if ((At(x, y) & 0xFF) > 64) right = std::max(right, x), bottom = std::max(bottom, y);
  // The lower bound fails if nothing is drawn or the measured box is far too wide. The upper
  // bounds fail if text spills out of the box.
  EXPECT_GT(right, 100 + size.x * 0.8f);
  EXPECT_LE(right, 100 + size.x);
  EXPECT_LE(bottom, 100 + size.y);
}

}  // namespace

// The frame's opening triangles are reused from the frame before only when they and the clear
// colour are the same; anything else is drawn afresh, and what follows them is always drawn.
TEST_F(SdlFrame, OpeningTrianglesAreReusedOnlyWhenUnchanged) {
  // The first three points form a large triangle and the last three a small one inside it. The
  // other set is the same shape moved 600 to the right.
  const Vector2 left[] = {{100, 100}, {300, 100}, {100, 300}, {120, 120}, {160, 120}, {120, 160}};
  const Vector2 right[] = {{700, 100}, {900, 100}, {700, 300}, {720, 120}, {760, 120}, {720, 160}};
  const int outer[] = {0, 1, 2}, inner[] = {3, 4, 5};
  struct Case {
    const char* name;
    Color clear;
    const Vector2* pts;
    float fillX;  // a rectangle drawn after the triangles, moving each frame
  };
  // Only the second frame opens exactly like the one before it. "back" repeats an older frame but
  // follows a different one, and the last entry changes nothing in the triangles, only the clear
  // colour.
  const Case frames[] = {
      {"first", Color::Black(), left, 400},      {"same again", Color::Black(), left, 450},
      {"moved", Color::Black(), right, 500},      {"back", Color::Black(), left, 550},
      {"new clear colour", Color(0, 0, 1), left, 600},
  };
  std::vector<std::uint32_t> firstFrame;
  for (const Case& c : frames) {
    SCOPED_TRACE(c.name);
    r->BeginFrame(c.clear);
    r->DrawTriangles(std::span(c.pts, 6), outer, Color(1, 0, 0));
    r->DrawTriangles(std::span(c.pts, 6), inner, Color(0, 1, 0, 0.5f));
    // Drawn after the opening triangles, so it must appear at its new place even when those are
    // reused.
    r->FillRect({c.fillX, 500, 20, 20}, Color(1, 1, 1));
    r->EndFrame();
    Grab();
    const bool isLeft = c.pts == left;
    const std::uint32_t clear = c.clear.b > 0 ? 0x0000FFu : 0u;
    EXPECT_EQ(At(110, 250) & 0xFFFFFF, isLeft ? 0xFF0000u : clear);
    EXPECT_EQ(At(710, 250) & 0xFFFFFF, isLeft ? clear : 0xFF0000u);
    // The small triangle is green at half alpha over the red one, which gives half red and half
    // green. Drawing the two in the other order would leave it red.
    EXPECT_TRUE(Near(Mean(isLeft ? Vector2{130, 130} : Vector2{730, 130}, 1), 0.5f, 0.5f, 0)) << "half-green over red";
    EXPECT_EQ(At(static_cast<int>(c.fillX) + 10, 510) & 0xFFFFFF, 0xFFFFFFu);
    // The rectangle moves 50 to the right each frame, so fillX - 40 lies inside its previous
    // place, which ran from fillX - 50 to fillX - 30.
    EXPECT_EQ(At(static_cast<int>(c.fillX) - 40, 510) & 0xFFFFFF, clear) << "last frame's rectangle is gone";
    EXPECT_EQ(At(1000, 600) & 0xFFFFFF, clear);
    // The first picture is kept as reference for the later frames with the same triangles and
    // clear colour. The rows compared end at 299, far above the rectangle at y = 500.
    if (firstFrame.empty()) {
      firstFrame = px;
    } else if (isLeft && c.clear.b == 0) {
      // The same drawing calls give the same picture, byte for byte, away from the rectangle.
      for (int y : {100, 150, 200, 299})
        for (int x = 0; x < 1280; ++x)
          ASSERT_EQ(At(x, y), firstFrame[static_cast<std::size_t>(y) * 1280 + x]) << x << "," << y;
    }
  }
  // Triangles under a clip are drawn as they come, clipped.
  r->BeginFrame(Color::Black());
  // The clip leaves columns 100 to 149. (110, 250) is inside it, while (200, 150) belongs to the
  // triangle but lies to the right of the clip.
  r->PushClip({100, 100, 50, 300});
  r->DrawTriangles(std::span(left, 6), outer, Color(1, 0, 0));
  r->PopClip();
  r->EndFrame();
  Grab();
  EXPECT_EQ(At(110, 250) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(At(200, 150) & 0xFFFFFF, 0u);
}

// The window shows the frame exactly as a screenshot reads it, blended and tinted parts included.
TEST_F(SdlFrame, TheWindowShowsTheFrameAsDrawn) {
  const Vector2 pts[] = {{100, 100}, {600, 120}, {200, 600}};
  const int idx[] = {0, 1, 2};
  // The second frame repeats the clear colour and the opening triangles, so the comparison also
  // covers a frame that may reuse them.
  for (int frame = 0; frame < 2; ++frame) {
    r->BeginFrame(Color(0.08f, 0.09f, 0.11f));
    r->DrawTriangles(pts, idx, Color(0.3f, 0.5f, 0.3f, 0.8f));
    r->FillRect({300, 300, 400, 200}, Color(0, 0, 0, 0.5f));
    // Half-clear fills, a tinted panel, a turned and flipped sprite and faded text each go through
    // blending, where a second pass over the picture would alter the colours.
    r->DrawSprite("ui/panel", {500, 100, 300, 200}, Color(0.3f, 0.4f, 0.6f, 0.7f), 0, false, nullptr, false);
    r->DrawSprite("unit/knight", {800, 300, 200, 200}, Color::White(), 30, true, nullptr, false);
    r->DrawText("生命 120", {900, 600}, 24, Color(1, 1, 0, 0.6f), TextAlign::Left, kFontNormal);
    r->EndFrame();
  }
  Grab();
  std::vector<std::uint32_t> window(px.size());
  // Reads SDL's own output in the same pixel format as px, with rows of 1280 * 4 bytes, so both
  // buffers can be compared index by index.
  ASSERT_EQ(SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, window.data(), 1280 * 4), 0)
      << SDL_GetError();
  int differ = 0;
  // Alpha is masked out, since only the visible colour matters. No pixel may differ, not even by
  // rounding.
  for (std::size_t i = 0; i < px.size(); ++i) differ += (px[i] & 0xFFFFFF) != (window[i] & 0xFFFFFF);
  EXPECT_EQ(differ, 0);
}
