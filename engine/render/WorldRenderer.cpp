/*
 * Reads the black point from the property block, resolving its id once.
 */
#include "engine/render/WorldRenderer.h"

namespace engine {

Color WorldRenderer::blackColor() const {
  static const int id = MaterialPropertyBlock::PropertyToID("_Black");
  return block_.HasColor(id) ? block_.GetColor(id) : Color::Black();
}

}  // namespace engine
