#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A stretch of text with one style, or one inline sprite (text empty, sprite set).
struct TextRun {
  std::string text;
  int style = kFontNormal;   // FontStyle bits
  bool hasColor = false;     // false: the Text's own colour
  Color color;
  float size = 0.f;          // 0: the Text's font size
  bool sizePercent = false;  // size is a percentage of the font size
  float indent = 0.f;        // line indent in pixels (em and % are resolved at layout)
  char indentUnit = 0;       // 0 px, 'e' em, '%' of the line width
  int spriteIndex = -1;      // <sprite=n>
  std::string spriteName;    // <sprite name="x"> or <sprite=x>
  std::string link;          // id of the enclosing <link=id>
  bool lineBreak = false;    // a forced line break (text empty)

  bool isSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
  bool SameStyle(const TextRun& o) const;
};

// Splits tagged text into runs. Known tags: <b> <i> <s> <u> <color=#RRGGBB[AA]|name> <size=n|n%>
// <line-indent=n|nem|n%> <sprite=n|name> <sprite name="x"> <link=id> <br>. Tags nest per kind;
// an unknown or malformed tag stays as text, a closing tag with nothing open is ignored and an
// unclosed tag runs to the end. "\n" becomes a line break run.
std::vector<TextRun> ParseRichText(std::string_view text);
// The whole text as one run (rich text off); line breaks still split.
std::vector<TextRun> PlainRuns(std::string_view text);

// Width in pixels of a UTF-8 string drawn at `sizePx` with `style`.
using TextMeasure = std::function<float(std::string_view utf8, float sizePx, int style)>;
// Default measure: CJK and full-width characters one em wide, everything else 0.55 em.
float ApproximateTextWidth(std::string_view utf8, float sizePx, int style);

// One placed piece of a laid-out text: position relative to the text's top-left, in pixels.
struct TextPiece {
  std::string text;  // empty for a sprite
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;  // y is the top of the piece's line box
  float size = 0.f;
  int style = kFontNormal;
  Color color;
  bool hasColor = false;
  int spriteIndex = -1;
  std::string spriteName;
  std::string link;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float y = 0.f;       // top of the line
  float width = 0.f;
  float height = 0.f;
};

struct TextLayoutSettings {
  float fontSize = 24.f;
  float lineSpacing = 1.f;  // multiple of the natural line height
  bool wrap = true;
  float maxWidth = 0.f;     // wrap width; <= 0 means no wrapping
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0.f;   // the widest line
  float height = 0.f;  // sum of line heights
};

// Natural line height for a font size (the font's ascent plus descent, roughly).
inline float LineHeightFor(float sizePx) { return sizePx * 1.2f; }

// Lays runs out into lines, wrapping at spaces and between CJK characters (never before closing
// punctuation); a word wider than the line breaks between characters. Lines are left aligned:
// alignment is applied by the caller, which knows the box.
TextLayout LayoutRuns(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, const TextMeasure& measure);

// UTF-8 helpers: the byte length of the code point starting at s[i] (1 for a bad byte) and its value.
std::size_t Utf8Length(std::string_view s, std::size_t i);
char32_t Utf8Decode(std::string_view s, std::size_t i);
bool IsWideCodePoint(char32_t c);

}  // namespace engine
