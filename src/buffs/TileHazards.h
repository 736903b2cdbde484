#pragma once
#include <memory>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"

namespace tilemap {
class MapEntity;
class TileEntity;
}  // namespace tilemap

// A ground object left on a tile by a death action: every second, on game time and whatever the
// pause or the battle phase, it acts on a unit of the other side standing on its tile, and it goes
// a4 seconds after its start. It lives at the top of the scene, outside the battle's skill root.
class TileHazard : public engine::Component {
 public:
  ::SkillData SkillData;
  TEAM Team = TEAM::NOONE;  // the side of the unit that died

  // Takes the tile of the map under the hazard; starts the ticks (first after 1 s) and the end.
  void Init(TEAM team, const ::SkillData& data, const tilemap::MapEntity* map);
  // One tick.
  void Execute();
  // None once the battlefield it was found on has gone.
  tilemap::TileEntity* Tile() const;

 protected:
  virtual void Act(class Figure& unit) = 0;

 private:
  tilemap::TileEntity* tile_ = nullptr;
  std::weak_ptr<const void> mapLifetime_;
};

// Slows the unit (effect 171 for (int)a2 s) and takes a1 percent of its MHP.
class Sludge : public TileHazard {
 protected:
  void Act(Figure& unit) override;
};

// Poisons the unit for 5 s (effect 114).
class PoisonouMist : public TileHazard {
 protected:
  void Act(Figure& unit) override;
};
