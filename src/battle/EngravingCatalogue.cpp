/*
 * Carries out the tower engravings, picking the effect by a row's ID and taking its numbers from
 * the row's arguments. The ready pass strengthens the whole side, its back row or its units on the
 * edge; the start pass buffs front-row units, summons new ones or adds to the player's team table;
 * EngravingGetActive adds to that table when called for one engraving. Each handled ID has its
 * case in just one of the three switches, and the others skip it silently. The ready pass collects
 * the units once, whereas the start pass collects them anew for each row because a summon may have
 * added one.
 */
#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BonusCatalogue.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "tilemap/TileConditions.h"
#include "tilemap/TileEntity.h"
#include "units/Figure.h"

// What each tower engraving does, always to its own side: in every bonus pass, when the fight
// starts, or once when taken.

using catalogue::Arg;
using catalogue::W;

namespace {

constexpr int kPriceCut = 2, kFreeRefreshes = 7, kConsumableHpBonus = 8;
constexpr int kSummonedMarker = 164;

// One edge tile under the unit is enough, so a big unit counts even when the rest of its footprint
// lies further in. A unit with no occupied tiles is not on the edge.
bool OnEdge(const Figure& f) {
  for (const tilemap::TileEntity* tile : f.OccupiedTiles()) {
    // A tile without rules, or rules without an edge condition, is no edge.
    if (tile && tile->Rules && tile->Rules->IsBattlefieldEdge && tile->Rules->IsBattlefieldEdge->IsMet(*tile)) return true;
  }
  return false;
}

// Distinct bonds over the side's run-time bond lists; NULL counts as a value.
int DistinctBonds(const std::vector<Figure*>& units) {
  // Two units with bonds {A, B} and {B, C} give 3, since the shared B is counted once.
  std::vector<TRAMMELS> seen;
  for (const Figure* f : units)
    for (TRAMMELS b : f->Trammels)
      if (std::find(seen.begin(), seen.end(), b) == seen.end()) seen.push_back(b);
  return static_cast<int>(seen.size());
}

// The attribute rows only add to attributeAddValue and request no AttributeUpdate here. Since the
// values are added, two rows that raise the same attribute stack.
void ReadyRow(const std::vector<Figure*>& units, TEAM team, const SacredData& e) {
  const float a0 = Arg(e, 0), a1 = Arg(e, 1);
  switch (e.ID) {
    case 0:
      // Both arguments are cut to whole numbers before they go back to float, so a configured 2.7
      // reaches the buff as 2.
      for (Figure* f : units) catalogue::AddBuff(*f, 162, static_cast<float>(W(a0)), static_cast<float>(W(a1)), 0.f);
      break;
    case 3:
      for (Figure* f : units) f->AddBuffSustain(37, W(a0), 2, 5);
      break;
    case 6:
      // The bonus grows with the variety of bonds on the side: with a0 = 0.05 and 4 distinct
      // bonds, each unit gets 0.2 added to MHP_P. The count is taken over the whole side before
      // the loop, so every unit gets the same amount.
      if (const int d = DistinctBonds(units); d >= 1)
        for (Figure* f : units) f->PlayerAttribute.attributeAddValue.MHP_P += a0 * static_cast<float>(d);
      break;
    case 9:
      for (Figure* f : units) f->AddBuffSustain(165, W(a0), W(a1), 0);
      break;
    case 10:
      GameLog("最后排伤害增加");
      for (Figure* f : catalogue::BackRow(units, team)) f->PlayerAttribute.attributeAddValue.DMG_ADD += a0;
      break;
    case 12:
      for (Figure* f : units) {
        f->PlayerAttribute.attributeAddValue.ASPEED_P += a0;
        f->PlayerAttribute.attributeAddValue.MCOOL_P += a1;
      }
      break;
    case 15:
      for (Figure* f : units) f->AddBuffSustain(108, W(a0), 0, 0);
      break;
    case 16:
      for (Figure* f : units)
        if (OnEdge(*f)) f->PlayerAttribute.attributeAddValue.DMG_ADD += a0;
      break;
    default: break;  // battle-start and taken engravings act elsewhere
  }
}

// k random front-row units, each once, get the buff.
void FrontRowPick(const std::vector<Figure*>& units, TEAM team, const SacredData& e, int buffId) {
  if (units.empty()) return;
  std::vector<Figure*> candidates = catalogue::FrontRow(units, team);
  // Capped by the row's size: asking for 5 from a row of 3 picks all 3. A count of zero or less
  // picks nobody.
  const int k = std::min(W(Arg(e, 0)), static_cast<int>(candidates.size()));
  for (int i = 0; i < k; ++i) {
    // The upper bound is the size itself, so the pick relies on Range leaving it out; the size
    // shrinks with each erase and must be read again every time.
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    Figure* f = candidates[static_cast<std::size_t>(pick)];
    catalogue::AddBuff(*f, buffId, static_cast<float>(W(Arg(e, 1))), 0.f, 0.f);
    catalogue::ShowGain(*f);
    // Taking the unit out of the candidates keeps it from being picked twice.
    candidates.erase(candidates.begin() + pick);
  }
}

// Tries to put one random unit of a given bond on a random free tile of the side. Argument 1 is
// the bond and argument 2 is compared with the roll. Each failed step gives up without another
// try, so one row adds at most one unit.
void Summon(BattleManager& manager, TEAM team, const SacredData& e, std::vector<tilemap::TileEntity*>& freeTiles) {
  const int roll = engine::Random::Range(0, 100);
  if (Arg(e, 2) < static_cast<float>(roll)) return;
  // The caller's buffer is reused between rows. It must be refilled each time, because an earlier
  // summon may have taken a tile that was free before.
  freeTiles.clear();
  for (tilemap::TileEntity* t : team == TEAM::FRIEND ? manager.FriendTileList : manager.EnemyTileList)
    if (t && !t->CurrentFigure()) freeTiles.push_back(t);
  if (freeTiles.empty()) {
    GameLog("没有空格可召唤");
    return;
  }
  tilemap::TileEntity* tile = freeTiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(freeTiles.size())))];
  // Built on the first summon that gets this far and shared by later ones; the weights add up to
  // 100.
  static const engine::OrderedMap<RANK, int> kWeights = [] {
    engine::OrderedMap<RANK, int> w;
    w.insert_or_assign(RANK::NORMAL, 40);
    w.insert_or_assign(RANK::RARE, 30);
    w.insert_or_assign(RANK::EPIC, 20);
    w.insert_or_assign(RANK::LEGEND, 10);
    return w;
  }();
  // The rank is drawn before the pool is searched. If no unit of that rank has the bond, the
  // summon ends below and does not fall back to another rank.
  const RANK rank = static_cast<RANK>(BattleManager::GetRank(kWeights));
  const TRAMMELS bond = static_cast<TRAMMELS>(W(Arg(e, 1)));
  // These point into manager.figurePool, so the pool must not be changed while they are in use.
  std::vector<const FigureConfig*> candidates;
  for (const FigureConfig& c : manager.figurePool)
    if (c.Rank == rank && std::find(c.Trammels.begin(), c.Trammels.end(), bond) != c.Trammels.end())
      candidates.push_back(&c);
  if (candidates.empty()) {
    GameLog("没有可召唤的随从");
    return;
  }
  const FigureConfig& chosen = *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // A big unit needs its whole footprint free on its own side.
  if (chosen.Shape == SHAPE::BIG && !(manager.Map() && manager.Map()->canPutBigFigure(tile->WorldPos, team))) {
    GameLog("召唤的大型单位 " + chosen.Name + " 放不下");
    return;
  }
  Figure* f = manager.CreateFigure(team, tile->WorldPos, chosen);
  if (!f) return;
  // Marks the unit as summoned through a lasting buff with the value 1.
  f->AddBuffSustain(kSummonedMarker, 1, 0, 0);
  // A new unit had no values before: its gain effect plays without numbers against defaults.
  f->PlayerAttribute.attributeBefore = f->PlayerAttribute.attributeCurrent;
  catalogue::ShowGain(*f);
  GameLog("召唤 " + chosen.Name);
}

}  // namespace

void BonusCatalogue::EngravingBattleReadyPart_2Action(BattleManager& manager, TEAM team) {
  const auto& list =
      team == TEAM::FRIEND ? manager.PlayerEngravingBattleReadyPart_2 : manager.EnemyEngravingBattleReadyPart_2;
  // One list serves all rows, as no row of this pass creates a unit.
  const std::vector<Figure*> units = catalogue::Units(manager, team);
  for (const SacredData& e : list) ReadyRow(units, team, e);
}

void BonusCatalogue::EngravingBattleStartAction(BattleManager& manager, TEAM team) {
  const auto& list = team == TEAM::FRIEND ? manager.PlayerEngravingBattleStart : manager.EnemyEngravingBattleStart;
  GameLog(std::string("发动开始战斗印刻") + (team == TEAM::FRIEND ? "FRIEND" : "ENEMY"));
  std::vector<tilemap::TileEntity*> freeTiles;
  for (const SacredData& e : list) {
    // Summons join the side at once, so each row sees the side as it stands.
    const std::vector<Figure*> units = catalogue::Units(manager, team);
    switch (e.ID) {
      case 2:
        GameLog("触发印刻" + std::to_string(e.ID) + "高爆炸弹");
        FrontRowPick(units, team, e, 166);
        break;
      case 4:
        GameLog("触发印刻" + std::to_string(e.ID) + "前排护盾");
        // Goes to the entire front row, unlike the random picks of the neighbouring cases. An
        // empty side yields an empty row and the loop does nothing.
        for (Figure* f : catalogue::FrontRow(units, team)) catalogue::AddBuff(*f, 154, -1.f, Arg(e, 0), 0.f);
        break;
      // These three differ only in their arguments, which set the bond and the limit for the roll.
      case 5:
      case 11:
      case 17: Summon(manager, team, e, freeTiles); break;
      case 7:
        // Only the player's table receives this; for the enemy side the row has no effect.
        if (team == TEAM::FRIEND) catalogue::AddTeamArg(manager.PlayerBuff, kFreeRefreshes, Arg(e, 0));
        break;
      case 8: FrontRowPick(units, team, e, 167); break;
      case 14: FrontRowPick(units, team, e, 163); break;
      default: break;
    }
  }
}

// Adds to the player's table on every call, so calling it twice for one engraving would count its
// value twice. Engravings that work during the bonus passes fall through to the default.
void BattleManager::EngravingGetActive(const SacredData& engraving) {
  switch (engraving.ID) {
    case 1: catalogue::AddTeamArg(PlayerBuff, kPriceCut, static_cast<float>(W(Arg(engraving, 0)))); break;
    case 13: catalogue::AddTeamArg(PlayerBuff, kConsumableHpBonus, static_cast<float>(W(Arg(engraving, 0)))); break;
    default: break;
  }
}
