#pragma once
#include <vector>

#include "core/Libraries.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BuffBase;
class Figure;

// A unit's buff container: the only way a buff is given. It resolves an effect id to its buff
// configuration, applies control resistance and the stacking rules, and ticks the buffs each frame
// of a running battle.
class BuffManager : public engine::Component {
 public:
  engine::Ref<Figure> m_belonger;
  engine::Ref<engine::Transform> m_buffEffectRoot;
  std::vector<engine::Ref<BuffBase>> buffList;  // in order of creation
  const ::BuffLibConfig* m_BuffLibConfig = nullptr;
  // A source named by the next caller; the next add uses it up, and the buff it makes takes it.
  engine::Ref<Figure> BuffSource;

  template <class V>
  void Visit(V& v) {
    v("m_belonger", m_belonger);
    v("m_buffEffectRoot", m_buffEffectRoot);
  }

  // Takes the buff library from the game root.
  void init();

  // Gives a copy of the effect.
  BuffBase* AddBuff(const SkillData& effect);
  BuffBase* AddBuff(int id, float arg1, float arg2, float arg3);
  // Gives the effect; its arg2 may be rescaled in place by control resistance. Answers the buff
  // made or stacked onto, or null when none was.
  BuffBase* AddBuffExecute(SkillData& effect);

  // The first buff of the list with that buff id, or null.
  BuffBase* GetOldBuff(int buffID) const;
  // Ends every buff, including any that ending buffs give meanwhile, up to kClearGuard ends.
  void ClearBuffList();

  void Update() override;

  // Ends in one clear before a buff that keeps giving itself again is dropped without its end.
  static constexpr int kClearGuard = 1000;

 private:
  friend class BuffBase;
  void Remove(const BuffBase* buff);
  // A buff object went without ending (destroyed with its object): its entries are dropped at the
  // next tick pass.
  void Forget() { m_Stale = true; }
  void DropGone();

  // The buffs that tick, in the list's order, kept as buffs come and go so that a pass copies
  // nothing. An ended buff's entry is cleared in place (the pass may be walking the list) and
  // dropped later.
  std::vector<engine::Ref<BuffBase>> m_TickList;
  bool m_Stale = false;
};
