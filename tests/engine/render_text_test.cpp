#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <limits>

#include "engine/render/FontCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextMetrics.h"

using namespace engine;

namespace {

TEST(TextMetrics, MeasuresWithoutAWindowAndTheSameWithOne) {
  const char* samples[] = {"Ferngate", "生命值 120/300", "a\nlonger line", "iiii WWWW"};
  std::vector<Vector2> before;
  for (const char* s : samples) before.push_back(MeasureText(s, 22.f, kFontNormal));
  float adv = Advance(U'芬', 22.f);

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::string error;
  auto r = SdlRenderer::Create("metrics", &error);
  ASSERT_TRUE(r) << error;
  for (std::size_t i = 0; i < std::size(samples); ++i) EXPECT_EQ(MeasureText(samples[i], 22.f), before[i]) << samples[i];
  EXPECT_EQ(Advance(U'芬', 22.f), adv);
}

TEST(TextMetrics, WidthsHeightsAndAdvancesAgree) {
  const float size = 24.f;
  Vector2 one = MeasureText("Hello", size);
  EXPECT_GT(one.x, 0.f);
  EXPECT_GT(MeasureText("Hello world", size).x, one.x);
  EXPECT_GT(MeasureText("Hello", 48.f).x, one.x * 1.8f);
  // A full-width character is about one size wide; Latin letters narrower.
  EXPECT_NEAR(Advance(U'生', size), size, size * 0.15f);
  EXPECT_LT(Advance(U'i', size), size * 0.5f);
  // Without kerning pairs the width is the sum of the advances.
  EXPECT_FLOAT_EQ(MeasureText("生命值", size).x, 3 * Advance(U'生', size));
  // Lines: the widest one counts; each further line adds a line skip.
  Vector2 two = MeasureText("Hello\nHi", size);
  EXPECT_EQ(two.x, one.x);
  EXPECT_FLOAT_EQ(two.y, one.y + LineHeight(size));
  EXPECT_EQ(MeasureText("", size).x, 0.f);
  EXPECT_EQ(MeasureText("", size).y, one.y);
  EXPECT_EQ(MeasureText("Hello", 0.f), Vector2());
  // Bold sets wider; sizes round as the renderer rounds them.
  EXPECT_GE(MeasureText("Hello", size, kFontBold).x, one.x);
  EXPECT_EQ(MeasureText("Hello", 24.3f), one);
}

// Sizes come from content markup: any float must give a font size the renderer can open.
TEST(TextMetrics, OutlandishSizesGiveAUsableFontSize) {
  EXPECT_EQ(FontPixelSize(24.3f), 24);
  EXPECT_EQ(FontPixelSize(0.f), 0);
  EXPECT_EQ(FontPixelSize(-5.f), 0);
  EXPECT_EQ(FontPixelSize(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(FontPixelSize(1e30f), FontPixelSize(std::numeric_limits<float>::infinity()));
  EXPECT_EQ(FontPixelSize(1e30f), FontPixelSize(1e6f));
  EXPECT_GE(FontPixelSize(1e30f), 720);
  EXPECT_GT(MeasureText("Hello", 1e30f).x, 0.f);
}

TEST(TextMetrics, Utf8DecodingSurvivesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<char32_t> chars;
  };
  const Case cases[] = {
      {"a生🐸", {U'a', U'生', U'🐸'}},
      {"\xE7\x94", {0xFFFD, 0xFFFD}},         // cut short
      {"\xFFz", {0xFFFD, U'z'}},              // not a lead byte
      {"\xE7z\x94", {0xFFFD, U'z', 0xFFFD}},  // continuation missing
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    for (std::size_t p = 0; p < c.text.size();) got.push_back(NextUtf8(c.text, p));
    EXPECT_EQ(got, c.chars);
  }
  EXPECT_GE(MeasureText("\xE7\x94", 20.f).x, 0.f);
}

}  // namespace
