/*
 * Throws potions at wounded allies and applies them on landing. A volley ranks the side's wounded
 * by current HP, launches one potion per pick and copies the thrower's numbers onto it, so the
 * landing code reads the potion and not the thrower. On landing the potion's own Heal runs first,
 * then the extra effect if one was copied.
 */
#include "buffs/HealingPotions.h"

#include <vector>

#include "buffs/StrikeSupport.h"
#include "core/PriorityQueue.h"
#include "engine/math/Mathf.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/FigureParts.h"
#include "units/SustainSlots.h"

using engine::Ref;
using engine::Vector3;

namespace {

constexpr int kExtraEffect = 102, kPercentEffect = 10;
const Vector3 kTextRise{0.f, 1.5f, 0.f};

void TextAt(const Figure& unit, const std::string& text, Vector3 at) {
  if (IFlyStrings* texts = combat::FlyStrings(unit)) texts->CreateItem(text, 1.f, combat::kWhite, at);
}

}  // namespace

void BuffPotionThrower::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> copy = combat::TeamCopy(owner->Battle(), owner->m_Team);
  // The thrower is dropped from the copy only when the copy has other entries, so a lone thrower
  // can still heal itself.
  if (copy.size() > 1) std::erase_if(copy, [&](const Ref<Figure>& unit) { return unit.get() == owner.get(); });
  PriorityQueue<Ref<Figure>> wounded(PriorityQueueMode::less);
  // Units at full health never enter the queue. The order is by HP itself, not by share: 40 of 50
  // comes before 100 of 1000.
  for (const Ref<Figure>& unit : copy)
    if (unit && unit->CurrentHealth() < unit->PlayerAttribute.attributeCurrent.MHP) wounded.Push(unit, unit->CurrentHealth());

  float potions = Potions();
  if (const BuffData& more = owner->m_BuffList[Slot::PotionExtraB]; more.arg1 > 0.f) {
    TextAt(*owner, "药剂额外作用", transform()->position() + kTextRise);
    // Only whole potions are added: 1.9 adds one, 0.5 adds none.
    potions += static_cast<float>(engine::Mathf::TruncToInt(more.arg1));
  }
  const BuffData& extra = owner->m_BuffList[Slot::PotionExtraA];
  const int throws = combat::UpToPicks(potions, wounded.Count());
  // The owner is checked again before each throw, since extra refers into its buff list.
  for (int i = 0; i < throws && owner; ++i) {
    const Ref<Figure> target = wounded.Out();
    // A target that died since the ranking uses up its throw; no other unit is picked in its
    // place.
    if (!combat::Alive(target)) continue;
    auto* potion = dynamic_cast<PotionBullet*>(LaunchAt(*owner, *target, CarriesNumbers() ? &SkillData : nullptr, false));
    if (potion) {
      // These are set after the launch, so Heal and Land may use them but Init must not count on
      // them.
      potion->SkillPower = SkillData.arg3;
      potion->ExtraA = extra.arg1;
      potion->ExtraB = extra.arg2;
    }
    combat::Sound(owner->Battle(), AttackSE);
    combat::EffectAt(owner->Battle(), SkillEffect, transform()->position());
  }
}

void PotionBullet::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  // Without Arm the potion would stay uninited and Update would never move it.
  Arm(owner);
}

void PotionBullet::Land(Figure& target) {
  // The heal may end the target, so this reference is what the check after it relies on.
  const Ref<Figure> keep(&target);
  Heal(target);
  if (ExtraA <= 0.f || !combat::Alive(keep)) return;
  TextAt(target, "药剂获得额外恢复", transform()->position() + kTextRise);
  strike::Give(target, kExtraEffect, ExtraA, ExtraB);
}

Vector3 PotionBullet::EffectPoint(const Figure& target) const {
  (void)target;
  return transform()->position();
}

void BulletAdvancedHealingPotion::Heal(Figure& target) {
  // The maximum goes up before the heal, so the heal meets the raised maximum.
  combat::AddMhp(target, SkillData.arg4);
  target.Healing(SkillData.arg3);
}

// The thrower passes no numbers for this potion, so the amount comes from the SkillPower it set
// after the launch.
void BulletHealingPotion::Heal(Figure& target) { target.Healing(SkillPower); }

void BulletAlchemyPotion::Heal(Figure& target) {
  target.Healing(50.f);
  strike::Give(target, strike::kAttributeValueEffect, 1.f, 10.f, 6.f);
  strike::Give(target, kPercentEffect, 4.f, 30.f, 6.f);
  // The text spells out the 10 and 30 given above; change them together.
  if (IFlyStrings* texts = combat::FlyStrings(target))
    texts->DamageString("攻击+10 攻速+30%", 1.f, DAMAGE_TYPE::NORMAL, target.Position() + Vector3{0.f, 3.f, 0.f});
}
