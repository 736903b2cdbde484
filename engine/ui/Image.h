#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite of the art catalogue (or a plain colour block when `sprite` is empty), whole or
// partly filled (bars, cool-down dials).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class Material { Default, Grey };
  using FillMethod = FillSpec::Method;

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.f;
  int fillOrigin = 0;  // see FillSpec
  bool fillClockwise = true;
  bool preserveAspect = false;
  Material material = Material::Default;

  // Width over height of a named sprite, for preserveAspect; square when unknown. The art
  // catalogue plugs in here.
  static std::function<float(std::string_view)> spriteAspect;

  template <class V> void Visit(V& v) {
    Graphic::Visit(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    v("material", material);
  }

  void Draw(const UIDrawContext& ctx) override;
};

}  // namespace engine
