#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace engine {

// A rectangle of the reference screen in pixels, origin at the top left.
struct Rect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

enum class TextAlign { Left, Center, Right };

// Style bits of a text run.
enum FontStyle : int { kFontNormal = 0, kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrike = 8 };

// How much of an image is drawn (health bars, cool-downs).
struct FillSpec {
  enum class Method { Horizontal, Vertical, Radial360 };
  Method method = Method::Horizontal;
  float amount = 1.f;     // 0..1
  int origin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool clockwise = true;  // radial only
};

// The drawing backend. Every coordinate is in pixels of the 1280x720 reference screen, origin at
// the top left; the backend letterboxes that screen onto its window. World drawing projects to
// these coordinates first (see Camera).
class Renderer {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  virtual ~Renderer() = default;
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;
  // Writes the last finished frame as PNG; false (with a log line) when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // False for the null renderer, which draws nothing.
  virtual bool drawsPixels() const = 0;

  // One line of UTF-8 text (no wrapping, no tags; the UI lays text out into runs first).
  virtual void DrawText(std::string_view utf8, Vector2 topLeft, float sizePx, Color color,
                        TextAlign align = TextAlign::Left, int style = kFontNormal) = 0;
  virtual void FillRect(Rect r, Color color) = 0;
  void FillRect(Vector2 topLeft, Vector2 size, Color color) { FillRect(Rect{topLeft.x, topLeft.y, size.x, size.y}, color); }
  // A named sprite of the art catalogue (content/sprites.json), tinted; unknown names draw a
  // visible placeholder. `grey` draws it desaturated (the grey material). `rotationDeg` turns it
  // clockwise on screen about the rectangle's centre; a fill is measured in the unflipped image.
  virtual void DrawSprite(std::string_view sprite, Rect dst, Color tint, float rotationDeg = 0.f, bool flipX = false,
                          const FillSpec* fill = nullptr, bool grey = false) = 0;
  // A sprite mapped onto a quad (world sprites after projection); corners are the image's top
  // left, top right, bottom right and bottom left. `black` is the colour the sprite's dark parts
  // take (black leaves the sprite unchanged, white turns it into a white silhouette).
  virtual void DrawSpriteQuad(std::string_view sprite, const std::array<Vector2, 4>& corners, Color tint,
                              Color black = Color::Black(), bool grey = false);
  // Filled triangles (tile meshes after projection): `indices` in threes into `points`.
  virtual void DrawTriangles(std::span<const Vector2> points, std::span<const int> indices, Color color) = 0;
  virtual void DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed = false) = 0;
  // Clipping for scroll areas and masks; nested clips intersect.
  virtual void PushClip(Rect r) = 0;
  virtual void PopClip() = 0;
};

// Draws nothing; used headless.
std::unique_ptr<Renderer> MakeNullRenderer();

}  // namespace engine
