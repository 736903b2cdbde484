#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// The drawing backend. Coordinates are pixels of the 1280x720 reference screen, origin at the
// top left; the backend letterboxes that screen onto its window.
class Renderer {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  virtual ~Renderer() = default;
  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawText(std::string_view utf8, Vector2 topLeft, float sizePx, Color color,
                        TextAlign align = TextAlign::Left) = 0;
  virtual void FillRect(Vector2 topLeft, Vector2 size, Color color) = 0;
  virtual void EndFrame() = 0;
  // Writes the last finished frame as PNG; false (with a log line) when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // False for the null renderer, which draws nothing.
  virtual bool drawsPixels() const = 0;
};

// Draws nothing; used headless.
std::unique_ptr<Renderer> MakeNullRenderer();

}  // namespace engine
