/*
 * Shows a path as a line with a marker sprite at its last point. Awake, the drawing overloads and
 * SetColor reach both child parts through EnsureParts, which fills in whichever is missing, so
 * callers need not wait for Awake. Hide creates nothing and skips a part that is not there yet.
 */
#include "tilemap/PathDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tilemap/Log.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettings.h"

namespace tilemap {

namespace {
constexpr float kLift = 0.01f;  // above the tiles, so the line is not hidden in them
}

void PathDrawer::Awake() { EnsureParts(); }

void PathDrawer::EnsureParts() {
  if (!Line) {
    Line = GetComponentInChildren<LineDrawer>(true);
    if (!Line) {
      engine::GameObject* go = engine::NewObject("Line", transform());
      Line = go->AddComponent<LineDrawer>([this](LineDrawer& d) { d.Width = LineWidth; });
    }
  }
  if (!Tail) {
    engine::GameObject* go = engine::NewObject("Tail", transform());
    Tail = go->AddComponent<engine::SpriteRenderer>([this](engine::SpriteRenderer& s) {
      s.sprite = TailSprite;
      s.size = {TailSize, TailSize};
      s.billboard = false;  // lies on the ground
    });
    // Stays inactive until Show has a point to put it on.
    go->SetActive(false);
  }
}

void PathDrawer::Show(const std::vector<engine::Vector3>& points, const MapEntity& map) {
  if (!map.Settings) {
    Log::E("PathDrawer: the map has no settings; path not shown");
    return;
  }
  Show(points, *map.Settings);
}

void PathDrawer::Show(const std::vector<engine::Vector3>& points, const MapSettings& settings) {
  EnsureParts();
  // The line gets its height from its transform, because its points are passed on without a lift;
  // the tail gets its own below.
  const engine::Vector3 lift = settings.VectorCreate(0.f, 0.f, kLift);
  Line->transform()->SetLocalPosition(lift);
  Tail->transform()->SetLocalPosition(lift);
  Tail->transform()->SetLocalRotation(settings.RotationPlane());
  if (points.empty()) {
    Hide();
    return;
  }
  Tail->transform()->SetLocalPosition(settings.Projection(points.back(), kLift));
  Tail->gameObject()->SetActive(true);
  if (points.size() < 2) return;  // the tail marks the single point; the line keeps what it had

  Line->transform()->SetLocalRotation(settings.RotationPlane());
  std::vector<engine::Vector3> drawn;
  drawn.reserve(points.size());
  // The last point is left out and the midpoint of the last step takes its place: (0,0,0),
  // (1,0,0), (2,0,0) becomes 0, 1 and 1.5 along x before projection. With two points the line runs
  // from the start to halfway.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) drawn.push_back(settings.ProjectionXY(points[i]));
  const engine::Vector3 mid = (points[points.size() - 2] + points.back()) * 0.5f;
  drawn.push_back(settings.ProjectionXY(mid));
  Line->Show(drawn);
}

void PathDrawer::SetColor(engine::Color color) {
  EnsureParts();
  Line->SetColor(color);
  Tail->color = color;
}

void PathDrawer::Hide() {
  if (Line) Line->Hide();
  if (Tail) Tail->gameObject()->SetActive(false);
}

}  // namespace tilemap
