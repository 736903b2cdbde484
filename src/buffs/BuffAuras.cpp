/*
 * Applies recurring buffs by two main routes. One writes into a unit's added values and then
 * updates the stat it touched, so the bonus carries no length of its own. The other builds a timed
 * attribute effect and hands it to allies through GiveEffect. The breath buff deals hits to nearby
 * foes instead. Where BuffStart is overridden it sets the interval and the first wait, BuffEffect
 * does the work of one volley, and the registration at the end ties each class to its name.
 */
#include "buffs/BuffAuras.h"

#include <algorithm>

#include "core/EffectGivers.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"

namespace {

constexpr int kAttributeValueEffect = 11;

SkillData Grant(ATTRIBUTE type, float amount, float seconds) {
  // The stat travels as the float of its enum number, followed by amount and length: ASPEED, 20
  // and 1 s become effect 11 with arg2 = 20 and arg3 = 1.
  return SkillData{kAttributeValueEffect, static_cast<float>(static_cast<int>(type)), amount, seconds, 0.f, 0.f};
}

}  // namespace

void Buffcommander::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  // Set directly, not through the property: the first volley waits one whole interval.
  intervalTime = SkillData.arg1;
  Time = SkillData.arg1;
}

void Buffcommander::BuffEffect() {
  if (!master) return;
  AttributeAddValue& add = master->PlayerAttribute.attributeAddValue;
  add.MCOOL_P += SkillData.arg2;
  master->AttributeUpdate(ATTRIBUTE::MCOOL_P);
  // The share is taken of the base MHP, so repeated volleys do not compound: a base of 800 with
  // arg3 = 5 adds 40 each time.
  combat::AddMhp(*master, master->PlayerAttribute.attributeBase.MHP * SkillData.arg3 / 100.f);
  if (IFlyStrings* texts = combat::FlyStrings(*master))
    texts->CreateItem("指挥官", 1.f, combat::kWhite, transform()->position() + engine::Vector3{0.f, 1.5f, 0.f});
}

void BuffBeastFury::BuffEffect() {
  if (!master) return;
  for (const engine::Ref<Figure>& ally : combat::TeamCopy(master->Battle(), master->m_Team)) {
    if (!ally || std::find(ally->Trammels.begin(), ally->Trammels.end(), TRAMMELS::野兽) == ally->Trammels.end())
      continue;
    combat::GiveEffect(*ally, Grant(ATTRIBUTE::ASPEED, SkillData.arg1, 1.f));
  }
}

void BuffTransientEnhancement::BuffEffect() {
  if (!master) return;
  std::vector<engine::Ref<Figure>> copy = combat::TeamCopy(master->Battle(), master->m_Team);
  const int picks = combat::UpToPicks(SkillData.arg2, static_cast<int>(copy.size()));
  for (const engine::Ref<Figure>& ally : combat::RandomPicks(copy, picks)) {
    if (!ally) continue;
    combat::GiveEffect(*ally, Grant(ATTRIBUTE::ATK, SkillData.arg3, SkillData.arg5));
    // The Ref is tested again because the first grant runs other code, after which the ally may be
    // gone.
    if (ally) combat::GiveEffect(*ally, Grant(ATTRIBUTE::ASPEED, SkillData.arg4, SkillData.arg5));
  }
}

void BuffAttributeSustainUp::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  // The data carries the stat as a float, so it is cut back to the enum's number. BuffEffect
  // handles only CRT_D and ATK; with another stat a volley just plays its effect.
  buffType = static_cast<ATTRIBUTE>(engine::Mathf::TruncToInt(SkillData.arg2));
  IntervalTime(SkillData.arg1);
  // Zero leaves no first wait, unlike the commander's full interval.
  Time = 0.f;
  power = SkillData.arg3;
}

void BuffAttributeSustainUp::BuffEffect() {
  if (!master) return;
  // The live list: an ally made since the last volley grows from this one on.
  for (Figure* ally : master->GetFriendList()) {
    if (!ally) continue;
    AttributeAddValue& add = ally->PlayerAttribute.attributeAddValue;
    if (buffType == ATTRIBUTE::CRT_D) {
      add.CRT_D += power;
      ally->AttributeUpdate(ATTRIBUTE::CRT_D);
    } else if (buffType == ATTRIBUTE::ATK) {
      combat::AddAtk(*ally, power);
    }
  }
  combat::EffectAt(master->Battle(), buffEffect, transform()->position());
}

void BuffRottenBreath::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  IntervalTime(1.f);
  Time = 0.f;
}

void BuffRottenBreath::BuffEffect() {
  // A Ref: a hit may kill the holder through a reflection and end this buff.
  const engine::Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  // Battle and position are read before the first hit, while the holder is still there.
  const engine::Vector3 at = transform()->position();
  // A set of units: a large foe touching several of the holder's tiles is hit once.
  for (const engine::Ref<Figure>& foe : combat::NearUnits(*owner, 1, owner->GetEnemyTeam())) {
    if (!combat::Alive(foe) || !owner) continue;
    // Worked out anew for each foe, so a change in the holder's attack counts from the next hit
    // on. With ATK 200, arg1 = 30 and a factor of 1 the hit is 60.
    const float power = SkillData.arg1 / 100.f * owner->PlayerAttribute.attributeCurrent.ATK * combat::DamageFactor(*owner);
    foe->Damage(combat::MakeHit(combat::HitFamily::Spell, power, DAMAGE_TYPE::POISONING, owner.get(), *foe));
  }
  combat::EffectAt(battle, buffEffect, at);
}

void RegisterAuraBuffs() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Buffcommander>("Buffcommander");
  ComponentRegistry::Register<BuffBeastFury>("BuffBeastFury");
  // Lists the effect id this class hands out, so it must stay in step with what Grant builds. The
  // buffs that write attributes directly have no such entry.
  EffectGivers::Class("BuffBeastFury", {kAttributeValueEffect});
  ComponentRegistry::Register<BuffTransientEnhancement>("BuffTransientEnhancement");
  EffectGivers::Class("BuffTransientEnhancement", {kAttributeValueEffect});
  ComponentRegistry::Register<BuffAttributeSustainUp>("BuffAttributeSustainUp");
  ComponentRegistry::Register<BuffRottenBreath>("BuffRottenBreath");
}
