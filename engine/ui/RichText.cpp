/*
 * Turns tagged UTF-8 text into styled runs, then places those runs as lines of positioned pieces.
 * The parser scans for '<...>' pairs, splits the text between them at line breaks and lets each
 * tag change the open-tag state that later runs copy. Layout works in stages: runs become one item
 * per code point, items are grouped into units that wrap together, units fill lines greedily, and
 * the items of each line are merged back into pieces. Items point into the runs by index and byte
 * offset, so the run list must not change during a layout.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

// The colour counts only when both sides have one. Text, sprite and break fields are not compared,
// so AddText tests the last two itself before merging.
bool TextRun::SameStyle(const TextRun& o) const {
  return style == o.style && hasColor == o.hasColor && (!hasColor || color == o.color) && size == o.size &&
         sizePercent == o.sizePercent && indent == o.indent && indentUnit == o.indentUnit && link == o.link;
}

// The top bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so three bytes. A stray
// follower byte, a sequence cut off by the end of the string or a wrong follower counts as one
// byte, so loops that advance by the result always move on. Needs i < s.size().
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Utf8Length has already checked the followers, so a byte of 0x80 or more with length 1 is a bad
// one and becomes U+FFFD. The bytes E4 B8 AD go 0x4, 0x138, 0x4E2D.
char32_t Utf8Decode(std::string_view s, std::size_t i) {
  std::size_t n = Utf8Length(s, i);
  auto c = static_cast<unsigned char>(s[i]);
  if (n == 1) return c < 0x80 ? c : 0xFFFD;
  char32_t v = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return v;
}

// Decides the approximate width and also where LayoutRuns may break: narrow characters join into
// words, wide ones do not. A changed range therefore changes wrapping too.
bool IsWideCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

// At 20 px one Latin letter and one CJK character give 11 + 20 = 31. Style is ignored, so bold
// measures like normal text.
float ApproximateTextWidth(std::string_view utf8, float sizePx, int /*style*/) {
  float w = 0.f;
  for (std::size_t i = 0; i < utf8.size(); i += Utf8Length(utf8, i))
    w += IsWideCodePoint(Utf8Decode(utf8, i)) ? sizePx : 0.55f * sizePx;
  return w;
}

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Takes off one matching pair of quotes; spaces inside them stay, and a single unmatched quote is
// kept as part of the value.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

// A number with an optional unit suffix ("12", "1.5em", "80%", "20px").
std::optional<std::pair<float, std::string>> ParseNumber(std::string_view s) {
  s = Unquote(s);
  if (s.empty()) return std::nullopt;
  // strtof needs a terminated string, which a view does not promise, hence the copy.
  std::string buf(s);
  char* end = nullptr;
  float v = std::strtof(buf.c_str(), &end);
  // "inf" and "nan" read as numbers, but no size or indent can be either.
  if (end == buf.c_str() || !std::isfinite(v)) return std::nullopt;
  // Whatever follows the number is taken as the unit: "1.5em" gives 1.5 and "em", while "12 px" is
  // refused because the unit still holds the space.
  std::string unit = Lower(std::string_view(end));
  if (!unit.empty() && unit != "%" && unit != "em" && unit != "px") return std::nullopt;
  return std::make_pair(v, unit);
}

// At most six digits, so the value stays within 999999 and the int cannot overflow. Signs are
// refused, so a result is never negative and can serve as a sprite index.
std::optional<int> ParseIndex(std::string_view s) {
  s = Unquote(s);
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A value starting with '#' must be valid hex and is not tried as a name. Names match in any case.
std::optional<Color> ParseColor(std::string_view s) {
  s = Unquote(s);
  std::string v(s);
  if (!v.empty() && v[0] == '#') {
    Color c;
    if (Color::FromHex(v.c_str(), &c)) return c;
    return std::nullopt;
  }
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNamed[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},  {"red", {1, 0, 0, 1}},
                                 {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},   {"yellow", {1, 1, 0, 1}},
                                 {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
  std::string low = Lower(v);
  for (const Named& n : kNamed)
    if (low == n.name) return n.c;
  return std::nullopt;
}

// What is open at the current point of the text. Toggles are counters, so in "<b><b>x</b>y" the y
// is still bold; tags with a value are stacks, so a closer brings back the enclosing value. The
// kinds are independent, so tags of different kinds may overlap without nesting properly.
struct TagState {
  int bold = 0, italic = 0, strike = 0, underline = 0;
  std::vector<Color> colors;
  std::vector<std::pair<float, bool>> sizes;
  std::vector<std::pair<float, char>> indents;
  std::vector<std::string> links;

  // Only the innermost value of each kind is used. Sizes do not multiply: 50% inside 50% is still
  // 50% of the base font size.
  TextRun Template() const {
    TextRun r;
    r.style = (bold ? kFontBold : 0) | (italic ? kFontItalic : 0) | (strike ? kFontStrike : 0) |
              (underline ? kFontUnderline : 0);
    if (!colors.empty()) {
      r.hasColor = true;
      r.color = colors.back();
    }
    if (!sizes.empty()) {
      r.size = sizes.back().first;
      r.sizePercent = sizes.back().second;
    }
    if (!indents.empty()) {
      r.indent = indents.back().first;
      r.indentUnit = indents.back().second;
    }
    if (!links.empty()) r.link = links.back();
    return r;
  }
};

// Collects the runs in `out`. A run copies the state at the moment it is added, so the text before
// a tag must be added before that tag is applied.
class Parser {
 public:
  std::vector<TextRun> out;

  void AddText(std::string_view s) {
    if (s.empty()) return;
    TextRun t = state_.Template();
    // Text of equal style joins the previous run, so "a<b></b>b" ends as the single run "ab".
    // Joining across a sprite or a break would lose its place in the order.
    if (!out.empty() && !out.back().isSprite() && !out.back().lineBreak && out.back().SameStyle(t)) {
      out.back().text += s;
      return;
    }
    t.text = std::string(s);
    out.push_back(std::move(t));
  }
  void AddBreak() {
    // The break keeps the open style because an empty line begins with its own break item, and the
    // line's indent is read from there.
    TextRun t = state_.Template();
    t.lineBreak = true;
    out.push_back(std::move(t));
  }

  // Applies one tag (the text between '<' and '>'); false when it is not a tag we know.
  bool Apply(std::string_view tag) {
    tag = Trim(tag);
    if (tag.empty()) return false;
    if (tag.front() == '/') return Close(Lower(Trim(tag.substr(1))));
    // The '=' or space stays at the head of `rest`: "size=20" splits into "size" and "=20". A
    // space before the '=' means no value, so "color =red" is refused.
    std::size_t cut = tag.find_first_of("= ");
    std::string name = Lower(tag.substr(0, cut));
    std::string_view rest = cut == std::string_view::npos ? std::string_view{} : tag.substr(cut);
    bool hasValue = !rest.empty() && rest.front() == '=';
    std::string_view value = hasValue ? Trim(rest.substr(1)) : std::string_view{};
    bool bare = Trim(rest).empty();

    if (name == "b" || name == "i" || name == "s" || name == "u") {
      if (!bare) return false;
      (name == "b" ? state_.bold : name == "i" ? state_.italic : name == "s" ? state_.strike : state_.underline)++;
      return true;
    }
    if (name == "br") {
      if (!bare) return false;
      AddBreak();
      return true;
    }
    if (name == "color") {
      if (!hasValue) return false;
      auto c = ParseColor(value);
      if (!c) return false;
      state_.colors.push_back(*c);
      return true;
    }
    if (name == "size") {
      if (!hasValue) return false;
      auto n = ParseNumber(value);
      // Zero or less is refused because a run size of 0 stands for "no size given" in RunSize.
      if (!n || n->first <= 0.f || n->second == "em") return false;
      state_.sizes.push_back({n->first, n->second == "%"});
      return true;
    }
    if (name == "line-indent") {
      if (!hasValue) return false;
      auto n = ParseNumber(value);
      if (!n) return false;
      // The unit is kept with the number because em and % depend on the run's size and the wrap
      // width, which are known only at layout.
      char unit = n->second == "em" ? 'e' : n->second == "%" ? '%' : 0;
      state_.indents.push_back({n->first, unit});
      return true;
    }
    if (name == "link") {
      if (!hasValue) return false;
      state_.links.emplace_back(Unquote(value));
      return true;
    }
    if (name == "sprite") return Sprite(rest);
    return false;
  }

 private:
  // A known name returns true even with nothing open, so the closer vanishes from the text; with
  // an unknown name it stays visible. The whole rest of the tag is the name, so "</color=red>" is
  // not a closer for color.
  bool Close(const std::string& name) {
    auto pop = [](auto& v) {
      if (!v.empty()) v.pop_back();
    };
    auto dec = [](int& n) {
      if (n > 0) --n;
    };
    if (name == "b") dec(state_.bold);
    else if (name == "i") dec(state_.italic);
    else if (name == "s") dec(state_.strike);
    else if (name == "u") dec(state_.underline);
    else if (name == "color") pop(state_.colors);
    else if (name == "size") pop(state_.sizes);
    else if (name == "line-indent") pop(state_.indents);
    else if (name == "link") pop(state_.links);
    else if (name == "sprite") {
    }  // self-contained; a stray closer is harmless
    else
      return false;
    return true;
  }

  // <sprite=3>, <sprite=name>, <sprite="name">, <sprite name="x">, <sprite index=3>
  bool Sprite(std::string_view rest) {
    // Starting from the template gives the sprite the size, colour and link of the tags around it.
    TextRun t = state_.Template();
    rest = Trim(rest);
    if (rest.empty()) return false;
    if (rest.front() == '=') {
      std::string_view v = Trim(rest.substr(1));
      std::size_t sp = v.find(' ');
      if (sp != std::string_view::npos) v = v.substr(0, sp);  // trailing attributes (tint=1) are ignored
      // Up to six digits choose an index and anything else is a name: "3" is index 3, "coin" a
      // name.
      if (auto idx = ParseIndex(v)) t.spriteIndex = *idx;
      else t.spriteName = std::string(Unquote(v));
    } else {
      // Keys are searched in a lowercase copy of the same length, so the offsets also fit `rest`,
      // from which the value is cut with its case kept.
      std::string low = Lower(rest);
      for (std::string_view key : {"name", "index"}) {
        std::size_t at = low.find(std::string(key) + "=");
        if (at == std::string::npos) continue;
        std::string_view v = rest.substr(at + key.size() + 1);
        std::size_t end = v.find(' ');
        if (!v.empty() && (v[0] == '"' || v[0] == '\'')) {
          // The search starts behind the opening quote, so a quoted value may hold spaces. Without
          // a closing quote the value runs to the end of the tag.
          std::size_t q = v.find(v[0], 1);
          end = q == std::string_view::npos ? v.size() : q + 1;
        }
        v = Unquote(v.substr(0, end));
        if (key == "name") t.spriteName = std::string(v);
        else if (auto idx = ParseIndex(v)) t.spriteIndex = *idx;
      }
    }
    // Reached with neither a name nor an index, as for <sprite index=x>; the caller then leaves
    // the tag in the text.
    if (!t.isSprite()) return false;
    out.push_back(std::move(t));
    return true;
  }

  TagState state_;
};

// '\r' is dropped without a break, so "\r\n" gives one break. The empty stretches this produces
// are ignored by AddText.
void SplitLines(Parser& p, std::string_view s) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') {
      p.AddText(s.substr(start, i - start));
      p.AddBreak();
      start = i + 1;
    } else if (s[i] == '\r') {
      p.AddText(s.substr(start, i - start));
      start = i + 1;
    }
  }
  p.AddText(s.substr(start));
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  Parser p;
  // plainStart is the first byte not yet handed to the parser; everything from there to i is
  // pending text.
  std::size_t i = 0, plainStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // A tag holds no further '<'. In "a < b <i>x" the first '<' meets another one before any '>',
    // so it stays text and the scan goes on to "<i>".
    std::size_t close = text.find('>', i + 1);
    std::size_t reopen = text.find('<', i + 1);
    if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
      ++i;  // a lone '<' is text
      continue;
    }
    // Must come before Apply, or this text would take the style of the tag that follows it.
    SplitLines(p, text.substr(plainStart, i - plainStart));
    if (p.Apply(text.substr(i + 1, close - i - 1))) {
      i = close + 1;
      plainStart = i;
    } else {
      // plainStart stays on the '<' while i jumps behind the '>', so the refused tag goes out
      // together with the text after it.
      plainStart = i;  // unknown tag: keep it as text
      i = close + 1;
    }
  }
  SplitLines(p, text.substr(plainStart));
  return p.out;
}

// No tag is applied here, so the state stays empty and the runs have the default style.
std::vector<TextRun> PlainRuns(std::string_view text) {
  Parser p;
  SplitLines(p, text);
  return p.out;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// These characters are glued to the unit before them. The ASCII marks matter after a wide
// character or a sprite; within a narrow word they belong to the unit anyway.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'；', U'：', U'？', U'！', U'）', U'》', U'」', U'』',
                                          U'】', U'〉', U'…', U'’', U'”', U',', U'.', U';', U':', U'!', U'?',
                                          U')', U']', U'%', U'～'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

enum class Kind { Char, Space, Sprite, Break };

// start and len are bytes within the text of runs[run]; both are 0 for sprites and breaks.
struct Item {
  int run;
  std::size_t start, len;
  char32_t cp;
  Kind kind;
  float w;
};

struct Unit {
  std::size_t first, last;  // item range [first, last)
  Kind kind;                // Char for words
  float w;
};

// A percentage is of the base size: 150% of 24 gives 36.
float RunSize(const TextRun& r, float base) {
  if (r.size <= 0.f) return base;
  return r.sizePercent ? base * r.size / 100.f : r.size;
}

}  // namespace

TextLayout LayoutRuns(const std::vector<TextRun>& runs, const TextLayoutSettings& st, const TextMeasure& measureIn) {
  // An empty measure falls back to the estimate. The const reference keeps the temporary made by
  // the conditional alive for the whole call.
  const TextMeasure& measure = measureIn ? measureIn : TextMeasure(ApproximateTextWidth);
  TextLayout out;

  // Items: one per code point, sprite or break.
  std::vector<Item> items;
  for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
    const TextRun& r = runs[ri];
    float size = RunSize(r, st.fontSize);
    if (r.lineBreak) {
      items.push_back({ri, 0, 0, U'\n', Kind::Break, 0.f});
    } else if (r.isSprite()) {
      items.push_back({ri, 0, 0, 0, Kind::Sprite, size});
    } else {
      for (std::size_t i = 0; i < r.text.size();) {
        std::size_t n = Utf8Length(r.text, i);
        char32_t cp = Utf8Decode(r.text, i);
        std::string_view glyph(r.text.data() + i, n);
        items.push_back({ri, i, n, cp, cp == U' ' || cp == U'\t' ? Kind::Space : Kind::Char,
                         measure(glyph, size, r.style)});
        i += n;
      }
    }
  }

  // Units that must stay on one line.
  std::vector<Unit> units;
  for (std::size_t i = 0; i < items.size();) {
    // Spaces form one unit, a narrow word another, and a wide character or sprite stands alone
    // apart from the closing marks after it. "Hi 中。" becomes "Hi", " " and "中。".
    Unit u{i, i + 1, items[i].kind, items[i].w};
    if (items[i].kind == Kind::Space) {
      while (u.last < items.size() && items[u.last].kind == Kind::Space) u.w += items[u.last++].w;
    } else if (items[i].kind == Kind::Char && !IsWideCodePoint(items[i].cp)) {
      while (u.last < items.size() && items[u.last].kind == Kind::Char && !IsWideCodePoint(items[u.last].cp))
        u.w += items[u.last++].w;
    }
    if (u.kind == Kind::Char || u.kind == Kind::Sprite)
      while (u.last < items.size() && items[u.last].kind == Kind::Char && NoBreakBefore(items[u.last].cp))
        u.w += items[u.last++].w;
    units.push_back(u);
    i = u.last;
  }

  const bool wrap = st.wrap && st.maxWidth > 0.f;
  // The indent comes from the first item of a line, so a line-indent tag opened in mid-line first
  // shows on the next line. 2em in a 24 px run is 48 px. An index past the end, as with empty text
  // or after a final break, gives 0.
  auto indentOf = [&](std::size_t item) {
    if (item >= items.size()) return 0.f;
    const TextRun& r = runs[items[item].run];
    float base = RunSize(r, st.fontSize);
    if (r.indentUnit == 'e') return r.indent * base;
    if (r.indentUnit == '%') return r.indent * std::max(st.maxWidth, 0.f) / 100.f;
    return r.indent;
  };

  // Greedy line filling over item ranges.
  std::vector<std::pair<std::size_t, std::size_t>> lineRanges;  // [first, last) items
  std::vector<float> lineIndent;
  std::size_t lineStart = 0;
  float x = 0.f, indent = indentOf(0);
  bool lineEmpty = true;
  // Closes the range [lineStart, last) and opens the next line at nextStart. Items between the
  // two, a break or the spaces at a wrap, belong to no line. `indent` changes as well, so any
  // width worked out from it before the call is stale.
  auto endLine = [&](std::size_t last, std::size_t nextStart) {
    lineRanges.push_back({lineStart, last});
    lineIndent.push_back(indent);
    lineStart = nextStart;
    indent = indentOf(nextStart);
    x = 0.f;
    lineEmpty = true;
  };
  for (const Unit& u : units) {
    if (u.kind == Kind::Break) {
      // Closes the line even when it is empty, so two breaks in a row leave a blank line.
      endLine(u.first, u.last);
      continue;
    }
    float avail = st.maxWidth - indent;
    // The slack of 0.01 px stops rounding in the summed widths from wrapping a line that fits
    // exactly.
    if (!wrap || x + u.w <= avail + 0.01f) {
      if (lineEmpty && u.kind == Kind::Space && lineStart != 0 && wrap) {
        lineStart = u.last;  // a wrapped line does not start with spaces
        continue;
      }
      x += u.w;
      lineEmpty = false;
      continue;
    }
    if (u.kind == Kind::Space) {
      endLine(u.first, u.last);  // the spaces at the break vanish
      continue;
    }
    // The unit moves down whole: with a width of 100, no indent and x at 70, a 40 px word reaches
    // 110, so the line is closed and the word starts the next one with x = 40.
    if (!lineEmpty) endLine(u.first, u.first);
    avail = st.maxWidth - indent;
    if (u.w <= avail + 0.01f) {
      x = u.w;
      lineEmpty = false;
      continue;
    }
    // Too wide for any line: break between characters.
    for (std::size_t i = u.first; i < u.last; ++i) {
      // A line takes at least one item, even one wider than the line, so no empty lines are
      // produced here. With 20 px characters and 50 px of room, each line gets two. x then holds
      // the remainder, and later units continue behind it.
      if (!lineEmpty && x + items[i].w > avail + 0.01f) {
        endLine(i, i);
        avail = st.maxWidth - indent;
      }
      x += items[i].w;
      lineEmpty = false;
    }
  }
  // The last line has no unit to close it. Empty text also ends here and yields one line without
  // pieces.
  lineRanges.push_back({lineStart, items.size()});
  lineIndent.push_back(indent);

  // Pieces: consecutive items of one run on one line; trailing spaces of wrapped lines dropped.
  float y = 0.f;
  for (std::size_t li = 0; li < lineRanges.size(); ++li) {
    // Spaces that still fitted before a word that wrapped are inside the range; left there, they
    // would count in the line's width. The last line keeps its trailing spaces.
    auto [first, last] = lineRanges[li];
    while (wrap && last > first && items[last - 1].kind == Kind::Space && li + 1 < lineRanges.size()) --last;
    TextLine line;
    line.y = y;
    float lx = lineIndent[li];
    // Used only for a line without pieces. The first piece replaces it, so a line of small text
    // alone is lower than a normal one.
    float lineH = LineHeightFor(st.fontSize) * st.lineSpacing;
    bool any = false;
    for (std::size_t i = first; i < last;) {
      const Item& it = items[i];
      if (it.kind == Kind::Break) {
        ++i;
        continue;
      }
      const TextRun& r = runs[it.run];
      float size = RunSize(r, st.fontSize);
      float h = LineHeightFor(size) * st.lineSpacing;
      if (!any) lineH = h;
      else lineH = std::max(lineH, h);
      any = true;
      TextPiece p;
      p.size = size;
      p.style = r.style;
      p.color = r.color;
      p.hasColor = r.hasColor;
      p.link = r.link;
      p.x = lx;
      if (it.kind == Kind::Sprite) {
        p.spriteIndex = r.spriteIndex;
        p.spriteName = r.spriteName;
        p.w = size;
        ++i;
      } else {
        std::size_t j = i;
        while (j < last && items[j].run == it.run && items[j].kind != Kind::Break && items[j].kind != Kind::Sprite) ++j;
        // Items of one run on one line lie next to each other in its text, so a single cut from
        // the first item's start to the last one's end covers them.
        std::size_t b0 = it.start, b1 = items[j - 1].start + items[j - 1].len;
        p.text = r.text.substr(b0, b1 - b0);
        // Measured again as a whole, since a measure need not give a string the sum of its single
        // characters, which is what the wrapping used.
        p.w = measure(p.text, size, r.style);
        i = j;
      }
      lx += p.w;
      line.pieces.push_back(std::move(p));
    }
    line.height = lineH;
    // lx began at the indent, so the width counts from the left edge of the text and not from the
    // first piece.
    line.width = lx;
    // Smaller pieces sit on the line's bottom, as on a shared baseline.
    for (TextPiece& p : line.pieces) {
      float box = LineHeightFor(p.size) * st.lineSpacing;
      bool sprite = p.text.empty();
      p.h = sprite ? p.size : box;
      // With spacing 1, a 12 px piece beside a 24 px one has a box of 14.4 in a line of 28.8, so
      // it starts 14.4 down. A sprite is centred in its own box: at 24 px it sits 2.4 below the
      // box's top.
      p.y = y + lineH - box + (sprite ? (box - p.size) / 2.f : 0.f);
    }
    out.width = std::max(out.width, line.width);
    y += lineH;
    out.lines.push_back(std::move(line));
  }
  out.height = y;
  return out;
}

}  // namespace engine
