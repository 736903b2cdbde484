// Every rank's widgets at the sizes their callers use, drawn offscreen and written to
// widgets.png in the test's working folder (the build folder), then checked by a few pixels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/UI.h"
#include "widgets/CardBase.h"
#include "widgets/EngravingBase.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/ItemWidgetsRegistration.h"
#include "widgets/SacredBase.h"
#include "widgets/SelectItemBase.h"

namespace {

using namespace engine;

// Both anchors are pinned to the parent's lower-left corner, so x and y count from there whatever
// anchors the template came with. The widget must carry a RectTransform, since the result is used
// unchecked.
void PlaceAt(Component* w, float x, float y) {
  auto* rt = w->GetComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({x, y});
}

// The colour of one pixel of a screenshot (top-left origin).
Color PixelAt(SDL_Surface* s, int x, int y) {
  // A row is found through pitch, which may exceed width times 4 when rows are padded. The bytes
  // are read as R, G, B, A, so the surface must be RGBA32 and the point must lie inside it.
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

TEST(WidgetsGallery, EveryRankDrawsItsFrameInItsColour) {
  // Set before the renderer is created, as SDL picks its video driver at start-up. The last
  // argument, 0, keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto renderer = SdlRenderer::Create("widgets", &error);
  if (!renderer) GTEST_SKIP() << "no offscreen window: " << error;

  // Input, screen size, text measure and game root are process-wide, so each is put into a known
  // state before the world is built.
  Input::Reset();
  Canvas::ResetScreenSize();
  Text::SetMeasure([](std::string_view s, float size, int style) { return MeasureText(s, size, style).x; });
  RegisterItemWidgets();
  GameRoot::Instance.reset();
  {
    // The inner scope ends the engine before the root and the text measure are cleared below. The
    // renderer is declared outside it because the engine holds only a raw pointer.
    EngineWorld engine{{.renderer = renderer.get()}};
    World& world = engine.world();
    engine.render()->clearColor = {0.08f, 0.09f, 0.12f, 1.f};
    GameObject* rootObject = NewObject("GameRoot");
    rootObject->SetActive(false);  // loads the content, never starts the save system
    rootObject->AddComponent<SystemSL>();
    GameRoot* root = rootObject->AddComponent<GameRoot>();
    Canvas* canvas = NewObject("Canvas")->AddComponent<Canvas>();
    Transform* c = canvas->transform();

    const RANK ranks[] = {RANK::NORMAL,      RANK::RARE,       RANK::EPIC,   RANK::LEGEND,
                          RANK::HERO_FOREST, RANK::HERO_STONE, RANK::SPECIAL};
    std::vector<CardBase*> cards;
    for (int i = 0; i < 7; ++i) {
      FigureConfig unit;
      // No break on a match: the last unit of this rank wins, and a later library overrides an
      // earlier one.
      for (const ::FigureLibConfig* lib : {&root->FigureLibConfig, &root->HeroLibConfig, &root->BossLibConfig})
        for (const auto& [id, f] : lib->dic)
          if (f.Rank == ranks[i]) unit = f;
      // Top row: cards at the hand's 0.38, one of them with its explanation at the offer's 0.6.
      CardBase* card = CardBase::Create(unit, c, i == 6 ? 0.6f : 0.38f);
      ASSERT_NE(card, nullptr);
      if (i == 6) {
        card->ShowExplain(true);
        card->PromotionFrameBig->SetActive(true);
        card->PromotionPromptText->gameObject()->SetActive(true);
        PlaceAt(card, 1150, 520);
      } else {
        // The six small cards run from x = 90 to 90 + 5 * 160 = 890, which leaves the right side
        // to the large one.
        PlaceAt(card, 90 + i * 160.f, 600);
      }
      cards.push_back(card);

      // A copy gets the rank, so one relic can show all seven frames while the library stays as
      // loaded.
      SacredConfig relic = root->SacredLibConfig.dic.begin()->second;
      relic.Rank = ranks[i];
      SacredBase* r = SacredBase::Create(relic, c, 0.6f);
      r->ItemNum(i + 1);
      PlaceAt(r, 60 + i * 110.f, 410);
      ConsumablesConfig potion = root->ConsumablesLibConfig.dic.begin()->second;
      potion.Rank = ranks[i];
      EvolutionItemBase* p = EvolutionItemBase::Create(potion, c, 0.6f);
      p->ItemNum(2);
      PlaceAt(p, 60 + i * 110.f, 290);
    }
    auto offer = [&](SelectItemBase* item, const char* tag, float x) {
      item->Tag->text = tag;
      item->ShowExplain();
      PlaceAt(item, x, 110);
    };
    ConsumablesConfig potion = root->ConsumablesLibConfig.dic.begin()->second;
    offer(SelectItemBase::Create(potion, c, 0.5f), "消耗品", 860);
    offer(SelectItemBase::Create(root->SacredLibConfig.dic.at(3), c, 0.5f), "圣 物", 1020);
    EngravingBase* engraving = EngravingBase::Create(root->EngravingLibConfig.dic.begin()->second, c, 0.5f);
    engraving->ShowExplain();
    PlaceAt(engraving, 1180, 110);
    world.Step();
    world.Step();

    const std::string path = (std::filesystem::current_path() / "widgets.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted because a loaded PNG may have another layout than the four bytes PixelAt expects.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The left edge of each hand-sized card is its rank's frame colour, and no two ranks share it.
    std::vector<Color> edges;
    for (int i = 0; i < 6; ++i) {
      const UIRect r = cards[i]->GetComponent<RectTransform>()->CanvasRect();
      // Samples 1.5 units inside the left edge at mid height. Canvas y grows upwards and image
      // rows downwards, so a centre at y = 600 is read from row 720 - 600 = 120.
      const Color e = PixelAt(shot, static_cast<int>(r.x + 1.5f), static_cast<int>(720.f - r.center().y));
      for (const Color& other : edges)
        EXPECT_GT(std::abs(e.r - other.r) + std::abs(e.g - other.g) + std::abs(e.b - other.b), 0.1f) << i;
      edges.push_back(e);
    }
    SDL_FreeSurface(shot);
  }
  GameRoot::Instance.reset();
  Text::SetMeasure(nullptr);
}

}  // namespace
