// One scene with every canvas widget over a little world (tile mesh, line, tinted sprite), with the
// moving parts (canvas skeletons, a particle burst, a sliding panel and a fading image) part way
// through, drawn offscreen and written to gallery.png in the test's working folder (the build
// folder), then checked by coarse pixel statistics.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/UIMotion.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

constexpr Color kBackdrop{0.10f, 0.12f, 0.18f, 1.f};
constexpr Color kPanel{0.22f, 0.26f, 0.36f, 1.f};
constexpr Color kBarBack{0.45f, 0.08f, 0.08f, 1.f};
constexpr Color kBarFill{0.15f, 0.80f, 0.25f, 1.f};
constexpr Color kDial{0.95f, 0.80f, 0.10f, 1.f};
constexpr Color kCard{0.85f, 0.75f, 0.55f, 1.f};
constexpr Color kHandCard{0.30f, 0.55f, 0.90f, 1.f};
constexpr Color kRow{0.60f, 0.30f, 0.70f, 1.f};
constexpr Color kButton{0.20f, 0.60f, 0.95f, 1.f};
constexpr Color kHexA{0.10f, 0.70f, 0.65f, 1.f};
constexpr Color kHexB{0.05f, 0.45f, 0.42f, 1.f};
constexpr Color kLine{1.00f, 0.90f, 0.20f, 1.f};
constexpr Color kTint{1.00f, 0.45f, 0.10f, 1.f};
constexpr Color kIcons{0.16f, 0.18f, 0.26f, 1.f};
constexpr Color kSpark{1.00f, 0.20f, 0.85f, 1.f};
constexpr Color kToast{0.95f, 0.55f, 0.20f, 1.f};
constexpr Color kFader{1.00f, 1.00f, 1.00f, 1.f};

// Where the moving parts start and end.
constexpr Vector3 kBurstAt{0.6f, -1.2f, 0};
constexpr Vector2 kToastFrom{1040, 668}, kToastTo{920, 668};
constexpr float kFadeTo = 0.5f;

// Places an element by its bottom-left corner in canvas units.
RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
  auto* rt = EnsureRect(go);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  return rt;
}

Image* Img(const std::string& name, Transform* parent, float x, float y, float w, float h, Color c,
           const std::string& sprite = "") {
  GameObject* go = NewObject(name, parent);
  Place(go, x, y, w, h);
  return go->AddComponent<Image>([&](Image& i) {
    i.color = c;
    i.sprite = sprite;
  });
}

Text* Label(const std::string& name, Transform* parent, float x, float y, float w, float h, const std::string& text,
            float size, TextAnchor align = TextAnchor::MiddleCenter) {
  GameObject* go = NewObject(name, parent);
  Place(go, x, y, w, h);
  return go->AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.raycastTarget = false;
  });
}

// Fills the child of a layout group with a card: a coloured back and a caption.
void Card(const std::string& name, Transform* parent, Color c, const std::string& caption) {
  GameObject* go = NewObject(name, parent);
  EnsureRect(go)->SetSizeDelta({90, 120});
  go->AddComponent<Image>([&](Image& i) {
    i.color = c;
    i.sprite = "ui/panel";
  });
  Text* t = Label(name + "/caption", go->transform(), 0, 0, 90, 30, caption, 18);
  t->color = Color::Black();
}

// The world under the canvas, seen through the gap between the middle widgets: a hexagonal
// tile in two sub-meshes, a line and a tinted sprite, with an orthographic camera looking +z.
Camera* BuildWorld() {
  GameObject* camObj = NewObject("Camera");
  camObj->transform()->SetPosition({0, 0, -10});
  Camera* cam = camObj->AddComponent<Camera>([](Camera& c) {
    c.orthographic = true;
    c.orthographicSize = 5.f;
  });
  auto hex = std::make_shared<Mesh>();
  for (int k = 0; k < 6; ++k) {
    float a = static_cast<float>(k) * 60.f * 3.14159265f / 180.f;
    hex->vertices.push_back({1.2f * std::cos(a), 1.2f * std::sin(a), 0});
  }
  hex->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  hex->SetTriangles({0, 3, 4, 0, 4, 5}, 1);
  GameObject* tile = NewObject("hexTile");
  tile->transform()->SetPosition({-1.2f, -0.8f, 0});
  tile->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
    m.mesh = hex;
    m.materials = {kHexA, kHexB};
  });
  NewObject("path")->AddComponent<LineRenderer>([](LineRenderer& l) {
    l.SetPositions({{0.6f, 0.4f, 0}, {3.2f, 0.4f, 0}});
    l.width = 0.2f;
    l.startColor = l.endColor = kLine;
  });
  GameObject* unit = NewObject("tinted");
  unit->transform()->SetPosition({2.2f, -1.5f, 0});
  unit->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
    s.sprite = "ui/circle";
    s.color = kTint;
    s.size = {1.2f, 1.2f};
  });
  return cam;
}

void BuildGallery(Transform* root) {
  // Left panel: title, buttons, bars.
  Image* left = Img("left", root, 20, 20, 400, 680, kPanel);
  Transform* L = left->transform();
  Label("title", L, 0, 620, 400, 50, "<b>图鉴</b> 与 <i>设置</i>", 32);
  const char* names[] = {"开始战斗", "商店", "锁定"};
  for (int i = 0; i < 3; ++i) {
    Image* b = Img(std::string("button") + std::to_string(i), L, 20 + 125.f * i, 550, 110, 50, kButton, "ui/button");
    auto* btn = b->gameObject()->AddComponent<Button>();
    btn->interactable = i != 2;
    Label(std::string("button") + std::to_string(i) + "/label", b->transform(), 0, 0, 110, 50, names[i], 22);
  }
  Img("barBack", L, 20, 490, 360, 24, kBarBack);
  Image* fill = Img("barFill", L, 20, 490, 360, 24, kBarFill);
  fill->type = Image::Type::Filled;
  fill->fillAmount = 0.7f;
  // Cool-down dials: a plain block and a sprite, both filled radially from the top.
  Image* dial = Img("dial", L, 20, 400, 60, 60, kDial);
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillAmount = 0.6f;
  dial->fillOrigin = 2;
  Img("dialBack", L, 20, 320, 70, 70, Color{0.1f, 0.1f, 0.1f, 1.f}, "ui/circle");
  Image* round = Img("roundDial", L, 20, 320, 70, 70, kDial, "ui/circle");
  round->type = Image::Type::Filled;
  round->fillMethod = Image::FillMethod::Radial360;
  round->fillAmount = 0.35f;
  round->fillOrigin = 2;
  Text* rich = Label("rich", L, 160, 300, 230, 170,
                     "<color=#FF0000>攻击力</color> +<size=40>12</size>\n<b>暴击</b> <sprite=0> "
                     "<color=#00FF03>治疗 30</color>\n<line-indent=20><u>点击</u><link=more>查看详情</link>",
                     24, TextAnchor::UpperLeft);
  rich->sprites = {"icon/star"};
  rich->raycastTarget = true;
  Img("icons", L, 20, 40, 360, 240, kIcons);
  Img("coin", L, 40, 180, 80, 80, Color::White(), "icon/coin");
  Image* grey = Img("greyKnight", L, 140, 180, 80, 80, Color::White(), "unit/knight");
  grey->material = Image::Material::Grey;
  Img("knight", L, 240, 180, 80, 80, Color::White(), "unit/knight");

  // Middle: a grid of item cards over a horizontal hand.
  GameObject* grid = NewObject("grid", root);
  Place(grid, 450, 300, 400, 400);
  grid->AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
    g.cellSize = {110, 120};
    g.spacing = {15, 15};
    g.padding = {10, 10, 10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
  });
  for (int i = 0; i < 6; ++i) Card("item" + std::to_string(i), grid->transform(), kCard, "物品" + std::to_string(i + 1));

  GameObject* hand = NewObject("hand", root);
  Place(hand, 440, 30, 440, 140);
  hand->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) {
    h.spacing = 8;
    h.childAlignment = TextAnchor::MiddleCenter;
  });
  hand->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 1.f; });
  const char* cards[] = {"骑士", "弓手", "法师", "史莱姆"};
  for (int i = 0; i < 4; ++i) Card(std::string("hand") + std::to_string(i), hand->transform(), kHandCard, cards[i]);

  // Right: a clipped scroll list.
  Image* view = Img("list", root, 900, 60, 340, 600, kPanel);
  GameObject* content = NewObject("list/content", view->transform());
  auto* crt = EnsureRect(content);
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0, 1});
  crt->SetSizeDelta({0, 0});
  crt->SetAnchoredPosition({0, 0});
  content->AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& v) {
    v.spacing = 10;
    v.padding = {10, 10, 10, 10};
    v.childControlWidth = true;
    v.childForceExpandWidth = true;
  });
  content->AddComponent<ContentSizeFitter>([](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
  for (int i = 0; i < 12; ++i) {
    GameObject* row = NewObject("row" + std::to_string(i), content->transform());
    EnsureRect(row)->SetSizeDelta({0, 80});
    row->AddComponent<Image>([](Image& im) { im.color = kRow; });
    Text* t = Label("row" + std::to_string(i) + "/text", row->transform(), 10, 0, 300, 80, "第 " + std::to_string(i + 1) + " 层", 26,
                    TextAnchor::MiddleLeft);
    t->color = Color::White();
  }
  view->gameObject()->AddComponent<ScrollRect>([&](ScrollRect& s) {
    s.content = crt;
    s.horizontal = false;
  });
}

// Three canvas skeletons in the icons box (the attacker faces left by a negative x scale), a
// particle burst in the world gap, a toast panel sliding in over the list and an image fading
// out under it.
void BuildMotion(Transform* root, Transform* left) {
  const char* anims[] = {"idle", "run", "attack"};
  for (int i = 0; i < 3; ++i) {
    GameObject* go = NewObject(std::string("skeleton_") + anims[i], left);
    RectTransform* rt = Place(go, 50 + 115.f * i, 50, 85, 110);
    auto* sg = go->AddComponent<SkeletonGraphic>([](SkeletonGraphic& g) { g.raycastTarget = false; });
    sg->SetSkeletonData(SkeletonData::Load("hero_forest"));
    sg->state().SetAnimation(0, anims[i], i < 2);
    if (i == 2) {
      rt->SetPivot({0.5f, 0.f});
      rt->SetAnchoredPosition({50 + 115.f * i + 42.5f, 50});
      go->transform()->SetLocalScale({-1, 1, 1});
    }
  }

  GameObject* burst = NewObject("burst");
  burst->transform()->SetPosition(kBurstAt);
  burst->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.emissionRate = 0.f;
    p.bursts = {{0.f, 60}};
    p.duration = 5.f;
    p.startSpeed = {0.6f, 1.6f};
    p.startSize = {0.12f, 0.2f};
    p.startLifetime = {10.f, 10.f};
    p.startColorMin = p.startColorMax = kSpark;
    p.fadeOut = false;
    p.randomSeed = 7;
  });

  Image* toast = Img("toast", root, kToastFrom.x, kToastFrom.y, 200, 44, kToast);
  toast->raycastTarget = false;
  Tween::AnchorPos(toast->rectTransform(), kToastTo, 0.2f);
  Image* fader = Img("fader", root, 900, 8, 340, 44, kFader);
  fader->raycastTarget = false;
  Tween::Fade(fader, kFadeTo, 0.2f);
}

struct Stats {
  double r = 0, g = 0, b = 0;
  int n = 0;
  int near = 0;  // pixels within the tolerance of the asked colour
};

class Shot {
 public:
  explicit Shot(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s) surf_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (s) SDL_FreeSurface(s);
  }
  ~Shot() {
    if (surf_) SDL_FreeSurface(surf_);
  }
  bool ok() const { return surf_ != nullptr; }
  int w() const { return surf_->w; }
  int h() const { return surf_->h; }
  // Over a rectangle of the screen (top-left origin, pixels).
  Stats Area(int x0, int y0, int w, int h, Color want = Color::Clear(), float tol = 0.12f) const {
    Stats st;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const Uint8* p = static_cast<const Uint8*>(surf_->pixels) + y * surf_->pitch + x * 4;
        float r = p[0] / 255.f, g = p[1] / 255.f, b = p[2] / 255.f;
        st.r += r;
        st.g += g;
        st.b += b;
        ++st.n;
        if (std::abs(r - want.r) < tol && std::abs(g - want.g) < tol && std::abs(b - want.b) < tol) ++st.near;
      }
    if (st.n) {
      st.r /= st.n;
      st.g /= st.n;
      st.b /= st.n;
    }
    return st;
  }
  float NearShare(int x0, int y0, int w, int h, Color want, float tol = 0.12f) const {
    Stats s = Area(x0, y0, w, h, want, tol);
    return s.n ? static_cast<float>(s.near) / static_cast<float>(s.n) : 0.f;
  }

 private:
  SDL_Surface* surf_ = nullptr;
};

// Canvas rectangle of an object to screenshot pixels (top-left origin), shrunk by `inset`.
SDL_Rect Pixels(GameObject* go, float inset = 4.f) {
  UIRect r = go->GetComponent<RectTransform>()->CanvasRect();
  return {static_cast<int>(r.x + inset), static_cast<int>(720.f - r.yMax() + inset), static_cast<int>(r.width - 2 * inset),
          static_cast<int>(r.height - 2 * inset)};
}

TEST(Gallery, DrawsEveryWidget) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("FERNGATE_CONTENT", FERNGATE_SOURCE_DIR "/content", 0);  // the sprite catalogue
  std::string error;
  auto renderer = SdlRenderer::Create("gallery", &error);
  if (!renderer) GTEST_SKIP() << "no offscreen window: " << error;

  Input::Reset();
  Canvas::ResetScreenSize();
  Text::SetMeasure([](std::string_view s, float size, int style) { return MeasureText(s, size, style).x; });
  EngineWorld engine{{.renderer = renderer.get(), .anim = true}};
  World& world = engine.world();
  engine.render()->clearColor = kBackdrop;
  Camera* cam = BuildWorld();
  Canvas* canvas = NewObject("Canvas")->AddComponent<Canvas>();
  NewObject("EventSystem")->AddComponent<EventSystem>();
  BuildGallery(canvas->transform());
  BuildMotion(canvas->transform(), world.Find("left")->transform());
  world.Step();
  auto* scroll = world.Find("list")->GetComponent<ScrollRect>();
  scroll->SetVerticalNormalizedPosition(0.5f);
  // A third of a second: the tweens are done, the burst has spread a little, the attack lunges.
  for (int i = 0; i < 19; ++i) world.Step();

  std::string path = (std::filesystem::current_path() / "gallery.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  std::cout << "[gallery] " << path << "\n";
  Shot shot(path);
  ASSERT_TRUE(shot.ok()) << IMG_GetError();
  ASSERT_EQ(shot.w(), 1280);
  ASSERT_EQ(shot.h(), 720);

  // The backdrop shows between the columns.
  EXPECT_GT(shot.NearShare(425, 200, 15, 300, kBackdrop), 0.9f);
  // The bar: filled 70 % from the left, its back beyond.
  SDL_Rect bar = Pixels(world.Find("barFill"));
  EXPECT_GT(shot.NearShare(bar.x, bar.y, bar.w * 6 / 10, bar.h, kBarFill), 0.8f);
  EXPECT_GT(shot.NearShare(bar.x + bar.w * 8 / 10, bar.y, bar.w / 10, bar.h, kBarBack), 0.8f);
  // Grid and hand: the cards cover most of their cells; the hand's four cards sit centred.
  SDL_Rect card = Pixels(world.Find("item4"), 12.f);
  EXPECT_GT(shot.NearShare(card.x, card.y, card.w, card.h / 2, kCard), 0.7f);
  SDL_Rect hand = Pixels(world.Find("hand"), 0.f);
  float handShare = shot.NearShare(hand.x, hand.y, hand.w, hand.h, kHandCard);
  float expected = (4 * 90.f * 120.f) / (440.f * 140.f);
  EXPECT_NEAR(handShare, expected, 0.12f);
  EXPECT_LT(shot.NearShare(hand.x, hand.y, 15, hand.h, kHandCard), 0.05f);  // centred: the left edge is free
  // The scroll list shows rows inside its viewport.
  SDL_Rect list = Pixels(world.Find("list"), 12.f);
  EXPECT_GT(shot.NearShare(list.x, list.y, list.w, list.h, kRow), 0.4f);
  // Buttons are drawn in their colour, the disabled one dimmer.
  SDL_Rect b0 = Pixels(world.Find("button0"), 6.f), b2 = Pixels(world.Find("button2"), 6.f);
  Stats s0 = shot.Area(b0.x, b0.y, b0.w, b0.h), s2 = shot.Area(b2.x, b2.y, b2.w, b2.h);
  EXPECT_GT(s0.b, s2.b);
  // The world shows under the canvas: both halves of the tile, the line, the tinted sprite.
  auto at = [&](Vector3 world, Color want, int half = 3) {
    Vector2 p = cam->WorldToRendererPoint(world);
    return shot.NearShare(static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, 2 * half, 2 * half, want);
  };
  EXPECT_GT(at({-1.2f, -0.4f, 0}, kHexA), 0.9f);
  EXPECT_GT(at({-1.2f, -1.2f, 0}, kHexB), 0.9f);
  EXPECT_GT(at({1.9f, 0.4f, 0}, kLine, 2), 0.9f);
  EXPECT_GT(at({2.2f, -1.5f, 0}, kTint), 0.9f);
  // Plain and sprite dials: filled to the right of the top, empty just left of it.
  SDL_Rect d = Pixels(world.Find("dial"), 0.f);
  EXPECT_GT(shot.NearShare(d.x + d.w * 3 / 4, d.y + 4, 4, 4, kDial), 0.9f);
  EXPECT_LT(shot.NearShare(d.x + d.w / 4, d.y + 4, 4, 4, kDial), 0.1f);
  SDL_Rect rd = Pixels(world.Find("roundDial"), 0.f);
  EXPECT_GT(shot.NearShare(rd.x + rd.w * 3 / 4, rd.y + rd.h / 2 - 2, 4, 4, kDial), 0.9f);
  EXPECT_LT(shot.NearShare(rd.x + rd.w / 4, rd.y + rd.h / 2 - 2, 4, 4, kDial), 0.1f);
  // The list clips its rows: nothing of them shows above the viewport.
  SDL_Rect lv = Pixels(world.Find("list"), 0.f);
  EXPECT_LT(shot.NearShare(lv.x, lv.y - 30, lv.w, 25, kRow), 0.01f);
  // Text: when a font is there, the red span of the rich text shows red pixels.
  if (!TextFontPath().empty()) {
    SDL_Rect rich = Pixels(world.Find("rich"), 0.f);
    Stats red = shot.Area(rich.x, rich.y, rich.w, 40, Color{1, 0, 0, 1}, 0.25f);
    EXPECT_GT(red.near, 30);
    Stats green = shot.Area(rich.x, rich.y + 40, rich.w, 60, Color{0, 1, 0.01f, 1}, 0.25f);
    EXPECT_GT(green.near, 30);
  }

  // Moving parts. Each skeleton plays its own animation and shows its art in its box (when the
  // emoji font is there to draw it).
  for (const char* name : {"idle", "run", "attack"}) {
    GameObject* go = world.Find(std::string("skeleton_") + name);
    ASSERT_TRUE(go) << name;
    EXPECT_EQ(go->GetComponent<SkeletonGraphic>()->state().currentName(0), name);
    if (!EmojiFontPath().empty()) {
      SDL_Rect box = Pixels(go, 0.f);
      EXPECT_LT(shot.NearShare(box.x, box.y, box.w, box.h, kIcons, 0.05f), 0.9f) << name;
    }
  }
  // The burst: spark pixels around its centre, on what would otherwise be backdrop.
  {
    Vector2 p = cam->WorldToRendererPoint(kBurstAt);
    Stats st = shot.Area(static_cast<int>(p.x) - 30, static_cast<int>(p.y) - 30, 60, 60, kSpark);
    EXPECT_GT(st.near, 150);
    EXPECT_LT(shot.NearShare(static_cast<int>(p.x) - 30, static_cast<int>(p.y) - 30, 60, 60, kBackdrop), 0.95f);
  }
  // The toast slid left: it covers where it ended, and its old right end shows what is behind.
  GameObject* toast = world.Find("toast");
  EXPECT_EQ(toast->GetComponent<RectTransform>()->anchoredPosition(), kToastTo);
  SDL_Rect tr = Pixels(toast, 4.f);
  EXPECT_GT(shot.NearShare(tr.x, tr.y, 100, tr.h, kToast), 0.9f);
  EXPECT_LT(shot.NearShare(tr.x + tr.w + 12, tr.y, 100, tr.h, kToast), 0.05f);
  // The fader is half see-through: its pixels sit halfway between white and the backdrop.
  GameObject* fader = world.Find("fader");
  EXPECT_FLOAT_EQ(fader->GetComponent<Image>()->color.a, kFadeTo);
  SDL_Rect fr = Pixels(fader, 4.f);
  Color half{(kFader.r + kBackdrop.r) / 2, (kFader.g + kBackdrop.g) / 2, (kFader.b + kBackdrop.b) / 2, 1.f};
  EXPECT_GT(shot.NearShare(fr.x, fr.y, fr.w, fr.h, half, 0.05f), 0.9f);
  Text::SetMeasure(nullptr);
}

}  // namespace
