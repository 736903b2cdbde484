#pragma once
#include "engine/core/Component.h"
#include "core/GameColor.h"

// The look of a tile marker (warcry reach, attack reach): a tile-shaped patch in one colour,
// slightly above the floor. Markers are made hidden, so the patch is built the first time the
// marker shows, from the battlefield's grid settings.
class TileMarkerLook : public engine::Component {
 public:
  GameColor Color{1.f, 1.f, 1.f, 0.5f};
  float Scale = 0.8f;    // of a tile
  float Height = 0.02f;  // above the tile's position

  template <class V>
  void Visit(V& v) {
    v("Color", Color);
    v("Scale", Scale);
    v("Height", Height);
  }

  void Start() override;
};
