#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "units/BuffBase.h"

namespace tilemap {
class TileEntity;
}

// The death actions: what a unit does once when it dies, chosen by the effect id. The buff is of
// the DIE execute type, so it is never ticked; the owner's death notification fires it, after the
// owner has left its side and freed its tiles. A removal without death fires nothing.
class Buff_DeadAction : public BuffBase {
 public:
  // Effect id -> the name of a child of the buff's object that marks the carrier. Both tables
  // are the template's, shared by every copy: a death action is given to many units a fight.
  std::shared_ptr<const std::map<int, std::string>> EffectDic;
  // Ground-object templates by name: "污泥" and "毒雾".
  std::shared_ptr<const std::map<std::string, std::string>> EffectObj;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("EffectDic", EffectDic);
    v("EffectObj", EffectObj);
  }

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;

 private:
  struct Context;
  // One repeat; false ends the whole action.
  bool Repeat(Context& c);
  // Random picks out of the opposing copy, each struck by the owner.
  void Explode(Context& c, const char* struck, int picks, float power, bool spell);
  // The units of the team next to the owner, struck with no attacker.
  void Blast(Context& c, TEAM team, float power, bool aliveOnly, bool chain);
  void LeaveUnit(Context& c);
  void LeaveHazards(Context& c, const char* name, bool sludge);
};

// Registers the death action and the tile hazards under their names.
void RegisterDeathActions();
