#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"

namespace tilemap {

// A line through points given in its object's local space; the path preview and the area outline
// draw with it.
class LineDrawer : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> Line;
  float Width = 0.08f;  // used when the drawer makes its own line renderer

  template <class V>
  void Visit(V& v) {
    v("Line", Line);
    v("Width", Width);
  }

  // A line renderer on the object when the template named none.
  void Awake() override;

  void Show(const std::vector<engine::Vector3>& points);
  void Show(engine::Vector3 start, engine::Vector3 end);
  void Show(const std::vector<engine::Vector3>& points, engine::Color color);
  void Show(engine::Vector3 start, engine::Vector3 end, engine::Color color);
  void SetColor(engine::Color color);
  void Hide();

 private:
  engine::LineRenderer* EnsureLine();
};

}  // namespace tilemap
