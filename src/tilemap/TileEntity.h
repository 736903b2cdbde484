#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/SearchGraph.h"
#include "tilemap/TileConditions.h"
#include "tilemap/TileRecords.h"
#include "tilemap/TileTypes.h"

namespace engine {
class GameObject;
}

namespace tilemap {

class MapEntity;

// What a tile needs to know of the unit standing on it.
class ITileOccupant {
 public:
  virtual ~ITileOccupant() = default;
  virtual bool IsDead() const = 0;
  virtual TEAM GetTeam() const = 0;
  // The engine object whose destruction ends the occupation; none for an occupant that is not an
  // engine object, which must then outlive its tiles.
  virtual const engine::Object* OccupantObject() const { return dynamic_cast<const engine::Object*>(this); }
};

// A tile's hold on its occupant: reads as none once the occupant's object is really destroyed,
// however that came about, so a tile never hands out a freed unit.
class OccupantRef {
 public:
  OccupantRef() = default;
  OccupantRef(ITileOccupant* occupant);

  ITileOccupant* get() const { return tracked_ && !life_ ? nullptr : occupant_; }
  ITileOccupant* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  ITileOccupant* occupant_ = nullptr;
  engine::Ref<const engine::Object> life_;
  bool tracked_ = false;
};

// One tile of a built map.
class TileEntity final : public INode {
 public:
  int CachedMovabeArea = 0;
  int ObstacleCount = 0;
  TileData* Data = nullptr;            // owned by the map's settings
  const TilePreset* Preset = nullptr;  // none when no kind has the data's Id
  std::shared_ptr<const MapRules> Rules;
  bool occupied = false;
  engine::Ref<engine::GameObject> occupiedShowObj;     // made by TileInfoInit
  engine::Ref<engine::GameObject> warcryInfoObj;       // set by the battlefield
  engine::Ref<engine::GameObject> AttackRangeInfoObj;  // set by the battlefield
  // The unit clears it when it leaves, dies or is destroyed.
  OccupantRef currentFigure;
  bool showOccupiedShowObj = false;
  TEAM Team = TEAM::NOONE;
  engine::Vector3 WorldPos;
  bool Visited = false;
  bool Considered = false;
  float Depth = 0.f;

  TileEntity() = default;
  TileEntity(TileData* data, const TilePreset* preset, std::shared_ptr<const MapRules> rules)
      : CachedMovabeArea(data ? data->MovableArea : 0), Data(data), Preset(preset), Rules(std::move(rules)) {}

  engine::Vector3Int Position() const override { return Data ? Data->TilePos : engine::Vector3Int{}; }
  int MovableArea() const override { return CachedMovabeArea; }
  void MovableArea(int area) { CachedMovabeArea = area; }
  // Writes the record, not the cache.
  void ChangeMovableAreaPreset(int area) override {
    if (Data) Data->MovableArea = area;
  }

  // Walkable by the rules; occupation does not enter here.
  bool Vacant() const override {
    if (!Data || !Rules || !Rules->IsMovable) return true;
    return Rules->IsMovable->IsMet(*this) && ObstacleCount == 0;
  }

  ITileOccupant* CurrentFigure() const { return currentFigure.get(); }
  void CurrentFigure(ITileOccupant* figure) {
    currentFigure = figure;
    ChangeOccupied(figure != nullptr);
  }
  // With showOccupiedShowObj, the occupancy marker shows exactly while the tile is occupied
  // (TileInfoInit makes the marker when the map is built in a scene).
  void ChangeOccupied(bool flag);

  // None without data.
  const std::vector<float>* NeighbourMovable() const { return Data ? &Data->SideHeight : nullptr; }

  std::string ToString() const;

  // The node's view of the plain flags.
  bool GetOccupied() const override { return occupied; }
  void SetOccupied(bool value) override { occupied = value; }
  float GetDepth() const override { return Depth; }
  void SetDepth(float value) override { Depth = value; }
  bool GetVisited() const override { return Visited; }
  void SetVisited(bool value) override { Visited = value; }
  bool GetConsidered() const override { return Considered; }
  void SetConsidered(bool value) override { Considered = value; }

  // World position, a free tile, and the side whose rules claim it (the enemy when both do).
  void TileInfoInit(const MapEntity& map);
};

}  // namespace tilemap
