/*
 * Turns a unit's skill ids into display entries by looking them up in the active and passive skill
 * libraries.
 */
#include "run/HeroSkillEntries.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"

std::vector<HeroSkillEntry> HeroSkillEntries(const FigureConfig& config) {
  std::vector<HeroSkillEntry> out;
  const GameRoot* root = GameRoot::Instance.get();
  for (const SkillData& s : config.ActiveSkill) {
    // Without a GameRoot every id counts as unknown, so the result is empty rather than an error.
    const ActiveSkillConfig* skill = root ? root->AcitveSkillLibConfig.Dic.Get(s.ID) : nullptr;
    if (!skill) {
      GameLog("主动技能 " + std::to_string(s.ID) + " 未知，跳过");
      continue;
    }
    // The level is the unit's own arg1 cut to a whole number; the name, text and icon come from
    // the library.
    out.push_back({skill->Name, skill->Introduction, skill->Icon, static_cast<int>(s.arg1), true});
  }
  for (const SkillData& s : config.PassiveSkill) {
    const PassiveSkillConfig* skill = root ? root->PassiveSkillLibConfig.Dic.Get(s.ID) : nullptr;
    if (!skill) {
      GameLog("被动技能 " + std::to_string(s.ID) + " 未知，跳过");
      continue;
    }
    out.push_back({skill->Name, skill->Introduction, skill->Icon, -1, false});
  }
  return out;
}
