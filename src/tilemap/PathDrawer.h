#pragma once
#include <string>
#include <vector>

#include "core/GameColor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "tilemap/LineDrawer.h"

namespace tilemap {

class MapEntity;
class MapSettings;

// A unit's planned path: a line over the ground with a marker at its end.
class PathDrawer : public engine::Component {
 public:
  engine::Ref<LineDrawer> Line;
  engine::Ref<engine::SpriteRenderer> Tail;
  GameColor ActiveColor{1.f, 1.f, 1.f, 0.9f};
  GameColor InactiveColor{1.f, 1.f, 1.f, 0.35f};
  // Used when the template names no line or tail: the drawer makes them as children.
  float LineWidth = 0.08f;
  std::string TailSprite = "tile/marker";
  float TailSize = 0.35f;

  template <class V>
  void Visit(V& v) {
    v("Line", Line);
    v("Tail", Tail);
    v("ActiveColor", ActiveColor);
    v("InactiveColor", InactiveColor);
    v("LineWidth", LineWidth);
    v("TailSprite", TailSprite);
    v("TailSize", TailSize);
  }

  // Set by the owner; the example mover reads it.
  bool IsEnabled() const { return isEnabled_; }
  void IsEnabled(bool on) { isEnabled_ = on; }

  void Awake() override;

  // Draws world points on the grid's plane. The line ends halfway along the last step, short of
  // the tail marker. Works on its own copy: the caller's points are never changed.
  void Show(const std::vector<engine::Vector3>& points, const MapSettings& settings);
  // The same through a map's settings; a map without settings draws nothing (logged).
  void Show(const std::vector<engine::Vector3>& points, const MapEntity& map);
  void SetColor(engine::Color color);
  void ActiveState() { SetColor(ActiveColor); }
  void InactiveState() { SetColor(InactiveColor); }
  void Hide();

 private:
  void EnsureParts();
  bool isEnabled_ = false;
};

}  // namespace tilemap
