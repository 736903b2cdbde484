#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Hpbar;
class BuffBase;

// The charge bar under a unit's HP bar: follows one buff's charge while attached.
class FigureSkillBar : public engine::Component {
 public:
  engine::Ref<::Hpbar> hpbar;
  engine::Ref<BuffBase> Buff;
  engine::Ref<engine::Image> BarFront;

  template <class V>
  void Visit(V& v) {
    v("hpbar", hpbar);
    v("BarFront", BarFront);
  }

  // Follows the buff's charge, starting from its current fraction; a buff attached before is
  // let go first.
  void Init(BuffBase& buff);
  void SetVal(float v);
  // Stops following the buff.
  void Clear();

  void OnDestroy() override { Clear(); }
};
