#pragma once
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Common part of the world's renderers: per-object material values and the grey material.
class WorldRenderer : public WorldDrawable {
 public:
  bool grey = false;  // draws desaturated

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  void SetColor(std::string_view property, Color c) { block_.SetColor(property, c); }
  Color GetColor(std::string_view property) const { return block_.GetColor(property); }
  // The "_Black" colour of the block (black when not set).
  Color blackColor() const;

 protected:
  MaterialPropertyBlock block_;
};

}  // namespace engine
