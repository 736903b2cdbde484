#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UITypes.h"

namespace engine {

// A UTF-8 label with optional rich-text tags, wrapped to its width and aligned in its box.
// Layout is cached and redone only when the text, its settings, its width or the measure change.
class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  float fontSize = 24.f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.f;
  // Sprites for <sprite=n>, by index; <sprite name="x"> names a sprite directly.
  std::vector<std::string> sprites;
  // Raised with the id of a <link=id> span the pointer clicks.
  Event<const std::string&> onLinkClick;

  // The text measure used by every Text; the default approximates (see ApproximateTextWidth).
  template <class V> void Visit(V& v) {
    Graphic::Visit(v);
    v("text", text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("wrap", wrap);
    v("richText", richText);
    v("lineSpacing", lineSpacing);
    v("sprites", sprites);
  }

  static void SetMeasure(TextMeasure measure);
  static const TextMeasure& measure();
  // Grows with every SetMeasure: sizes measured before are stale.
  static unsigned measureGeneration();

  // The layout for the current width (lines relative to the text's top-left, y down).
  const TextLayout& layout() const;
  // The link id under a canvas point; empty when none.
  std::string LinkAt(Vector2 canvasPt) const;

  float preferredSize(int axis) const override;
  float preferredWidth() const { return preferredSize(0); }   // unwrapped
  float preferredHeight() const { return preferredSize(1); }  // wrapped at the current width
  float minSize(int) const override { return 0.f; }

  void Draw(const UIDrawContext& ctx) override;

 private:
  struct Cache {
    bool valid = false;
    std::string text;
    float fontSize = 0.f, width = 0.f, lineSpacing = 0.f;
    bool wrap = false, rich = false;
    unsigned generation = 0;
    TextLayout layout;
  };
  const TextLayout& Cached(Cache& cache, bool wrapped, float width) const;
  Vector2 LineOrigin(const TextLine& line, const TextLayout& lay, UIRect r) const;
  mutable Cache wrapped_, unwrapped_;
  bool warnedSprite_ = false;
};

}  // namespace engine
