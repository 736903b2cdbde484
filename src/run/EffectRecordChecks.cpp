/*
 * Compares the game root's effect records with fixed tables of what the effects expect and
 * collects a message for each mismatch, leaving the records untouched. Relics and engravings share
 * CheckRow, each with its own table; consumables and warcries are tested directly in the main
 * function. The tables are written out here, so an effect that changes its phase or argument count
 * needs its row changed too.
 */
#include "run/EffectRecordChecks.h"

#include <map>
#include <set>

#include "core/GameRoot.h"

namespace {

struct Row {
  SACRED_EXECUTE_TYPE type;
  // A minimum: a record with more arguments passes.
  int args;
};

using T = SACRED_EXECUTE_TYPE;

// Relic id -> the phase it acts in and the arguments it reads.
const std::map<int, Row>& RelicRows() {
  static const std::map<int, Row> rows = [] {
    std::map<int, Row> r{{0, {T::PROMOTION, 1}}, {1, {T::GET_GOLD, 1}}, {16, {T::BATTLE_READY_1, 0}},
                         {33, {T::GET, 1}},       {35, {T::GET, 1}},     {36, {T::GET, 1}},
                         {39, {T::GET, 1}}};
    // Ids that share a phase and an argument count are filled in together. Assignment replaces an
    // earlier row, so an id belongs in one group only.
    for (int id : {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 25, 26, 28, 29, 31, 32, 38})
      r[id] = {T::BATTLE_READY_2, 1};
    for (int id : {9, 18, 24, 27, 30, 37}) r[id] = {T::BATTLE_READY_2, 2};
    r[34] = {T::BATTLE_READY_2, 3};
    return r;
  }();
  return rows;
}

// Engraving ids are separate from relic ids: 0 here reads two arguments, while relic 0 reads one.
const std::map<int, Row>& EngravingRows() {
  static const std::map<int, Row> rows{
      {0, {T::BATTLE_READY_2, 2}},  {1, {T::GET, 1}},           {2, {T::BATTLE_START, 2}},   {3, {T::BATTLE_READY_2, 1}},
      {4, {T::BATTLE_START, 1}},    {5, {T::BATTLE_START, 3}},  {6, {T::BATTLE_READY_2, 1}}, {7, {T::BATTLE_START, 1}},
      {8, {T::BATTLE_START, 2}},    {9, {T::BATTLE_READY_2, 2}}, {10, {T::BATTLE_READY_2, 1}}, {11, {T::BATTLE_START, 3}},
      {12, {T::BATTLE_READY_2, 2}}, {13, {T::GET, 1}},          {14, {T::BATTLE_START, 2}},  {15, {T::BATTLE_READY_2, 1}},
      {16, {T::BATTLE_READY_2, 1}}, {17, {T::BATTLE_START, 3}}};
  return rows;
}

// Warcry ids the warcry catalogue acts on.
const std::set<int> kWarcries{12, 13, 14, 15, 16, 17, 22, 24, 26, 27, 31, 34, 36, 72, 76, 77, 83, 91, 93, 125, 126, 132, 135};

// The message for an id out of range spells out 0-199, so it must change along with this size.
constexpr int kSlotTableSize = 200;

void CheckRow(const std::map<int, Row>& rows, const std::string& where, const SacredData& data, T type,
              std::vector<std::string>& out) {
  // The row is found by the effect id inside the data, while the message names the dictionary key;
  // the two may differ.
  const auto it = rows.find(data.ID);
  if (it == rows.end()) {
    out.push_back(where + ": effect " + std::to_string(data.ID) + " has no row, so it does nothing");
    return;
  }
  // Phase and argument count are tested independently, so one record can yield two lines. Relic 34
  // in the right phase with two arguments yields one, since its row asks for three.
  if (type != it->second.type)
    out.push_back(where + ": ExecuteType " + std::to_string(static_cast<int>(type)) + " is not the effect's phase " +
                  std::to_string(static_cast<int>(it->second.type)) + ", so it does nothing");
  if (static_cast<int>(data.arg.size()) < it->second.args)
    out.push_back(where + ": " + std::to_string(data.arg.size()) + " arguments, the effect reads " +
                  std::to_string(it->second.args));
}

}  // namespace

std::vector<std::string> EffectRecordProblems(const GameRoot& root) {
  std::vector<std::string> out;
  for (const auto& [key, s] : root.SacredLibConfig.dic)
    CheckRow(RelicRows(), "SacredLibConfig[" + std::to_string(key) + "]", s.SacredData, s.ExecuteType, out);
  for (const auto& [key, e] : root.EngravingLibConfig.dic)
    CheckRow(EngravingRows(), "EngravingLibConfig[" + std::to_string(key) + "]", e.SacredData, e.ExecuteType, out);
  for (const auto& [key, c] : root.ConsumablesLibConfig.dic) {
    for (std::size_t i = 0; i < c.EffectDataList.size(); ++i) {
      const SkillData& e = c.EffectDataList[i];
      const std::string where = "ConsumablesLibConfig[" + std::to_string(key) + "].EffectDataList[" + std::to_string(i) + "]";
      if (e.ID < 0 || e.ID >= kSlotTableSize)
        out.push_back(where + ": effect " + std::to_string(e.ID) + " is outside 0-199");
      if (e.ID == 183 && e.arg1 == 0.f) out.push_back(where + ": effect 183 with arg1 0 divides by zero");
    }
  }
  // Passives of other types are passed over, and a warcry is looked up by its dictionary key.
  for (const auto& [key, p] : root.PassiveSkillLibConfig.Dic)
    if (p.type == SKILL_TYPE::WARCRY && !kWarcries.contains(key))
      out.push_back("PassiveSkillLibConfig[" + std::to_string(key) + "]: warcry " + std::to_string(key) +
                    " has no warcry effect");
  return out;
}
