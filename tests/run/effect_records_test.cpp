/*
 * Plants effect records in the libraries of a fresh game root and checks the problems the
 * validator reports for them. Each case fills the root through its own function, and the reported
 * lines are joined into one text. A faulty record must produce a given fragment of that text,
 * while the sound set must leave it empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "run/EffectRecordChecks.h"

namespace {

// Builds a relic whose effect is chosen by id, with args as the numbers that effect reads. The
// caller chooses the library key separately.
SacredConfig Relic(int id, SACRED_EXECUTE_TYPE type, std::vector<float> args) {
  SacredConfig c;
  c.SacredData = {id, std::move(args)};
  c.ExecuteType = type;
  return c;
}

// Ends each problem with a newline, so a searched fragment cannot match across two neighbouring
// problems.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

// Each hostile record names what is wrong with it; a sound set of records reports nothing.
TEST(EffectRecords, TheValidatorNamesRowsThatWouldNotAct) {
  using T = SACRED_EXECUTE_TYPE;
  struct Case {
    const char* name;
    std::function<void(GameRoot&)> make;
    const char* problem;  // null: none
  };
  const std::vector<Case> cases = {
      {"sound",
       [](GameRoot& r) {
         r.SacredLibConfig.dic[1] = Relic(1, T::GET_GOLD, {1.f});
         r.SacredLibConfig.dic[16] = Relic(16, T::BATTLE_READY_1, {});
         r.SacredLibConfig.dic[34] = Relic(34, T::BATTLE_READY_2, {1.f, 2.f, 3.f});
         EngravingConfig e;
         e.SacredData = {5, {1.f, 6.f, 50.f}};
         e.ExecuteType = T::BATTLE_START;
         r.EngravingLibConfig.dic[5] = e;
         ConsumablesConfig c;
         // Effect 183 is sound here because its arg1 is 2; the same effect with 0 is reported
         // further down.
         c.EffectDataList = {SkillData{183, 2.f}, SkillData{68, 0.f, 100.f}};
         r.ConsumablesLibConfig.dic[0] = c;
         PassiveSkillConfig w;
         w.type = SKILL_TYPE::WARCRY;
         r.PassiveSkillLibConfig.Dic.insert_or_assign(135, w);
       },
       nullptr},
      {"missing id", [](GameRoot& r) { r.SacredLibConfig.dic[77] = Relic(77, T::BATTLE_READY_2, {1.f}); },
       "SacredLibConfig[77]: effect 77 has no row"},
      {"wrong type", [](GameRoot& r) { r.SacredLibConfig.dic[3] = Relic(3, T::BATTLE_READY_1, {1.f}); },
       "SacredLibConfig[3]: ExecuteType 5 is not the effect's phase 4"},
      {"short args", [](GameRoot& r) { r.SacredLibConfig.dic[24] = Relic(24, T::BATTLE_READY_2, {1.f}); },
       "SacredLibConfig[24]: 1 arguments, the effect reads 2"},
      {"engraving in the wrong phase",
       [](GameRoot& r) {
         EngravingConfig e;
         e.SacredData = {3, {1.f}};
         e.ExecuteType = T::BATTLE_START;
         r.EngravingLibConfig.dic[3] = e;
       },
       "EngravingLibConfig[3]: ExecuteType 7"},
      {"consumable id out of the table",
       [](GameRoot& r) {
         ConsumablesConfig c;
         // The first effect is valid and the second is not, so the message has to point at index 1
         // of the list and not just at the consumable.
         c.EffectDataList = {SkillData{68}, SkillData{250}};
         r.ConsumablesLibConfig.dic[4] = c;
       },
       "ConsumablesLibConfig[4].EffectDataList[1]: effect 250 is outside 0-199"},
      {"negative consumable id",
       [](GameRoot& r) {
         ConsumablesConfig c;
         c.EffectDataList = {SkillData{-1}};
         r.ConsumablesLibConfig.dic[4] = c;
       },
       "effect -1 is outside 0-199"},
      {"183 dividing by zero",
       [](GameRoot& r) {
         ConsumablesConfig c;
         c.EffectDataList = {SkillData{183, 0.f}};
         r.ConsumablesLibConfig.dic[5] = c;
       },
       "effect 183 with arg1 0"},
      {"missing warcry",
       [](GameRoot& r) {
         PassiveSkillConfig w;
         w.type = SKILL_TYPE::WARCRY;
         // The record carries no id of its own here; the library key 50 is what the validator
         // looks up and names.
         r.PassiveSkillLibConfig.Dic.insert_or_assign(50, w);
       },
       "PassiveSkillLibConfig[50]: warcry 50 has no warcry effect"},
  };
  for (const Case& c : cases) {
    // A new root for each case keeps one case's bad records out of the next one's report.
    GameRoot root;
    c.make(root);
    const std::string problems = Joined(EffectRecordProblems(root));
    // Searches for a fragment, so the validator may report further problems for the same record
    // without failing the case.
    if (c.problem) EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << "\n" << problems;
    else EXPECT_EQ(problems, "") << c.name;
  }
}
