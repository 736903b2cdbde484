/*
 * Gives the effect catalogues bounds-checked access to effect arguments, team tables and buff
 * slots, and picks units by side, row or bond. The functions keep no state: they work on the
 * manager, units and tables handed in. A read outside a table gives 0, while a write outside one
 * is logged and dropped, so a badly configured row cannot touch foreign memory.
 */
#include "battle/CatalogueSupport.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/math/Mathf.h"
#include "units/BuffManager.h"
#include "units/Figure.h"

namespace catalogue {

// A negative index also reads as 0. With two arguments in the record, Arg(data, 2) gives 0, so a
// caller cannot tell a missing argument from a configured 0.
float Arg(const SacredData& data, int i) {
  return i >= 0 && i < static_cast<int>(data.arg.size()) ? data.arg[static_cast<std::size_t>(i)] : 0.f;
}

// W(2.9f) is 2 and W(-2.9f) is -2; a fraction such as 0.5f becomes 0.
int W(float x) { return engine::Mathf::TruncToInt(x); }

std::vector<Figure*> Units(BattleManager& manager, TEAM team) {
  return BattleManager::Figures(team == TEAM::FRIEND ? manager.FriendList : manager.EnemyList);
}

namespace {

// The edge is copied from one of the units, so the exact comparison finds at least one of them.
// With x values 1, 3 and 3, largest gives the two units at 3, and otherwise the one at 1.
std::vector<Figure*> Row(const std::vector<Figure*>& units, bool largest) {
  std::vector<Figure*> row;
  if (units.empty()) return row;
  float edge = units.front()->Position().x;
  for (const Figure* f : units) edge = largest ? std::max(edge, f->Position().x) : std::min(edge, f->Position().x);
  for (Figure* f : units)
    if (f->Position().x == edge) row.push_back(f);
  return row;
}

bool Holds(const std::vector<TRAMMELS>& bonds, TRAMMELS bond) {
  return std::find(bonds.begin(), bonds.end(), bond) != bonds.end();
}

}  // namespace

std::vector<Figure*> FrontRow(const std::vector<Figure*>& units, TEAM team) { return Row(units, team == TEAM::FRIEND); }
std::vector<Figure*> BackRow(const std::vector<Figure*>& units, TEAM team) { return Row(units, team != TEAM::FRIEND); }

bool HasBond(const Figure& figure, TRAMMELS bond) { return Holds(figure.Trammels, bond); }
bool HasConfiguredBond(const Figure& figure, TRAMMELS bond) { return Holds(figure.FigureConfig.Trammels, bond); }

// An empty tag list matches no unit.
bool HasAConfiguredBond(const Figure& figure, const std::vector<TRAMMELS>& tags) {
  return std::any_of(tags.begin(), tags.end(), [&](TRAMMELS t) { return HasConfiguredBond(figure, t); });
}

std::vector<BuffData>& TeamTable(BattleManager& manager, TEAM team) {
  return team == TEAM::FRIEND ? manager.PlayerBuff : manager.EnemyBuff;
}

float TeamArg(const std::vector<BuffData>& table, int slot) {
  return slot >= 0 && slot < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(slot)].arg1 : 0.f;
}

void AddTeamArg(std::vector<BuffData>& table, int slot, float amount) {
  if (slot >= 0 && slot < static_cast<int>(table.size())) table[static_cast<std::size_t>(slot)].arg1 += amount;
  else GameLog("队伍效果表没有第 " + std::to_string(slot) + " 格");
}

void SetTeamArg(std::vector<BuffData>& table, int slot, float value) {
  if (slot >= 0 && slot < static_cast<int>(table.size())) table[static_cast<std::size_t>(slot)].arg1 = value;
  else GameLog("队伍效果表没有第 " + std::to_string(slot) + " 格");
}

void AddBuff(Figure& figure, int id, float arg1, float arg2, float arg3) {
  if (BuffManager* buffs = figure.m_BuffManager.get()) buffs->AddBuff(id, arg1, arg2, arg3);
  else GameLog(figure.FigureConfig.Name + " 没有效果容器，效果 " + std::to_string(id) + " 未加");
}

void SetSlot(Figure& figure, int id, float arg1, float arg2) {
  // Checked before the cast to size_t, which would turn a negative id into a huge index.
  if (id < 0 || id >= Figure::kBuffListSize) {
    GameLog("持续效果编号越界 " + std::to_string(id));
    return;
  }
  BuffData& slot = figure.m_BuffList[static_cast<std::size_t>(id)];
  slot.arg1 = arg1;
  slot.arg2 = arg2;
}

void ShowGain(Figure& figure) {
  // The mark is set first, so it is already in place when CreateGainEf runs.
  figure.ShowGainEffect = true;
  figure.CreateGainEf();
}

}  // namespace catalogue
