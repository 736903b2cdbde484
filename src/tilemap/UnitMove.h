#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "tilemap/AreaOutline.h"
#include "tilemap/PathDrawer.h"

namespace tilemap {

class MapEntity;
class TileEntity;

// The example unit: walks to a clicked walkable tile within its range, showing the area it can
// reach and a preview of the path to the tile under the pointer.
class UnitMove : public engine::Component {
 public:
  float Speed = 5.f;   // tiles a second
  float Range = 10.f;
  engine::Ref<engine::Transform> RotationNode;
  std::string AreaPrefab = "tilemap/AreaOutline";
  std::string PathPrefab = "tilemap/PathDrawer";

  template <class V>
  void Visit(V& v) {
    v("Speed", Speed);
    v("Range", Range);
    v("RotationNode", RotationNode);
    v("AreaPrefab", AreaPrefab);
    v("PathPrefab", PathPrefab);
  }

  // Makes the outline and the path drawer and shows the walkable outline.
  void Init(MapEntity& map);
  void Update() override;
  void OnDestroy() override;

  // Walks the tiles in turn, replacing a walk under way; onCompleted once the last is reached.
  void Move(const std::vector<TileEntity*>& tiles, std::function<void()> onCompleted);
  bool IsMoving() const { return moving_; }
  // Forgets the map (its owner is going): the unit stands still from now on.
  void Detach();
  AreaOutline* Area() const { return area_.get(); }
  PathDrawer* Path() const { return path_.get(); }

 private:
  engine::Routine Walk(std::vector<engine::Vector3> points, std::function<void()> onCompleted);
  void Turn(engine::Vector3 step);
  void ShowArea();
  void Preview();

  MapEntity* map_ = nullptr;
  engine::Ref<AreaOutline> area_;
  engine::Ref<PathDrawer> path_;
  engine::RoutineHandle movement_;
  bool moving_ = false;
};

}  // namespace tilemap
