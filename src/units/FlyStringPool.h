#pragma once
#include <string>

#include "core/BasePool.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "units/FigureParts.h"
#include "units/FlyStringBase.h"

// The battle's floating combat texts: pooled labels under a screen canvas, each placed at the
// main camera's screen point of a world position, in canvas units.
class FlyStringPool : public BasePool<FlyStringBase>, public IFlyStrings {
 public:
  // Screen offsets of plain, damage-over-time and critical numbers.
  engine::Vector3 normalPos{0.f, 70.f, 0.f};
  engine::Vector3 dotPos{-40.f, 70.f, 0.f};
  engine::Vector3 criPos{40.f, 70.f, 0.f};

  template <class V>
  void Visit(V& v) {
    v("m_Prefab", m_Prefab);
    v("m_parent", m_parent);
    v("m_PoolDefaultSize", m_PoolDefaultSize);
    v("m_PoolMaxSize", m_PoolMaxSize);
  }

  // IFlyStrings.
  FlyStringBase* CreateItem(const std::string& text, float size, GameColor color, engine::Vector3 position) override;
  FlyStringBase* DamageString(const std::string& text, float size, DAMAGE_TYPE type, engine::Vector3 position) override;
  FlyStringBase* AttributeChangeString(const std::string& text, float size, ATTRIBUTE attribute,
                                       engine::Vector3 position, engine::Vector2 offset) override;
  // Where a world position lands in the label parent's units; the parent's origin without a
  // main camera.
  engine::Vector2 ScreenPoint(engine::Vector3 world) const;

  void Awake() override;

 private:
  // A label with the text, placed at the world position plus the offset, the given colour when
  // set, the scale, then restarted.
  FlyStringBase* Show(const std::string& text, float size, const GameColor* color, engine::Vector3 position,
                      engine::Vector2 offset);

  mutable bool warnedCamera_ = false;
};
