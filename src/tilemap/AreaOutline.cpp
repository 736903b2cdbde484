/*
 * Keeps one child line drawer and feeds it border points projected by the map's settings. Show,
 * ActiveState and InactiveState all go through EnsureLine, so they work even before Awake has run.
 * The two state calls change only the colour, while Show also places and rotates the line.
 */
#include "tilemap/AreaOutline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tilemap/Log.h"
#include "tilemap/MapEntity.h"

namespace tilemap {

void AreaOutline::Awake() { EnsureLine(); }

LineDrawer* AreaOutline::EnsureLine() {
  if (!Line) {
    Line = GetComponentInChildren<LineDrawer>(true);
    // Reached only when the search found no drawer. The result is kept in Line, so later calls
    // skip both steps.
    if (!Line) Line = engine::NewObject("Line", transform())->AddComponent<LineDrawer>();
  }
  return Line.get();
}

void AreaOutline::Show(const std::vector<engine::Vector3>& points, const MapEntity& map) {
  if (!map.Settings) {
    Log::E("AreaOutline: the map has no settings; outline not shown");
    return;
  }
  const MapSettings& settings = *map.Settings;
  LineDrawer* line = EnsureLine();
  line->transform()->SetLocalPosition(settings.VectorCreate(0.f, 0.f, Offset));
  line->transform()->SetLocalRotation(settings.RotationPlane());
  std::vector<engine::Vector3> drawn;
  drawn.reserve(points.size());
  for (const engine::Vector3& p : points) drawn.push_back(settings.ProjectionXY(p));
  line->Show(drawn);
}

void AreaOutline::ActiveState() { EnsureLine()->SetColor(ActiveColor); }
void AreaOutline::InactiveState() { EnsureLine()->SetColor(InactiveColor); }

void AreaOutline::Hide() {
  // With no line yet there is nothing to hide, so none is made here.
  if (Line) Line->Hide();
}

}  // namespace tilemap
