#pragma once
#include "engine/core/Component.h"
#include "tilemap/MapEntity.h"

// The scene's grid view until the tile package's own view is in the scenes: it only counts the
// grid display calls.
class StandInMapView : public engine::Component, public tilemap::IMapGridView {
 public:
  bool GridShown = false;
  int Toggles = 0;

  template <class V>
  void Visit(V& v) {
    v("GridShown", GridShown);
  }

  void GridEnable(bool enable) override { GridShown = enable; }
  void GridToggle() override {
    GridShown = !GridShown;
    ++Toggles;
  }
};
