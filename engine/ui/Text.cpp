/*
 * Turns a label's string into laid-out lines and pieces, then uses that layout for sizing, drawing
 * and finding the link under a point. Cached builds the layouts; LinkAt and Draw reach it through
 * layout, so a changed field takes effect at the next call without any notification. The text
 * measure is shared by the whole class, and a generation counter tells each label's caches that it
 * was replaced.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UILog.h"

namespace engine {

namespace {
TextMeasure& MeasureSlot() {
  static TextMeasure m = ApproximateTextWidth;
  return m;
}
unsigned g_generation = 1;
}  // namespace

// An empty function brings back the approximate measure. Raising the generation makes existing
// caches miss at their next use.
void Text::SetMeasure(TextMeasure m) {
  MeasureSlot() = m ? std::move(m) : TextMeasure(ApproximateTextWidth);
  ++g_generation;
}
const TextMeasure& Text::measure() { return MeasureSlot(); }
unsigned Text::measureGeneration() { return g_generation; }

// The comparison has to cover each field the layout reads, or a change to it would keep showing
// the old result. The returned reference points into the cache, so the next miss on that cache
// overwrites it.
const TextLayout& Text::Cached(Cache& c, bool wrapped, float width) const {
  if (c.valid && c.text == text && c.fontSize == fontSize && c.width == width && c.lineSpacing == lineSpacing &&
      c.wrap == wrapped && c.rich == richText && c.generation == g_generation)
    return c.layout;
  c.valid = true;
  c.text = text;
  c.fontSize = fontSize;
  c.width = width;
  c.lineSpacing = lineSpacing;
  c.wrap = wrapped;
  c.rich = richText;
  c.generation = g_generation;
  TextLayoutSettings st{fontSize, lineSpacing, wrapped, width};
  c.layout = LayoutRuns(richText ? ParseRichText(text) : PlainRuns(text), st, measure());
  return c.layout;
}

const TextLayout& Text::layout() const {
  auto* rt = rectTransform();
  float w = rt ? rt->size().x : 0.f;
  // Width counts as 0 when wrapping is off, so resizing the box does not force a new layout.
  return Cached(wrapped_, wrap, wrap ? w : 0.f);
}

float Text::preferredSize(int axis) const {
  // Has its own cache; sharing one with layout() would make the two evict each other.
  if (axis == 0) return Cached(unwrapped_, false, 0.f).width;
  return layout().height;
}

Vector2 Text::LineOrigin(const TextLine& line, const TextLayout& lay, UIRect r) const {
  // A 120-wide line in a 200-wide box starts at 0, 40 or 80 for left, centre or right.
  float x = (r.width - line.width) * AnchorX(alignment);
  float y = (r.height - lay.height) * AnchorYDown(alignment) + line.y;
  return {x, y};
}

std::string Text::LinkAt(Vector2 canvasPt) const {
  auto* rt = rectTransform();
  if (!rt) return {};
  UIRect r = rt->rect();
  Vector2 local = rt->CanvasToLocal(canvasPt);
  Vector2 p{local.x - r.x, r.yMax() - local.y};  // from the top-left, y down
  const TextLayout& lay = layout();
  for (const TextLine& line : lay.lines) {
    Vector2 o = LineOrigin(line, lay, r);
    if (p.y < o.y || p.y > o.y + line.height) continue;
    for (const TextPiece& piece : line.pieces)
      if (!piece.link.empty() && p.x >= o.x + piece.x && p.x <= o.x + piece.x + piece.w) return piece.link;
  }
  return {};
}

void Text::Draw(const UIDrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color base = DrawColor(ctx.alpha);
  if (base.a <= 0.f) return;
  UIRect r = rt->rect();
  const TextLayout& lay = layout();
  // The element's scale on the canvas (tweens scale whole widgets).
  auto corners = rt->CanvasCorners();
  float scale = r.width > 0.f ? (corners[3] - corners[0]).magnitude() / r.width : 1.f;
  // A box without width takes its scale from the height instead; with neither, the scale stays 1.
  if (r.width <= 0.f && r.height > 0.f) scale = (corners[1] - corners[0]).magnitude() / r.height;
  float k = ctx.canvas.referencePerCanvas() * scale;
  Vector2 topLeft = corners[1];
  for (const TextLine& line : lay.lines) {
    Vector2 o = LineOrigin(line, lay, r);
    for (const TextPiece& piece : line.pieces) {
      // LineOrigin has already added line.y, while piece.y counts from the top of the whole
      // layout, so line.y comes off again.
      Vector2 at = ctx.canvas.CanvasToReference(topLeft + Vector2{(o.x + piece.x) * scale, -(o.y - line.y + piece.y) * scale});
      Color c = piece.hasColor ? Color{piece.color.r * tint.r, piece.color.g * tint.g, piece.color.b * tint.b,
                                       piece.color.a * base.a}
                               : base;
      if (piece.text.empty()) {
        std::string name = piece.spriteName;
        if (name.empty()) {
          if (piece.spriteIndex >= static_cast<int>(sprites.size())) {
            if (!warnedSprite_)
              UILog("text sprite index " + std::to_string(piece.spriteIndex) + " has no sprite on '" + gameObject()->name() + "'");
            warnedSprite_ = true;
            continue;
          }
          name = sprites[static_cast<std::size_t>(piece.spriteIndex)];
        }
        // White keeps the sprite's own colours; only the alpha follows the text.
        ctx.renderer.DrawSprite(name, {at.x, at.y, piece.w * k, piece.h * k}, Color{1, 1, 1, c.a});
      } else {
        ctx.renderer.DrawText(piece.text, at, piece.size * k, c, TextAlign::Left, piece.style);
      }
    }
  }
}

}  // namespace engine
