#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "tilemap/TileEntity.h"

// What every unit on a tile map carries: side, configuration copy and occupied tiles. Base of the
// battle unit and of the room editor's unit.
class FigureBase : public engine::Component {
 public:
  TEAM m_Team = TEAM::FRIEND;
  bool Dead = false;
  ::FigureConfig FigureConfig;  // the unit's own copy, made by its creator
  // Null entries are free slots; the mover fills them.
  std::vector<tilemap::TileEntity*> CurrentTiles;
  bool ShowGainEffect = false;

  template <class V>
  void Visit(V& v) {
    v("m_Team", m_Team);
    v("Dead", Dead);
    v("FigureConfig", FigureConfig);
    v("ShowGainEffect", ShowGainEffect);
  }

  virtual void setOccupation() {}
  // Every occupied tile is freed and its entry cleared.
  void freeOccupation();
};
