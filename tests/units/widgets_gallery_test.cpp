// Two units on the battlefield seen through the battle camera, with their HP bars and a few
// floating texts, drawn offscreen and written to unit_widgets.png in the test's working folder
// (the build folder), then checked by coarse pixel statistics: the bars must be readable at
// 1280 x 720.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/UI.h"
#include "units/Figure.h"
#include "units/BuffBase.h"
#include "units/BattleContext.h"
#include "units/FlyStringPool.h"
#include "units/Hpbar.h"
#include "units/UnitsRegistration.h"

namespace {

using namespace engine;

constexpr Color kBackdrop{0.10f, 0.12f, 0.18f, 1.f};

// The extent of the pixels near a colour inside a search box (top-left origin), and their count.
struct Found {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
  int w() const { return n ? x1 - x0 + 1 : 0; }
  int h() const { return n ? y1 - y0 + 1 : 0; }
};
Found Find(SDL_Surface* s, int cx, int cy, int halfW, int halfH, Color want, float tol = 0.1f) {
  Found f;
  for (int y = std::max(0, cy - halfH); y < std::min(s->h, cy + halfH); ++y)
    for (int x = std::max(0, cx - halfW); x < std::min(s->w, cx + halfW); ++x) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      if (std::fabs(p[0] / 255.f - want.r) < tol && std::fabs(p[1] / 255.f - want.g) < tol &&
          std::fabs(p[2] / 255.f - want.b) < tol) {
        ++f.n;
        f.x0 = std::min(f.x0, x);
        f.y0 = std::min(f.y0, y);
        f.x1 = std::max(f.x1, x);
        f.y1 = std::max(f.y1, y);
      }
    }
  return f;
}

TEST(UnitWidgetsGallery, BarsAndTextsAreReadableInTheBattleView) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto renderer = SdlRenderer::Create("unit widgets", &error);
  if (!renderer) GTEST_SKIP() << "no offscreen window: " << error;

  Input::Reset();
  Canvas::ResetScreenSize();
  Text::SetMeasure([](std::string_view s, float size, int style) { return MeasureText(s, size, style).x; });
  Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
  RegisterUnits();
  GameRoot::Instance.reset();
  std::string path = (std::filesystem::current_path() / "unit_widgets.png").string();
  Vector3 cavas[2];
  {
    EngineWorld engine{{.renderer = renderer.get()}};
    World& world = engine.world();
    engine.render()->clearColor = kBackdrop;
    GameObject* rootObject = NewObject("GameRoot");
    rootObject->SetActive(false);  // loads the content, never starts the save system
    rootObject->AddComponent<SystemSL>();
    GameRoot* root = rootObject->AddComponent<GameRoot>();

    // The battle scene's camera.
    GameObject* eye = NewObject("Main Camera");
    eye->transform()->SetPosition({-3.f, 10.7f, -9.f});
    eye->transform()->SetEulerAngles({50.f, 0.f, 0.f});
    Camera* cam = eye->AddComponent<Camera>([](Camera& c) { c.isMainCamera = true; });

    GameObject* texts = NewObject("FlyStringPool");
    texts->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 5; });
    auto* pool = texts->AddComponent<FlyStringPool>([](FlyStringPool& p) { p.m_Prefab = "widgets/FlyString"; });

    Figure* units[2] = {};
    const Vector3 at[2] = {{-5.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}};
    for (int i = 0; i < 2; ++i) {
      FigureConfig c;
      c.ID = 1;
      c.Name = i == 0 ? "骑士" : "史莱姆";
      c.attributeBase.MHP = 200.f;
      c.attributeBase.MSHIELD = i == 0 ? 100.f : 0.f;
      Figure* f = InstantiateAs<Figure>("units/BattleFigure", nullptr, at[i]);
      ASSERT_TRUE(f);
      f->m_Team = i == 0 ? TEAM::FRIEND : TEAM::ENEMY;
      f->FigureConfig = c;
      f->SetAttribute(f->FigureConfig);
      f->Init(nullptr);
      ASSERT_TRUE(f->Hpbar);
      if (i == 0) f->Hpbar->SetColors(root->FriendHpBarFrontColor, root->FriendHpBarBackColor, root->FriendShieldBarColor);
      else f->Hpbar->SetColors(root->EnemyHpBarFrontColor, root->EnemyHpBarBackColor, root->EnemyShieldBarColor);
      f->gameObject()->AddComponent<SpriteRenderer>([i](SpriteRenderer& s) {
        s.sprite = i == 0 ? "unit/knight" : "unit/slime";
        s.pivot = {0.5f, 0.f};
      });
      units[i] = f;
      cavas[i] = f->CavasObj->position();
    }
    // The boss layout on a screen canvas, as the battle screen holds it, showing the enemy.
    GameObject* screen = NewObject("Screen");
    screen->AddComponent<Canvas>();
    auto* boss = InstantiateAs<Hpbar>("widgets/Hpbar_Boss", screen->transform());
    ASSERT_TRUE(boss);
    boss->GetComponent<RectTransform>()->SetAnchoredPosition({0.f, 300.f});
    boss->Init(*units[1]);
    boss->SetColors(root->EnemyHpBarFrontColor, root->EnemyHpBarBackColor, root->EnemyShieldBarColor);
    // The friend's skill bar, half charged.
    auto* skill = NewObject("Skill")->AddComponent<BuffBase>();
    skill->Time = 0.5f;
    units[0]->Hpbar->ShowSkill(*skill);
    units[0]->Hpbar->SkillBarShow(true);
    units[0]->CurrentShield(60.f);
    units[1]->CurrentHealth(90.f);
    // Let the back bars settle, then the texts pop in.
    for (int i = 0; i < 90; ++i) world.Step();
    pool->DamageString("123", 1.2f, DAMAGE_TYPE::NORMAL_CRITICAL, units[1]->Position());
    pool->DamageString("8", 1.f, DAMAGE_TYPE::POISONING, units[1]->Position());
    pool->DamageString("+20", 1.f, DAMAGE_TYPE::HEALING, units[0]->Position());
    for (int i = 0; i < 10; ++i) world.Step();

    ASSERT_TRUE(renderer->SaveScreenshot(path));
    std::cout << "[unit widgets] " << path << "\n";

    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(shot);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      // The unit is drawn upright from its feet: the bar sits straight above them, at the height of
      // the unit's canvas point on screen; the texts float well above it.
      const Vector2 p{cam->WorldToRendererPoint(units[i]->Position()).x, cam->WorldToRendererPoint(cavas[i]).y};
      Color front = i == 0 ? root->FriendHpBarFrontColor : root->EnemyHpBarFrontColor;
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      Found bar = Find(shot, x, y, 80, 14, front);
      // A bar a few tiles wide would crowd its neighbours; one a few pixels wide cannot be read.
      EXPECT_GE(bar.h(), 5);
      EXPECT_LE(bar.h(), 16);
      Found track = Find(shot, x, y, 80, 14, Color{0.1f, 0.1f, 0.1f, 1.f}, 0.06f);
      int whole = std::max(track.x1, bar.x1) - std::min(track.x0, bar.x0) + 1;
      EXPECT_GE(whole, 48);
      EXPECT_LE(whole, 110);
      // The friend is at full HP with a shield of 60: the front takes 200/260 of the bar and the
      // shield the rest; the enemy is at 90 of 200.
      float share = static_cast<float>(bar.w()) / static_cast<float>(whole);
      EXPECT_NEAR(share, i == 0 ? 200.f / 260.f : 0.45f, 0.08f);
      if (i == 0) {
        EXPECT_GT(Find(shot, x, y, 80, 14, root->FriendShieldBarColor).n, 20);
        // Under it the skill bar, half full.
        Found charge = Find(shot, x, y + 8, 80, 8, Color{0.95f, 0.76f, 0.1f, 1.f});
        EXPECT_GE(charge.h(), 3);
        EXPECT_NEAR(static_cast<float>(charge.w()) / static_cast<float>(whole), 0.5f, 0.08f);
        EXPECT_GT(charge.y0, bar.y1);
      }
    }
    // The boss bar: 45 % of its 520 units filled, from its left end at the top centre.
    {
      Found bar = Find(shot, 640, 60, 300, 20, root->EnemyHpBarFrontColor);
      EXPECT_NEAR(bar.w(), 520 * 0.45f, 6);
      EXPECT_NEAR(bar.x0, 640 - 260, 3);
      EXPECT_GE(bar.h(), 18);
    }
    // The critical number shows in its colour right of and above the enemy, when a font is there.
    if (!TextFontPath().empty()) {
      Vector2 e = cam->WorldToRendererPoint(units[1]->Position());
      Found crit = Find(shot, static_cast<int>(e.x) + 40, static_cast<int>(e.y) - 80, 60, 40,
                        *root->damageColor.Get(DAMAGE_TYPE::NORMAL_CRITICAL), 0.15f);
      EXPECT_GT(crit.n, 30);
    }
    SDL_FreeSurface(shot);
  }
  GameRoot::Instance.reset();
  Text::SetMeasure(nullptr);
}

}  // namespace
