/*
 * Drives a unit from pointer input: a release over a vacant tile starts a coroutine walk along the
 * map's path, and other frames refresh a path preview. The path drawer's enabled flag links the
 * two: it is off during a clicked walk, which suppresses the preview, and the walk's completion
 * turns it on again. Init must supply the map first; until then, and after Detach, Update does
 * nothing.
 */
#include "tilemap/UnitMove.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tilemap/ActionExtensions.h"
#include "tilemap/Log.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MyInput.h"
#include "tilemap/Spawner.h"

namespace tilemap {

using engine::Vector3;

namespace {
// Compared with the step after scaling by Speed, not with the distance itself: at Speed 5 a target
// nearer than 0.02 is snapped to.
constexpr float kArrived = 0.1f;  // a shorter step is no step

// The template's component, or a plain one when the template is missing or lacks it.
template <class T>
T* SpawnPart(const std::string& templateName, const char* fallbackName) {
  engine::GameObject* go = Spawner::Spawn(templateName, Vector3::zero, engine::Quaternion::identity);
  if (T* part = go ? go->GetComponent<T>() : nullptr) return part;
  Log::E("UnitMove: template '" + templateName + "' has no " + fallbackName + "; a plain one is used");
  // The spawned object lacks the part, so it is destroyed rather than left in the scene.
  if (go) engine::Destroy(go);
  return engine::NewObject(fallbackName)->AddComponent<T>();
}
}  // namespace

// May be called again: an outline or drawer that still exists is kept and only shown anew for the
// given map.
void UnitMove::Init(MapEntity& map) {
  map_ = &map;
  if (!area_) area_ = SpawnPart<AreaOutline>(AreaPrefab, "AreaOutline");
  if (!path_) path_ = SpawnPart<PathDrawer>(PathPrefab, "PathDrawer");
  path_->Show({}, map);
  path_->InactiveState();
  path_->IsEnabled(true);
  ShowArea();
}

void UnitMove::ShowArea() {
  if (map_ && area_) area_->Show(map_->WalkableBorder(transform()->position(), Range), *map_);
}

void UnitMove::Update() {
  if (!map_ || !map_->Settings) return;
  const GridPlane plane = map_->Settings->Plane();
  if (MyInput::GetOnWorldUp(plane)) {
    const Vector3 click = MyInput::GroundPosition(plane);
    if (const TileEntity* tile = map_->Tile(click); tile && tile->Vacant()) {
      if (area_) area_->Hide();
      if (path_) {
        path_->Hide();
        path_->IsEnabled(false);
      }
      // The tiles are looked up before the unit moves. The callback brings the preview and outline
      // back from the unit's new position.
      Move(map_->PathTiles(transform()->position(), click, Range), [this] {
        if (path_) path_->IsEnabled(true);
        ShowArea();
      });
    }
  }
  if (path_ && path_->IsEnabled()) Preview();
}

void UnitMove::Preview() {
  const GridPlane plane = map_->Settings->Plane();
  const Vector3 ground = MyInput::GroundPosition(plane);
  const TileEntity* tile = map_->Tile(ground);
  if (tile && tile->Vacant()) {
    path_->Show(map_->PathPoints(transform()->position(), ground, Range), *map_);
    path_->ActiveState();
    if (area_) area_->ActiveState();
  } else {
    path_->InactiveState();
    if (area_) area_->InactiveState();
  }
}

// Null tiles are skipped, and without a map the list stays empty, so the walk just completes.
// World positions are taken here, once, so the coroutine holds no tile pointers.
void UnitMove::Move(const std::vector<TileEntity*>& tiles, std::function<void()> onCompleted) {
  std::vector<Vector3> points;
  points.reserve(tiles.size());
  if (map_)
    for (const TileEntity* tile : tiles)
      if (tile) points.push_back(map_->WorldPosition(tile));
  // The replaced walk never reaches its end, so its onCompleted is dropped.
  StopRoutine(movement_);
  moving_ = true;
  movement_ = StartRoutine(Walk(std::move(points), std::move(onCompleted)));
}

// Walk calls this only with a step of at least kArrived, so the look direction is never zero.
void UnitMove::Turn(Vector3 step) {
  engine::Transform* node = RotationNode.get();
  if (!node || !map_ || !map_->Settings) return;
  if (map_->Settings->RotationType == RotationType::Flip) node->SetRotation(map_->Settings->Flip(step));
  else node->SetRotation(engine::Quaternion::LookRotation(step, Vector3::up));
}

// Parameters are by value because the coroutine outlives the caller's arguments.
engine::Routine UnitMove::Walk(std::vector<Vector3> points, std::function<void()> onCompleted) {
  if (map_ && map_->Settings) transform()->SetPosition(map_->Settings->Projection(transform()->position(), 0.f));
  for (const Vector3& target : points) {
    // Fixed for the tile, so every tile takes 1 / Speed seconds.
    const Vector3 step = (target - transform()->position()) * Speed;
    if (step.sqrMagnitude() >= kArrived * kArrived) {
      Turn(step);
      while (true) {
        co_await engine::NextFrame();
        const Vector3 position = transform()->position() + step * engine::Time::deltaTime();
        transform()->SetPosition(position);
        // The dot product turns negative once the unit has passed the target, whatever the frame
        // length.
        if (Vector3::Dot(step, target - position) < 0.f) break;
      }
    }
    // Removes the overshoot, so errors do not add up from tile to tile.
    transform()->SetPosition(target);
  }
  moving_ = false;
  ActionExtensions::SafeInvoke(onCompleted);
}

void UnitMove::Detach() {
  StopRoutine(movement_);
  moving_ = false;
  map_ = nullptr;
}

void UnitMove::OnDestroy() {
  if (area_) Spawner::Despawn(area_->gameObject());
  if (path_) Spawner::Despawn(path_->gameObject());
}

}  // namespace tilemap
