/*
 * Applies relic effects by relic id. Phase 1 adds bonds to units and phase 2 gives attributes and
 * buffs, often to holders of one bond, so phase 1 has to run first for the added bonds to count.
 * SacredGetActive works differently: it stores amounts in a team's buff table under the slots
 * named below, and the gold and settlement actions read their slots from PlayerBuff.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BonusCatalogue.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "units/Figure.h"
#include "units/FigureParts.h"

// What each relic does: once when gained, in the two relic phases of every bonus pass, on every
// gold gain and at the settlement.

using catalogue::Arg;
using catalogue::W;

namespace {

// Keys into a team's buff table, not relic ids: relic 1, for example, adds to slot 4.
// SacredGetActive writes all of them but kCardPicksAtEnd, which is just read here.
constexpr int kWarcryRepeats = 1, kPriceCut = 2, kDeathRepeats = 3, kGoldPerGain = 4, kGoldPerPromotion = 5,
              kCardPicksAtEnd = 6, kPoisonBonus = 13, kStunDamage = 14;

// A save or a room can ask for any count; no run holds more copies than this.
constexpr int kMaxCopies = 99;

// Relic 15: each connected group of two or more 罪犯 units gains w(a0) attack speed per other member.
void CriminalGroups(const std::vector<Figure*>& units, const SacredData& relic) {
  // Units whose group has been handled. Without it a group would be paid once for each of its
  // members.
  std::vector<Figure*> grouped;
  auto isGrouped = [&](Figure* f) { return std::find(grouped.begin(), grouped.end(), f) != grouped.end(); };
  for (Figure* f : units) {
    if (!catalogue::HasBond(*f, TRAMMELS::罪犯) || isGrouped(f)) continue;
    std::vector<Figure*> group;
    if (IUnitMover* mover = f->m_MoveContrl.get()) group = mover->getConnectedSameTrammelFigures(TRAMMELS::罪犯);
    // Makes sure the unit itself is counted. A unit without a mover ends up as a group of one and
    // gains nothing.
    if (std::find(group.begin(), group.end(), f) == group.end()) group.push_back(f);
    for (Figure* member : group)
      if (!isGrouped(member)) grouped.push_back(member);
    const int n = static_cast<int>(group.size());
    if (n < 2) continue;
    // With w(a0) at 5, each unit in a group of three gains 5 * (3 - 1) = 10.
    for (Figure* member : group)
      member->PlayerAttribute.attributeAddValue.ASPEED_P += static_cast<float>(W(Arg(relic, 0)) * (n - 1));
  }
}

// No ally within one tile; a unit off the tiles (no set) stands alone too.
bool StandsAlone(Figure& f) {
  IUnitMover* mover = f.m_MoveContrl.get();
  if (!mover) return true;
  const std::optional<std::vector<Figure*>> near = mover->GetNearFigure(1, f.m_Team, false);
  return !near || near->empty();
}

// Applies one relic to one team's units. The helpers differ in whom they reach: all takes every
// unit, bonded takes the holders of one bond, and slot gives every unit a sustained buff whose
// last argument is 0.
void Phase2(BattleManager&, const std::vector<Figure*>& units, TEAM team, const SacredData& relic) {
  const float a0 = Arg(relic, 0), a1 = Arg(relic, 1), a2 = Arg(relic, 2);
  auto all = [&](auto&& apply) {
    for (Figure* f : units) apply(*f, f->PlayerAttribute.attributeAddValue);
  };
  auto bonded = [&](TRAMMELS bond, auto&& apply) {
    for (Figure* f : units)
      if (catalogue::HasBond(*f, bond)) apply(*f, f->PlayerAttribute.attributeAddValue);
  };
  auto slot = [&](int id, int x, int y) { all([&](Figure& f, AttributeAddValue&) { f.AddBuffSustain(id, x, y, 0); }); };
  switch (relic.ID) {
    case 2: all([&](Figure&, AttributeAddValue& add) { add.MHP_P += a0; }); break;
    case 3: all([&](Figure&, AttributeAddValue& add) { add.DMG_ADD += a0; }); break;
    case 4:
      for (Figure* f : catalogue::FrontRow(units, team)) f->PlayerAttribute.attributeAddValue.MHP += a0;
      break;
    case 5:
      for (Figure* f : units)
        if (StandsAlone(*f)) f->PlayerAttribute.attributeAddValue.DMG_ADD += a0;
      break;
    case 6: bonded(TRAMMELS::士兵, [&](Figure&, AttributeAddValue& add) { add.ASPEED_P += a0; }); break;
    case 7: bonded(TRAMMELS::恶魔, [&](Figure&, AttributeAddValue& add) { add.MHP += a0; }); break;
    case 8: bonded(TRAMMELS::射手, [&](Figure&, AttributeAddValue& add) { add.CRT += a0; }); break;
    case 9:
      bonded(TRAMMELS::射手, [&](Figure& f, AttributeAddValue&) {
        ::PlayerAttribute& attr = f.PlayerAttribute;
        // The index moves on after each use, so this chance gets a key of its own beside the
        // earlier entries: with the index at 3 it is stored under 3 and the next one goes under 4.
        attr.StunProbabilityList.insert_or_assign(attr.StunProbabilityIndex++, a0);
        f.AddBuffSustain(57, W(a0), W(a1), 0);
      });
      break;
    case 10: bonded(TRAMMELS::魔法师, [&](Figure&, AttributeAddValue& add) { add.MATK += a0; }); break;
    case 11: bonded(TRAMMELS::魔法师, [&](Figure&, AttributeAddValue& add) { add.MCOOL_P += a0; }); break;
    case 12:
      bonded(TRAMMELS::机械, [&](Figure& f, AttributeAddValue&) { f.NoLimitAttributeListAdd(ATTRIBUTE::M_REDUCE_INJURY, a0); });
      break;
    case 13: bonded(TRAMMELS::平民, [&](Figure&, AttributeAddValue& add) { add.MHP += a0; }); break;
    case 14: bonded(TRAMMELS::平民, [&](Figure& f, AttributeAddValue&) { catalogue::AddBuff(f, 154, -1.f, a0, 0.f); }); break;
    case 15: CriminalGroups(units, relic); break;
    case 17: bonded(TRAMMELS::野兽, [&](Figure&, AttributeAddValue& add) { add.MHP += a0; }); break;
    case 18:
      bonded(TRAMMELS::野兽, [&](Figure&, AttributeAddValue& add) {
        add.ATK += a0;
        add.ASPEED_P += a1;
      });
      break;
    // Buff ids are spelled out because they are no fixed distance from the relic id: 41 above it
    // for relics 19 to 25, 70 for 26 to 31 and 71 for 32.
    case 19: slot(60, W(a0), 0); break;
    case 20: slot(61, W(a0), 0); break;
    case 21: slot(62, W(a0), 0); break;
    case 22: slot(63, W(a0), 0); break;
    // This relic acts twice: here with a buff, and in SacredGetActive with a team slot when it is
    // gained.
    case 23: slot(64, W(a0), 0); break;
    case 24: all([&](Figure& f, AttributeAddValue&) { catalogue::SetSlot(f, 65, W(a0), W(a1)); }); break;
    case 25: slot(66, W(a0), 0); break;
    case 26: slot(96, W(a0), 0); break;
    case 27: slot(97, W(a0), W(a1)); break;
    case 28: slot(98, W(a0), 0); break;
    case 29: slot(99, W(a0), 0); break;
    case 30: slot(100, W(a0), W(a1)); break;
    case 31: slot(101, W(a0), 0); break;
    case 32: slot(103, W(a0), 0); break;
    case 34:
      all([&](Figure& f, AttributeAddValue&) {
        catalogue::AddBuff(f, 104, static_cast<float>(W(a0)), static_cast<float>(W(a1)), static_cast<float>(W(a2)));
      });
      break;
    case 37: bonded(TRAMMELS::魔法师, [&](Figure& f, AttributeAddValue&) { catalogue::SetSlot(f, 169, W(a0), W(a1)); }); break;
    case 38: slot(181, W(a0), 0); break;
    default: break;  // acquisition, gold and phase-1 relics act elsewhere
  }
}

}  // namespace

void BonusCatalogue::SacredReadyBattlePart_1Action(BattleManager& manager, TEAM team) {
  const auto& list = team == TEAM::FRIEND ? manager.PlayerSacredBattleReadyPart_1 : manager.EnemySacredBattleReadyPart_1;
  const std::vector<Figure*> units = catalogue::Units(manager, team);
  static constexpr TRAMMELS kExtraBonds[] = {TRAMMELS::士兵, TRAMMELS::射手, TRAMMELS::魔法师, TRAMMELS::平民,
                                             TRAMMELS::野兽, TRAMMELS::龙,   TRAMMELS::机械,   TRAMMELS::学者};
  for (const SacredData& relic : list) {
    if (relic.ID != 16) continue;
    // The units keep 罪犯 and gain the eight others, so with relic 16 such a unit also gets relic
    // 6's attack speed for 士兵. The bonds are appended as a block, so one already held is then
    // listed twice.
    for (Figure* f : units)
      if (catalogue::HasBond(*f, TRAMMELS::罪犯)) f->Trammels.insert(f->Trammels.end(), std::begin(kExtraBonds), std::end(kExtraBonds));
  }
}

void BonusCatalogue::SacredReadyBattlePart_2Action(BattleManager& manager, TEAM team) {
  const auto& list = team == TEAM::FRIEND ? manager.PlayerSacredBattleReadyPart_2 : manager.EnemySacredBattleReadyPart_2;
  const std::vector<Figure*> units = catalogue::Units(manager, team);
  // Each list entry is applied in full, so a relic listed twice adds its plain attribute bonuses
  // twice.
  for (const SacredData& relic : list) Phase2(manager, units, team, relic);
}

void BattleManager::SacredGetActive(TEAM team, float id, float count) {
  GameRoot* root = GameRoot::Instance.get();
  const int whole = W(id);
  // A missing GameRoot and an unknown id both take the logged exit below.
  const SacredConfig* config = root ? root->SacredLibConfig.Get(whole) : nullptr;
  if (!config) {
    GameLog("遗物 " + std::to_string(whole) + " 未知，获得时无效果");
    return;
  }
  // Written as a negation so that NaN is turned away along with zero and negative counts; the loop
  // below would otherwise run once for them.
  if (!(count > 0.f)) return;
  const float a0 = Arg(config->SacredData, 0);
  std::vector<BuffData>& table = catalogue::TeamTable(*this, team);
  int applied = 0;
  // Runs once per copy, and a fraction counts as one more: a count of 2.5 gives three passes. The
  // cap ends the loop at 99 however large the count is.
  do {
    switch (whole) {
      case 0: catalogue::AddTeamArg(table, kGoldPerPromotion, a0); break;
      case 1: catalogue::AddTeamArg(table, kGoldPerGain, a0); break;
      // Set cases store a0 however many copies come, while Add cases grow with each one: an a0 of
      // 2 gained three times adds 6.
      case 23: catalogue::SetTeamArg(table, kDeathRepeats, a0); break;
      case 33: catalogue::SetTeamArg(table, kWarcryRepeats, a0); break;
      case 35: catalogue::AddTeamArg(table, kPoisonBonus, a0); break;
      case 36: catalogue::AddTeamArg(table, kStunDamage, a0); break;
      case 39:
        // The price cut is recorded for the player's side alone; for the other team the passes
        // change nothing.
        if (team == TEAM::FRIEND) catalogue::AddTeamArg(table, kPriceCut, a0);
        break;
      // The id is the same on every pass, so a relic with no effect on gain can leave at the
      // first.
      default: return;
    }
    ++applied;
  } while (static_cast<float>(applied) < count && applied < kMaxCopies);
}

// The bonus is flat per gain, not per coin: with 3 in the slot, a gain of 10 becomes 13 and a gain
// of 1 becomes 4.
int BattleManager::SacredGetGlodAction(int gold) { return gold + W(catalogue::TeamArg(PlayerBuff, kGoldPerGain)); }

// Adds to the number already there, so picks granted from elsewhere are kept.
void BattleManager::SacredBattleEndAction() { BattleEndGetFigureNum += W(catalogue::TeamArg(PlayerBuff, kCardPicksAtEnd)); }
