/*
 * Stateless helpers that turn the needs of hits, buffs and skills into calls on a unit, its parts
 * and its battle. Where a battle, buff container, move control or HP bar is missing, they do
 * nothing or answer null, zero, an empty list or a default. Target choice works on lists of Refs:
 * TeamCopy gathers a side, UpToPicks or IntPicks bounds a count, and RandomPicks draws that many
 * or ByDistance orders the list.
 */
#include "units/CombatSupport.h"

#include <algorithm>
#include <cmath>

#include "core/GameRoot.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/FigureParts.h"

namespace combat {

IFlyStrings* FlyStrings(const Figure& unit) { return unit.Battle() ? unit.Battle()->FlyStringPool() : nullptr; }

void FloatText(const Figure& unit, const std::string& text, float height, float size, GameColor color) {
  if (IFlyStrings* texts = FlyStrings(unit)) texts->CreateItem(text, size, color, unit.Position() + engine::Vector3{0.f, height, 0.f});
}

void FloatDamage(const Figure& unit, const std::string& text, DAMAGE_TYPE type) {
  if (IFlyStrings* texts = FlyStrings(unit)) texts->DamageString(text, 1.f, type, unit.Position());
}

bool StrictChance(const Figure& unit, float chance) {
  // With chance 30 and luck 0, rolls 0 to 29 pass, which is 30 in 100. A sum of 0 never passes and
  // a sum of 100 always does.
  return chance + static_cast<float>(unit.Luck()) > static_cast<float>(engine::Random::Range(0, 100));
}

std::vector<engine::Ref<Figure>> NearUnits(Figure& unit, int range, TEAM team) {
  std::vector<engine::Ref<Figure>> out;
  if (!unit.m_MoveContrl) return out;
  const auto near = unit.m_MoveContrl->GetNearFigure(range, team, false);
  if (!near) return out;
  for (Figure* f : *near)
    if (f && f != &unit && !f->Dead) out.emplace_back(f);
  return out;
}

// The Ref is tested first, since a destroyed unit has no Dead flag left to read.
bool Alive(const engine::Ref<Figure>& unit) { return unit && !unit->Dead; }

void GiveEffect(Figure& unit, const SkillData& effect) {
  if (unit.m_BuffManager) unit.m_BuffManager->AddBuff(effect);
}

// The added value changes before AttributeUpdate, which would otherwise recompute from the old
// one. The two helpers below keep the same order.
void AddAtk(Figure& unit, float amount) {
  unit.PlayerAttribute.attributeAddValue.ATK += amount;
  unit.AttributeUpdate(ATTRIBUTE::ATK);
}

void AddAspeedP(Figure& unit, float amount) {
  // The amount goes into ASPEED_P, but the attribute to recompute is ASPEED.
  unit.PlayerAttribute.attributeAddValue.ASPEED_P += amount;
  unit.AttributeUpdate(ATTRIBUTE::ASPEED);
}

void AddMhp(Figure& unit, float amount) {
  unit.PlayerAttribute.attributeAddValue.MHP += amount;
  unit.AttributeUpdate(ATTRIBUTE::MHP);
}

std::vector<engine::Ref<Figure>> TeamCopy(const BattleContext* battle, TEAM team) {
  std::vector<engine::Ref<Figure>> out;
  if (!battle) return out;
  const std::vector<Figure*> list = battle->TeamList(team);
  out.reserve(list.size());
  for (Figure* f : list)
    if (f) out.emplace_back(f);
  return out;
}

// A fraction counts as one more pick: 2.3 of 5 gives 3, and 7 of 5 gives 5. The negated test also
// sends NaN to 0.
int UpToPicks(float n, int size) {
  if (!(n > 0.f) || size <= 0) return 0;
  return static_cast<int>(std::ceil(engine::Mathf::Min(n, static_cast<float>(size))));
}

// A fraction is dropped: 2.9 of 5 gives 2, and 0.9 gives 0. The size is compared while still in
// float, so a huge n never reaches the cast to int.
int IntPicks(float n, int size) {
  if (!(n >= 1.f) || size <= 0) return 0;
  const float whole = std::trunc(n);
  return whole >= static_cast<float>(size) ? size : static_cast<int>(whole);
}

std::vector<engine::Ref<Figure>> RandomPicks(std::vector<engine::Ref<Figure>>& copy, int picks) {
  std::vector<engine::Ref<Figure>> out;
  for (int i = 0; i < picks && !copy.empty(); ++i) {
    // Range leaves out its upper bound, so the index stays within the copy.
    const int index = engine::Random::Range(0, static_cast<int>(copy.size()));
    out.push_back(copy[static_cast<std::size_t>(index)]);
    // Erasing the pick keeps it from being drawn twice and leaves the caller's copy holding just
    // the units not picked.
    copy.erase(copy.begin() + index);
  }
  return out;
}

// Each distance is measured once, on entry to the queue. Refs whose unit was destroyed are left
// out, so the result can be shorter than the input, which itself is not changed.
std::vector<engine::Ref<Figure>> ByDistance(const std::vector<engine::Ref<Figure>>& copy, engine::Vector3 from,
                                            PriorityQueueMode mode) {
  PriorityQueue<engine::Ref<Figure>> queue(mode);
  for (const engine::Ref<Figure>& f : copy)
    if (f) queue.Push(f, engine::Vector3::Distance(f->Position(), from));
  std::vector<engine::Ref<Figure>> out;
  while (queue.Count() > 0) out.push_back(queue.Out());
  return out;
}

// With A and B at range 1 and A, B and C at range 2, the answer is C. Unlike NearUnits, it makes
// no check of its own for dead units or for the unit itself.
std::vector<engine::Ref<Figure>> OuterRing(Figure& unit, TEAM team) {
  std::vector<engine::Ref<Figure>> out;
  if (!unit.m_MoveContrl) return out;
  const auto inner = unit.m_MoveContrl->GetNearFigure(1, team, false);
  const auto outer = unit.m_MoveContrl->GetNearFigure(2, team, false);
  // A missing set holds nobody, so the other set then passes whole.
  auto has = [](const std::optional<std::vector<Figure*>>& set, Figure* f) {
    return set && std::find(set->begin(), set->end(), f) != set->end();
  };
  if (outer)
    for (Figure* f : *outer)
      if (f && !has(inner, f)) out.emplace_back(f);
  // Adds nobody when the range 2 set already contains the range 1 set.
  if (inner)
    for (Figure* f : *inner)
      if (f && !has(outer, f)) out.emplace_back(f);
  return out;
}

// The owner is used by Strike and Spell alone; for OverTime and Stun it is ignored, so passing one
// does not credit it with the damage.
HurtData MakeHit(HitFamily family, float power, DAMAGE_TYPE type, Figure* owner, Figure& victim) {
  HurtData hurt;
  hurt.m_AttackPower = power;
  hurt.m_DamageType = type;
  hurt.m_Victim = &victim;
  switch (family) {
    case HitFamily::Strike:
      hurt.DamageKind = DAMAGE_KIND::SKILL;
      hurt.m_Murderer = owner;
      break;
    case HitFamily::Spell:
      hurt.DamageKind = DAMAGE_KIND::MAGIC;
      hurt.m_Murderer = owner;
      break;
    case HitFamily::OverTime:
      hurt.DamageKind = DAMAGE_KIND::STATE;
      hurt.CanNotDodge = true;
      break;
    case HitFamily::Stun:
      hurt.DamageKind = DAMAGE_KIND::NORMAL;
      hurt.CanNotDodge = true;
      break;
  }
  return hurt;
}

engine::Vector3 BulletOffset(const Figure& unit) {
  return unit.Battle() ? unit.Battle()->BulletOffset() : engine::Vector3{0.f, 0.5f, 0.f};
}

// A DMG_ADD of 20 gives 1.2 and -100 gives 0; nothing is clamped, so lower values turn the factor
// negative.
float DamageFactor(const Figure& owner) { return 1.f + owner.PlayerAttribute.attributeCurrent.DMG_ADD / 100.f; }

float TeamSlot(const BattleContext* battle, TEAM team, int slot) { return battle ? battle->TeamSlot(team, slot) : 0.f; }

TEAM OtherTeam(TEAM team) { return team == TEAM::FRIEND ? TEAM::ENEMY : TEAM::FRIEND; }

void EffectAt(BattleContext* battle, const std::string& templ, engine::Vector3 at) {
  if (!templ.empty() && battle) battle->CreateEffect(templ, at);
}

void NamedEffectAt(BattleContext* battle, const std::string& name, engine::Vector3 at) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  // An entry that exists but is empty is stopped inside EffectAt.
  if (const std::string* templ = root->EffectBase.Get(name)) EffectAt(battle, *templ, at);
}

void Sound(BattleContext* battle, const std::string& clip) {
  if (!clip.empty() && battle) battle->PlaySound(clip);
}

// Colours are read from the game root at the time of the call, so a bar has to be painted again
// after its unit's m_Team changes.
void PaintSide(Figure& unit) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root || !unit.Hpbar) return;
  if (unit.m_Team == TEAM::FRIEND)
    unit.Hpbar->SetColors(root->FriendHpBarFrontColor, root->FriendHpBarBackColor, root->FriendShieldBarColor);
  else
    unit.Hpbar->SetColors(root->EnemyHpBarFrontColor, root->EnemyHpBarBackColor, root->EnemyShieldBarColor);
}

}  // namespace combat
