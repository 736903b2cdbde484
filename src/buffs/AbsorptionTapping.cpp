/*
 * Strikes the nearest foes in turn and raises a unit for the holder's side where a struck foe
 * dies. The foes are gathered and sorted once per volley. Any hit may remove figures, the holder
 * included, so they are held as Ref and tested again around each hit.
 */
#include "buffs/AbsorptionTapping.h"

#include "buffs/StrikeSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/math/Mathf.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"

using engine::Ref;

void BuffAbsorptionTapping::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  strike::OwnInterval(*this);
}

void BuffAbsorptionTapping::BuffEffect() {
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> foes;
  for (Figure* f : owner->GetEnemyList()) foes.emplace_back(f);
  const std::vector<Ref<Figure>> queue = combat::ByDistance(foes, transform()->position(), PriorityQueueMode::less);
  // The queue's size is passed as the limit because the loop indexes the queue with this count.
  const int strikes = combat::UpToPicks(SkillData.arg2, static_cast<int>(queue.size()));
  const int raised = engine::Mathf::TruncToInt(SkillData.arg4);
  for (int i = 0; i < strikes && owner; ++i) {
    const Ref<Figure> foe = queue[static_cast<std::size_t>(i)];
    // A foe that died earlier in the volley uses up its strike; no farther foe takes its place.
    if (!combat::Alive(foe)) continue;
    // Taken before the hit, since the foe may be gone afterwards and both the new unit's tile and
    // the effect need the place.
    const engine::Vector3 at = foe->Position();
    strike::Hit(combat::HitFamily::Spell, SkillData.arg3, DAMAGE_TYPE::NORMAL, owner.get(), *foe);
    if (foe && foe->Dead && owner) {
      const GameRoot* root = GameRoot::Instance.get();
      const FigureConfig* config = root ? root->GetFigureConfig(raised) : nullptr;
      // The dead foe has left its tile; a unit already standing there sends the new one to the
      // nearest free tile, and a full field raises nobody.
      tilemap::TileEntity* tile = config ? strike::FreeTileFor(strike::MapOf(owner->Battle(), owner.get()), at) : nullptr;
      if (!config) GameLog("吸取单位配置不存在：" + std::to_string(raised));
      else if (!tile) GameLog("没有空闲地块，无法生成单位：" + config->Name);
      else if (strike::RaiseUnit(owner->Battle(), *config, owner->m_Team, tile->WorldPos))
        strike::Log("tapping raised " + config->Name + " on " + strike::TileText(tile->Position()), owner.get());
    }
    combat::EffectAt(owner->Battle(), AttackEffect, at);
  }
}
