#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "tilemap/PathDrawer.h"
#include "units/FigureParts.h"

class Figure;

// A unit's mover: facing, walks along tile paths, straight hops of big units, the tiles the unit
// occupies, and the nearby-unit queries. Occupation moves ahead of the unit one waypoint at a time,
// so two units never head for the same tile.
class UnitMoveContrl : public engine::Component, public IUnitMover {
 public:
  engine::Ref<Figure> m_figure;
  float Speed = 5.f;
  std::string PathPrefab = "tilemap/PathDrawer";
  engine::Ref<tilemap::PathDrawer> Path;
  tilemap::MapEntity* Map = nullptr;
  tilemap::TileEntity* MyTile = nullptr;
  tilemap::TileEntity* targetTilePre = nullptr;
  tilemap::TileEntity* TargetMoveTile = nullptr;
  std::vector<engine::Vector3> path;
  bool showPath = false;

  template <class V>
  void Visit(V& v) {
    v("Speed", Speed);
    v("RotationNode", rotationNode_);
    v("PathPrefab", PathPrefab);
    v("showPath", showPath);
  }

  void OnDestroy() override;

  // IUnitMover.
  void Init(Figure& figure, tilemap::MapEntity* map) override;
  engine::Transform* RotationNode() const override { return rotationNode_.get(); }
  void SetSpeed(float speed) override { Speed = speed; }
  void setOccupation(engine::Vector3 position) override;
  void freeOccupation() override;
  bool IsMoving() const override { return isMoving_; }
  void setFace(float face) override;
  void setFaceOrientation(engine::Vector3 point) override;
  void StopMove() override;
  std::optional<std::vector<Figure*>> GetNearFigure(int range, TEAM team, bool containMe) override;
  tilemap::MapEntity* GetMap() const override { return Map; }
  tilemap::TileEntity* GetTargetMoveTile() const override { return TargetMoveTile; }
  void SetTargetMoveTile(tilemap::TileEntity* tile) override { TargetMoveTile = tile; }
  bool CheckTileWalkable(engine::Vector3 position) override;
  void MoveToTile(tilemap::TileEntity* tile) override;
  void BigFigureMove(engine::Vector3 point) override;
  void ApproachingTarget(Figure& target) override;
  void RestartChase(float seconds) override;
  void restart() override;

  // Walks to the tile near the target, giving up at a waypoint when the target has moved.
  void MoveToFigureTile(tilemap::TileEntity* tile, Figure& target);
  // A walk's end without the return to idle.
  void EndMove();
  void PathHide();

  // Queries.
  float GetTargetPosDis(engine::Vector3 position) const override;
  float GetTargetDis(const Figure& other) const override;
  std::vector<tilemap::TileEntity*> GetNearEmptyTiles(int range) const override;
  std::optional<std::vector<Figure*>> GetNearSameTrammelFigure(int range, TEAM team, TRAMMELS bond,
                                                                bool containMe) override;
  std::vector<Figure*> getConnectedSameTrammelFigures(TRAMMELS bond) override;

  // Nothing happens in these.
  void AreaShow() {}
  void AreaHide() {}

 private:
  // The unit's position on the map plane.
  engine::Vector3 Projected(engine::Vector3 position) const;
  SHAPE ShapeOf() const;
  // Shows the path, sets IsMoving and plays "run" at the attack-speed ratio.
  void BeginWalk();
  // The end of a walk or hop: IsMoving off, path hidden, idle at time scale 1.
  void Complete();
  void StartMovement(engine::Routine routine);
  // Occupies the footprint at the waypoint, then moves there at Speed, one hop.
  engine::Routine Hop(engine::Vector3 waypoint);
  engine::Routine Walk(engine::Ref<Figure> target, bool followTarget);
  engine::Routine BigHop(engine::Vector3 point);

  engine::Ref<engine::Transform> rotationNode_;
  bool isMoving_ = false;
  engine::RoutineHandle routine_;
};
