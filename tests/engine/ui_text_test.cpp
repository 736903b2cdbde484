/*
 * Tests text from marked-up string to drawn pieces. Parsing turns tags into styled runs, layout
 * wraps the runs into lines of positioned pieces using a measuring function, and the Text
 * component caches that layout for drawing and link lookup. Helpers flatten runs and lines into
 * short strings, so expected results can be written by hand. Unless a test supplies its own
 * measure, a CJK character is 1 em wide and a Latin letter 0.55 em.
 */
#include <string>
#include <vector>

#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

// A compact description of runs: text with style marks, e.g. "[b]x", "[#FF0000]y", "{sprite 3}".
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    // The bar between runs makes the string show where the parser split the text.
    if (!out.empty()) out += "|";
    std::string marks;
    if (r.style & kFontBold) marks += "b";
    if (r.style & kFontItalic) marks += "i";
    if (r.style & kFontStrike) marks += "s";
    if (r.style & kFontUnderline) marks += "u";
    if (r.hasColor) {
      char buf[16];
      // Seven characters, an optional ~ for partial alpha and the terminator make 9 bytes, within
      // the 16.
      std::snprintf(buf, sizeof buf, "#%02X%02X%02X%s", Color::Byte(r.color.r), Color::Byte(r.color.g), Color::Byte(r.color.b),
                    r.color.a < 1.f ? "~" : "");
      marks += buf;
    }
    if (r.size > 0.f) marks += "@" + std::to_string(static_cast<int>(r.size)) + (r.sizePercent ? "%" : "");
    // The unit is a single character, 0 when absent, so 2em shows as >2e.
    if (r.indent != 0.f) marks += ">" + std::to_string(static_cast<int>(r.indent)) + (r.indentUnit ? std::string(1, r.indentUnit) : "");
    if (!r.link.empty()) marks += "^" + r.link;
    if (!marks.empty()) out += "[" + marks + "]";
    // The order matters: a break or sprite is reported in place of text, and index 0 is a real
    // sprite, so only a negative index means none.
    if (r.lineBreak) out += "\\n";
    else if (r.spriteIndex >= 0) out += "{sprite " + std::to_string(r.spriteIndex) + "}";
    else if (!r.spriteName.empty()) out += "{sprite " + r.spriteName + "}";
    else out += r.text;
  }
  return out;
}

struct ParseCase {
  const char* name;
  const char* in;
  const char* want;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, Runs) { EXPECT_EQ(Describe(ParseRichText(GetParam().in)), GetParam().want); }

// A closer ends only its own tag: in crossedNesting, </b> removes bold and leaves italic open.
// Closing a nested colour returns to the outer one. An opening tag with an unknown name or a bad
// value stays as text, while a known closer with nothing open disappears, which is why
// badColourIsText keeps its opener but loses </color>.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "攻击力", "攻击力"},
        ParseCase{"bold", "a<b>b</b>c", "a|[b]b|c"},
        ParseCase{"nested", "<b>x<i>y</i></b>z", "[b]x|[bi]y|z"},
        ParseCase{"crossedNesting", "<b>x<i>y</b>z</i>w", "[b]x|[bi]y|[i]z|w"},
        ParseCase{"colour", "伤害<color=#FF0000>12</color>点", "伤害|[#FF0000]12|点"},
        ParseCase{"colourAlpha", "<color=#00FF0380>x</color>", "[#00FF03~]x"},
        ParseCase{"colourStack", "<color=#FF0000>a<color=#00FF03>b</color>c</color>", "[#FF0000]a|[#00FF03]b|[#FF0000]c"},
        ParseCase{"namedColour", "<color=yellow>y</color>", "[#FFFF00]y"},
        ParseCase{"size", "<size=40>大</size>小", "[@40]大|小"},
        ParseCase{"sizePercent", "<size=50%>s</size>", "[@50%]s"},
        ParseCase{"underlineStrike", "<u>u</u><s>s</s>", "[u]u|[s]s"},
        ParseCase{"lineIndent", "<line-indent=30>x</line-indent>", "[>30]x"},
        ParseCase{"lineIndentEm", "<line-indent=2em>x", "[>2e]x"},
        ParseCase{"spriteIndex", "金币<sprite=3>x", "金币|{sprite 3}|x"},
        ParseCase{"spriteName", "<sprite name=\"coin\">", "{sprite coin}"},
        ParseCase{"spriteBareName", "<sprite=heart>", "{sprite heart}"},
        ParseCase{"spriteInColour", "<color=#FF0000><sprite=1></color>", "[#FF0000]{sprite 1}"},
        ParseCase{"link", "点<link=shop>这里</link>!", "点|[^shop]这里|!"},
        ParseCase{"linkQuoted", "<link=\"a b\">x</link>", "[^a b]x"},
        ParseCase{"unknownTagIsText", "a<wave>b</wave>", "a<wave>b</wave>"},
        ParseCase{"badColourIsText", "<color=#GG0000>x</color>", "<color=#GG0000>x"},
        ParseCase{"valueOnBareTagIsText", "<b=1>x", "<b=1>x"},
        ParseCase{"strayClosersIgnored", "a</b></color></size>b", "ab"},
        ParseCase{"unclosedRunsToEnd", "<b>a<color=#0000FF>b", "[b]a|[b#0000FF]b"},
        ParseCase{"loneAngles", "1 < 2 > 0 <", "1 < 2 > 0 <"},
        ParseCase{"angleBeforeTag", "a<<b>c", "a<|[b]c"},
        ParseCase{"caseInsensitive", "<B>x</B>", "[b]x"},
        ParseCase{"newlineAndBr", "a\nb<br>c", "a|\\n|b|\\n|c"},
        ParseCase{"speedTagIsText", "[speed=2]hi", "[speed=2]hi"},
        ParseCase{"nonFiniteSizeIsText", "<size=inf>a</size><size=nan>b", "<size=inf>a<size=nan>b"},
        ParseCase{"nonFiniteIndentIsText", "<line-indent=-inf>x", "<line-indent=-inf>x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextPlain, TagsStayText) {
  // Plain runs ignore tags but still turn a newline into a break.
  EXPECT_EQ(Describe(PlainRuns("<b>x</b>\ny")), "<b>x</b>|\\n|y");
}

TEST(TextMeasure, ApproximationIsOneEmForCjkAndNarrowerOtherwise) {
  EXPECT_FLOAT_EQ(ApproximateTextWidth("中文", 20.f, 0), 40.f);
  EXPECT_FLOAT_EQ(ApproximateTextWidth("ab", 20.f, 0), 22.f);
  EXPECT_FLOAT_EQ(ApproximateTextWidth("，a", 20.f, 0), 31.f);  // full-width comma
  EXPECT_FLOAT_EQ(ApproximateTextWidth("", 20.f, 0), 0.f);
}

// Lines of a layout as their texts joined, sprites as "*".
std::vector<std::string> Lines(const TextLayout& lay) {
  // A piece with no text is taken for a sprite, and a line with no pieces gives an empty string.
  std::vector<std::string> out;
  for (const TextLine& l : lay.lines) {
    std::string s;
    for (const TextPiece& p : l.pieces) s += p.text.empty() ? "*" : p.text;
    out.push_back(s);
  }
  return out;
}

TextLayout Lay(const char* text, float width, float size = 10.f) {
  return LayoutRuns(ParseRichText(text), TextLayoutSettings{size, 1.f, true, width}, ApproximateTextWidth);
}

using VS = std::vector<std::string>;

TEST(TextWrap, LatinBreaksAtSpacesAndDropsThem) {
  // 5.5 per letter at size 10: "hello" is 27.5, "hello world" 60.5.
  EXPECT_EQ(Lines(Lay("hello world again", 60.f)), (VS{"hello", "world", "again"}));
  // 60.5 fits in 61 but not in 60, while all three words need 17 x 5.5 = 93.5.
  EXPECT_EQ(Lines(Lay("hello world again", 61.f)), (VS{"hello world", "again"}));
  EXPECT_EQ(Lines(Lay("hello world again", 0.f)), (VS{"hello world again"}));  // no width: no wrapping
}

TEST(TextWrap, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  // Three characters are exactly 30 wide, so a line may fill its width completely.
  EXPECT_EQ(Lines(Lay("一二三四五六", 30.f)), (VS{"一二三", "四五六"}));
  // The comma would start the second line; it stays with the character before it.
  EXPECT_EQ(Lines(Lay("一二三，四五", 30.f)), (VS{"一二", "三，四", "五"}));
}

TEST(TextWrap, OverlongWordBreaksBetweenCharacters) {
  // Five letters take 27.5 and a sixth would reach 33.
  EXPECT_EQ(Lines(Lay("abcdefghij", 30.f)), (VS{"abcde", "fghij"}));
}

TEST(TextWrap, ForcedBreaksKeepEmptyLines) {
  TextLayout lay = Lay("a\n\nb", 100.f);
  EXPECT_EQ(Lines(lay), (VS{"a", "", "b"}));
  EXPECT_FLOAT_EQ(lay.height, 3 * LineHeightFor(10.f));
}

TEST(TextWrap, StylesSplitPiecesAndSizesSetLineHeight) {
  TextLayout lay = Lay("ab<size=20>CD</size>ef", 1000.f);
  ASSERT_EQ(lay.lines.size(), 1u);
  const auto& p = lay.lines[0].pieces;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FLOAT_EQ(p[1].x, 11.f);
  EXPECT_FLOAT_EQ(p[1].w, 22.f);
  EXPECT_FLOAT_EQ(p[2].x, 33.f);
  EXPECT_FLOAT_EQ(lay.lines[0].height, LineHeightFor(20.f));
  // The small pieces sit on the line's bottom.
  EXPECT_FLOAT_EQ(p[0].y + p[0].h, lay.lines[0].height);
}

TEST(TextWrap, SpritesAreOneEmAndWrapLikeCharacters) {
  TextLayout lay = Lay("一<sprite=0>二", 20.f);
  EXPECT_EQ(Lines(lay), (VS{"一*", "二"}));
  EXPECT_FLOAT_EQ(lay.lines[0].pieces[1].w, 10.f);
}

TEST(TextWrap, LineIndentShiftsEveryLineItStarts) {
  TextLayout lay = Lay("<line-indent=10>一二三四", 30.f);
  // The indent comes out of the width, leaving 20 for two characters, and the wrapped line gets it
  // as well as the first.
  EXPECT_EQ(Lines(lay), (VS{"一二", "三四"}));
  EXPECT_FLOAT_EQ(lay.lines[0].pieces[0].x, 10.f);
  EXPECT_FLOAT_EQ(lay.lines[1].pieces[0].x, 10.f);
}

TEST(TextWrap, InjectedMeasureIsUsed) {
  // Counts bytes, not characters, so it gives per-letter widths only for ASCII text.
  TextMeasure fixed = [](std::string_view s, float size, int) { return static_cast<float>(s.size()) * size; };
  TextLayout lay = LayoutRuns(ParseRichText("ab cd"), TextLayoutSettings{10.f, 1.f, true, 25.f}, fixed);
  EXPECT_EQ(Lines(lay), (VS{"ab", "cd"}));
  // Two letters at 10 each; counting the space dropped at the break would make it 30.
  EXPECT_FLOAT_EQ(lay.width, 20.f);
}

// The Text component: alignment, cached layout, links, sprites and the measure seam.
class TextComponent : public UiFixture {
 protected:
  Text* MakeText(const std::string& s, float w, float h, TextAnchor a = TextAnchor::UpperLeft) {
    RectTransform* rt = Box("label", 100, 100, w, h);
    return rt->gameObject()->AddComponent<Text>([&](Text& t) {
      t.text = s;
      t.fontSize = 10.f;
      t.alignment = a;
    });
  }
};

TEST_F(TextComponent, DrawsAlignedPiecesOnTheReferenceScreen) {
  Text* t = MakeText("ab<color=#FF0000>cd</color>", 100, 40, TextAnchor::MiddleCenter);
  RecordingRenderer r;
  DrawCanvas(*canvas, r);
  // Width 22 centred in 100 from x=100; one 12-high line centred in 40 from the top at 720-140.
  EXPECT_EQ(r.calls, (VS{"text ab @139,594 s10", "text cd @150,594 s10"}));
  // Axis 0 gives the text's own width, not the box's 100.
  EXPECT_EQ(t->preferredSize(0), 22.f);
}

TEST_F(TextComponent, LayoutIsCachedUntilSomethingChanges) {
  int calls = 0;
  // The measure is static and this lambda refers to a local counter, so the reset at the end must
  // run. Keep to EXPECT checks here: a failed ASSERT would return first and leave a dangling
  // reference.
  Text::SetMeasure([&](std::string_view s, float size, int st) {
    ++calls;
    return ApproximateTextWidth(s, size, st);
  });
  Text* t = MakeText("hello world", 30, 40);
  t->layout();
  int first = calls;
  EXPECT_GT(first, 0);
  t->layout();
  RecordingRenderer r;
  DrawCanvas(*canvas, r);
  EXPECT_EQ(calls, first);
  // A wider box must drop the cached layout: 60.5 now fits in 200, so two lines become one.
  t->GetComponent<RectTransform>()->SetSizeDelta({200, 40});
  EXPECT_EQ(t->layout().lines.size(), 1u);
  EXPECT_GT(calls, first);
  Text::SetMeasure(nullptr);  // back to the approximation
}

TEST_F(TextComponent, LinkUnderAPoint) {
  Text* t = MakeText("ab<link=buy>cd</link>", 100, 40);
  // The link covers x 11..22 of the first line (from 100,140 down).
  EXPECT_EQ(t->LinkAt({100 + 15, 140 - 5}), "buy");
  EXPECT_EQ(t->LinkAt({100 + 5, 140 - 5}), "");
  // y = 110 is inside the box but below the 12-high line, so matching the link's x range is not
  // enough.
  EXPECT_EQ(t->LinkAt({100 + 15, 140 - 30}), "");
}

TEST_F(TextComponent, InlineSpritesComeFromTheListAndABadIndexIsSkipped) {
  Text* t = MakeText("<sprite=0><sprite=5>x", 100, 40);
  t->sprites = {"coin"};
  RecordingRenderer r;
  DrawCanvas(*canvas, r);
  // Index 5 draws nothing but keeps its 1 em: 100 + 10 + 10 puts the letter at 120.
  EXPECT_EQ(r.calls, (VS{"sprite coin", "text x @120,580 s10"}));
}

}  // namespace
