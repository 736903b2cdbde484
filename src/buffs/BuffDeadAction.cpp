/*
 * Runs a unit's death action, picked by the effect id in SkillData. BuffEffect first gathers a
 * Context with the owner, its battle, its place, its footprint and, for some ids, a copy of one
 * side. It then calls Repeat once plus once for each extra repeat the team has, until Repeat
 * returns false. Repeat switches on the id and leaves the work to helpers that strike random foes,
 * blast neighbours, leave a unit or lay ground hazards. The Context is shared by the repeats, so
 * what one of them takes out of a list is missing for the next.
 */
#include "buffs/BuffDeadAction.h"

#include "buffs/StrikeSupport.h"

#include <algorithm>
#include <string>

#include "buffs/TileHazards.h"
#include "core/EffectGivers.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Format.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/FigureParts.h"

namespace {

constexpr int kRepeatsTeamSlot = 3;
constexpr int kLeaveUnitLuckSlot = 66;
constexpr int kChainEffect = 168;
constexpr int kLeftUnits[] = {34, 35};
constexpr float kEffectHeight = 1.f;

using Units = std::vector<engine::Ref<Figure>>;

// The actions that walk a side as it stood at the death.
bool WalksFriends(int id) { return id == 89; }
// An id whose case in Repeat reads c.foes must be listed here. Otherwise the list stays empty, and
// the actions that test it stop at once.
bool WalksFoes(int id) { return id == 3 || id == 30 || id == 35 || id == 163 || id == 166; }

// The blasts of the neighbourhood actions: undodgeable, no attacker.
HurtData BlastHit(float power, Figure& victim) {
  // The null attacker means that no unit is credited with the blast.
  HurtData hurt = combat::MakeHit(combat::HitFamily::Strike, power, DAMAGE_TYPE::NORMAL, nullptr, victim);
  hurt.CanNotDodge = true;
  return hurt;
}

}  // namespace

// What one death shares among its repeats. The units are held as Refs, because a hit can remove
// any of them while a list is being walked.
struct Buff_DeadAction::Context {
  engine::Ref<Figure> owner;
  BattleContext* battle = nullptr;
  engine::Vector3 at;  // where the owner stood
  Units friends, foes;
  std::vector<tilemap::TileEntity*> footprint;  // existing tiles only
};

void Buff_DeadAction::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  if (!EffectDic) return;
  auto it = EffectDic->find(SkillData.ID);
  if (it == EffectDic->end() || it->second.empty()) return;
  // Switches on the child that marks this id. An id without a table entry, or a name that finds no
  // child, leaves the buff unmarked.
  if (engine::Transform* mark = transform()->Find(it->second)) mark->gameObject()->SetActive(true);
}

void Buff_DeadAction::BuffEffect() {
  GameLog("触发亡语：" + std::to_string(SkillData.ID));
  Context c;
  c.owner = master;
  if (!c.owner) return;
  c.battle = c.owner->Battle();
  // The team slot holds extra repeats: 0 gives one run and 2 gives three. A slot of -1 gives none,
  // and the action ends before anything is gathered.
  const int repeats = engine::Mathf::TruncToInt(combat::TeamSlot(c.battle, c.owner->m_Team, kRepeatsTeamSlot)) + 1;
  if (repeats < 1) return;
  c.at = transform()->position();
  // The others ask the field afresh at each repeat.
  if (WalksFriends(SkillData.ID)) c.friends = combat::TeamCopy(c.battle, c.owner->m_Team);
  // Copied once before the first repeat, so units that join the side later are not struck.
  if (WalksFoes(SkillData.ID)) c.foes = combat::TeamCopy(c.battle, c.owner->GetEnemyTeam());
  // Rebuilt from the place and shape, since the owner has already freed its tiles by now. Null
  // tiles beyond the grid are dropped, so the list may be shorter than the shape or empty.
  if (const tilemap::MapEntity* map = c.owner->m_Map)
    for (tilemap::TileEntity* tile : map->FigureTiles(c.at, c.owner->Shape()))
      if (tile) c.footprint.push_back(tile);
  for (int i = 0; i < repeats; ++i)
    if (!Repeat(c)) return;
}

// True lets the next repeat run even if this one had nothing to do. False is kept for a lost owner
// or an exhausted list of foes, where further repeats would be pointless.
bool Buff_DeadAction::Repeat(Context& c) {
  const ::SkillData& d = SkillData;
  Figure* owner = c.owner.get();
  if (!owner) return false;
  const float atk = owner->PlayerAttribute.attributeCurrent.ATK;
  const TEAM own = owner->m_Team, other = owner->GetEnemyTeam();
  switch (d.ID) {
    case 3:
      combat::NamedEffectAt(c.battle, "生命自爆", c.at + engine::Vector3{0.f, kEffectHeight, 0.f});
      if (c.foes.empty()) return false;
      // The share is of the owner's current MHP attribute: 1000 with arg2 = 20 gives 200 to each
      // of up to arg1 foes.
      Explode(c, "生命自爆受击", engine::Mathf::TruncToInt(d.arg1),
              owner->PlayerAttribute.attributeCurrent.MHP * d.arg2 / 100.f, true);
      return true;
    case 30: {
      if (own != TEAM::FRIEND) return true;
      // The gold is paid before it is read below, so this payment already counts toward the power,
      // and each repeat pays again.
      if (c.battle) c.battle->GetGold(engine::Mathf::TruncToInt(d.arg1));
      combat::NamedEffectAt(c.battle, "秃鹫亡语自爆", c.at + engine::Vector3{0.f, kEffectHeight, 0.f});
      if (c.foes.empty()) return false;
      const float gold = static_cast<float>(c.battle ? c.battle->Gold() : 0);
      // The gold that counts is capped by arg4. With arg3 = 200, arg4 = 50 and 80 gold the power
      // is 200 x 50 / 100 = 100.
      Explode(c, "秃鹫亡语自爆受击", engine::Mathf::TruncToInt(d.arg2),
              d.arg3 * engine::Mathf::Min(d.arg4, gold) / 100.f, false);
      return true;
    }
    case 35:
      combat::NamedEffectAt(c.battle, "秃鹫亡语自爆", c.at + engine::Vector3{0.f, kEffectHeight, 0.f});
      if (c.foes.empty()) return false;
      Explode(c, "秃鹫亡语自爆受击", engine::Mathf::TruncToInt(d.arg1), atk * d.arg2 / 100.f, true);
      return true;
    case 42: Blast(c, other, d.arg1, false, false); return true;
    case 160: Blast(c, TEAM::ALL, d.arg1, false, false); return true;
    case 167: Blast(c, other, d.arg1, true, true); return true;
    // Strikes the owner's own side, which is how a chain started by 167 spreads among the units it
    // hit.
    case 168: Blast(c, own, d.arg1, true, true); return true;
    case 169: Blast(c, other, atk * d.arg1 / 100.f, false, false); return true;
    case 89: {
      const std::string text = "友方单位攻击加" + engine::Format::General(d.arg1) + "！";
      IFlyStrings* texts = combat::FlyStrings(*owner);
      for (const engine::Ref<Figure>& ally : c.friends) {
        if (!ally) continue;
        if (texts) texts->CreateItem(text, 1.f, combat::kWhite, c.at + engine::Vector3{0.f, 1.5f, 0.f});
        combat::AddAtk(*ally, d.arg1);
      }
      return true;
    }
    case 162: LeaveUnit(c); return true;
    case 163:
      combat::NamedEffectAt(c.battle, "佐恩随从亡语自爆", c.at + engine::Vector3{0.f, kEffectHeight, 0.f});
      for (const engine::Ref<Figure>& foe : c.foes)
        if (foe) combat::GiveEffect(*foe, ::SkillData{combat::kStunEffect, d.arg1, 0.f, 0.f, 0.f, 0.f});
      return true;
    case 166:
      combat::NamedEffectAt(c.battle, "佐恩随从亡语自爆", c.at + engine::Vector3{0.f, kEffectHeight, 0.f});
      for (const engine::Ref<Figure>& foe : c.foes) {
        if (!foe) continue;
        // A foe killed by an earlier repeat stays in the copy: the damage pipeline's dead guard
        // keeps it from dying twice.
        foe->Damage(BlastHit(d.arg1, *foe));
        if (foe) combat::NamedEffectAt(c.battle, "佐恩随从受击爆炸", foe->Position() + engine::Vector3{0.f, kEffectHeight, 0.f});
      }
      return true;
    case 170: LeaveHazards(c, "污泥", true); return true;
    case 172: LeaveHazards(c, "毒雾", false); return true;
    default: return true;
  }
}

void Buff_DeadAction::Explode(Context& c, const char* struck, int picks, float power, bool spell) {
  // Picks are limited to the foes left and never fall below zero. RandomPicks takes its picks out
  // of c.foes, so repeats strike different foes: of 5 foes with 3 picks, the first repeat strikes
  // 3, the second the other 2, and a third finds none and ends the action.
  const int n = std::min(picks, static_cast<int>(c.foes.size()));
  for (const engine::Ref<Figure>& foe : combat::RandomPicks(c.foes, std::max(n, 0))) {
    if (!foe) continue;
    const combat::HitFamily family = spell ? combat::HitFamily::Spell : combat::HitFamily::Strike;
    foe->Damage(combat::MakeHit(family, power, DAMAGE_TYPE::NORMAL, c.owner.get(), *foe));
    if (foe) combat::NamedEffectAt(c.battle, struck, foe->Position() + engine::Vector3{0.f, kEffectHeight, 0.f});
  }
}

void Buff_DeadAction::Blast(Context& c, TEAM team, float power, bool aliveOnly, bool chain) {
  combat::NamedEffectAt(c.battle, "佐恩随从亡语自爆", c.at + engine::Vector3{0.f, kEffectHeight, 0.f});
  Figure* owner = c.owner.get();
  if (!owner) return;
  // Asked again at each repeat; NearUnits leaves the dead out, as the chain asks.
  Units near;
  if (owner->m_MoveContrl)
    if (const auto set = owner->m_MoveContrl->GetNearFigure(1, team, false))
      for (Figure* f : *set)
        if (f && f != owner) near.emplace_back(f);
  // Walks Refs gathered beforehand, because a hit may kill a unit and change what stands around
  // the owner.
  for (const engine::Ref<Figure>& unit : near) {
    if (!unit || (aliveOnly && unit->Dead)) continue;
    unit->Damage(BlastHit(power, *unit));
    if (!unit) continue;
    // Passes on death action 168 with the power cut to a whole number, 12.7 becoming 12. When the
    // struck unit dies, its own side is blasted in turn. It is given after the hit, so a unit this
    // blast kills outright dies without having received it here.
    if (chain) combat::GiveEffect(*unit, ::SkillData{kChainEffect, static_cast<float>(engine::Mathf::TruncToInt(power)), 0.f, 0.f, 0.f, 0.f});
    if (unit) combat::NamedEffectAt(c.battle, "佐恩随从受击爆炸", unit->Position() + engine::Vector3{0.f, kEffectHeight, 0.f});
  }
}

void Buff_DeadAction::LeaveUnit(Context& c) {
  Figure* owner = c.owner.get();
  const int roll = engine::Random::Range(0, 100);
  // The luck entry is cut to a whole number before it is added: 30 with a luck of 10.9 makes 40.
  // Each repeat rolls afresh.
  const float chance = SkillData.arg1 + static_cast<float>(engine::Mathf::TruncToInt(owner->m_BuffList[kLeaveUnitLuckSlot].arg1));
  if (!(chance >= static_cast<float>(roll))) return;
  const int id = kLeftUnits[engine::Random::Range(0, 2)];
  // At the grid's edge or off the grid the footprint may hold no tile: then nothing is left.
  if (c.footprint.empty()) return;
  // A unit of another shape uses the first tile, while a big one picks at random among the tiles
  // it covered.
  tilemap::TileEntity* tile = c.footprint.front();
  if (owner->Shape() == SHAPE::BIG)
    tile = c.footprint[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(c.footprint.size())))];
  const GameRoot* root = GameRoot::Instance.get();
  const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
  if (!config || !c.battle) return;
  strike::RaiseUnit(c.battle, *config, owner->m_Team, tile->WorldPos);
}

void Buff_DeadAction::LeaveHazards(Context& c, const char* name, bool sludge) {
  Figure* owner = c.owner.get();
  const tilemap::MapEntity* map = owner ? owner->m_Map : nullptr;
  if (!map) return;
  if (!EffectObj) return;
  auto templ = EffectObj->find(name);
  if (templ == EffectObj->end() || templ->second.empty()) return;
  // The areas around neighbouring footprint tiles overlap. Collecting each tile once keeps a big
  // owner from laying several hazards on the same tile in one repeat.
  std::vector<tilemap::TileEntity*> tiles;
  for (const tilemap::TileEntity* foot : c.footprint)
    for (tilemap::TileEntity* t : map->AreaTiles(foot->Position(), 1.f))
      if (std::find(tiles.begin(), tiles.end(), t) == tiles.end()) tiles.push_back(t);
  for (tilemap::TileEntity* tile : tiles) {
    engine::GameObject* go = engine::Instantiate(templ->second, nullptr, tile->WorldPos);
    TileHazard* hazard = nullptr;
    if (go) hazard = sludge ? static_cast<TileHazard*>(go->GetComponent<Sludge>()) : go->GetComponent<PoisonouMist>();
    // The hazard gets the team, the numbers and the map rather than the owner, who is already
    // dead.
    if (hazard) hazard->Init(owner->m_Team, SkillData, map);
  }
}

void RegisterDeathActions() {
  using engine::ComponentRegistry;
  // The hazards are registered here too, because LeaveHazards looks for these components on the
  // objects it makes.
  ComponentRegistry::Register<Buff_DeadAction>("Buff_DeadAction");
  ComponentRegistry::Register<Sludge>("Sludge");
  ComponentRegistry::Register<PoisonouMist>("PoisonouMist");
  // The stun wave, the chain and, through the hazards, the sludge slow and the poison.
  EffectGivers::Class("Buff_DeadAction", {combat::kStunEffect, kChainEffect, 171, 114});
}
