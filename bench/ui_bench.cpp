/*
 * Times the UI text and canvas paths one stage at a time: parsing rich text, laying out parsed
 * runs, checking or forcing a canvas layout, and drawing. Earlier stages run before the loop, so
 * each figure covers its own stage. The canvas benchmarks construct a World before they make any
 * object.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {
// Mixes Chinese and Latin text with colour, size, bold, sprite, indent and link tags, so one
// string takes the parser through many cases.
const char* kCaption =
    "<color=#FF0000>攻击力</color> +<size=40>12</size>，<b>暴击</b><sprite=0>时造成 <color=#00FF03>150%</color> "
    "伤害。<line-indent=20>Each hit heals the nearest ally for 30 points and <link=more>more</link>.";
}

static void BM_ParseRichText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(kCaption));
}
BENCHMARK(BM_ParseRichText);

static void BM_LayoutRuns(benchmark::State& state) {
  // Parsed once up front, leaving only the layout in the measured time.
  auto runs = ParseRichText(kCaption);
  TextLayoutSettings st{24.f, 1.f, true, 300.f};
  TextMeasure m = ApproximateTextWidth;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutRuns(runs, st, m));
}
BENCHMARK(BM_LayoutRuns);

// A canvas of 20 rows of 10 cards: the frame's layout check when nothing changed, a forced layout,
// then a full draw.
static Canvas* CardRows() {
  Canvas* canvas = NewObject("Canvas")->AddComponent<Canvas>();
  for (int r = 0; r < 20; ++r) {
    GameObject* row = NewObject("row", canvas->transform());
    // Wide enough for a full row: ten cards of 100 and nine gaps of 4 take 1036.
    EnsureRect(row)->SetSizeDelta({1200, 30});
    row->AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& h) { h.spacing = 4; });
    for (int c = 0; c < 10; ++c) {
      GameObject* card = NewObject("card", row->transform());
      EnsureRect(card)->SetSizeDelta({100, 30});
      card->AddComponent<Image>();
      card->AddComponent<Text>([](Text& t) { t.text = "卡牌 <b>12</b>"; });
    }
  }
  return canvas;
}

static void BM_CanvasUpdateUnchanged(benchmark::State& state) {
  World world;
  Canvas* canvas = CardRows();
  // This first layout settles the new tree; without it the first timed call would meet changes.
  canvas->UpdateLayout();
  for (auto _ : state) canvas->UpdateLayoutIfChanged();
}
BENCHMARK(BM_CanvasUpdateUnchanged);

static void BM_CanvasForcedLayout(benchmark::State& state) {
  World world;
  Canvas* canvas = CardRows();
  canvas->UpdateLayout();
  for (auto _ : state) canvas->UpdateLayout();
}
BENCHMARK(BM_CanvasForcedLayout);

// Uses 200 cards, as many as CardRows makes, but places them straight under the canvas with no
// layout groups.
static void BM_CanvasDraw(benchmark::State& state) {
  World world;
  Canvas* canvas = NewObject("Canvas")->AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject* card = NewObject("card", canvas->transform());
    EnsureRect(card)->SetSizeDelta({100, 30});
    card->AddComponent<Image>();
    card->AddComponent<Text>([](Text& t) { t.text = "卡牌 <b>12</b>"; });
  }
  auto r = MakeNullRenderer();
  for (auto _ : state) DrawCanvas(*canvas, *r);
}
BENCHMARK(BM_CanvasDraw);
