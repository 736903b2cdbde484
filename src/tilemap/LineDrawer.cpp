/*
 * Shows, recolours and hides a line renderer that EnsureLine finds on the object or adds when
 * first needed. Show and SetColor go through EnsureLine, so they also work before Awake has run.
 */
#include "tilemap/LineDrawer.h"

#include "engine/core/GameObject.h"

namespace tilemap {

void LineDrawer::Awake() { EnsureLine(); }

engine::LineRenderer* LineDrawer::EnsureLine() {
  if (!Line) {
    // A renderer already on the object keeps its own width and space; Width applies just to one
    // added here.
    Line = gameObject()->GetComponent<engine::LineRenderer>();
    if (!Line)
      Line = gameObject()->AddComponent<engine::LineRenderer>([this](engine::LineRenderer& l) {
        l.useWorldSpace = false;
        l.width = Width;
        // Stays off until Show has given it points.
        l.SetEnabled(false);
      });
  }
  return Line.get();
}

void LineDrawer::Show(const std::vector<engine::Vector3>& points) {
  engine::LineRenderer* line = EnsureLine();
  line->SetPositions(points);
  line->SetEnabled(true);
}

void LineDrawer::Show(engine::Vector3 start, engine::Vector3 end) { Show(std::vector<engine::Vector3>{start, end}); }

void LineDrawer::Show(const std::vector<engine::Vector3>& points, engine::Color color) {
  SetColor(color);
  Show(points);
}

void LineDrawer::Show(engine::Vector3 start, engine::Vector3 end, engine::Color color) {
  SetColor(color);
  Show(start, end);
}

void LineDrawer::SetColor(engine::Color color) {
  engine::LineRenderer* line = EnsureLine();
  line->startColor = color;
  line->endColor = color;
}

// Creates no renderer when there is none to hide.
void LineDrawer::Hide() {
  if (Line) Line->SetEnabled(false);
}

}  // namespace tilemap
