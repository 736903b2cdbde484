#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"

// Buff and skill records of the content libraries. Templates and sprites are asset names.

// One buff behaviour; m_Buffprefab names the buff template that acts.
struct BuffConfig {
  std::string Name = "名称";
  bool ShowSkillBar = true;  // may take the progress bar under its unit's HP bar
  bool IsAbnormalState = false;
  bool IsControl = false;  // subject to control resistance
  int m_MaxPower = -1;     // -1: no limit
  BUFF_COMPOSITION_TYPE m_canComposition = BUFF_COMPOSITION_TYPE::NONE;
  BUFF_EXECUTE_TYPE ExecuteType = BUFF_EXECUTE_TYPE::NONE;
  std::string m_Buffprefab;

  template <class V>
  void Visit(V& v) {
    v("Name", Name);
    v("ShowSkillBar", ShowSkillBar);
    v("IsAbnormalState", IsAbnormalState);
    v("IsControl", IsControl);
    v("m_MaxPower", m_MaxPower);
    v("m_canComposition", m_canComposition);
    v("ExecuteType", ExecuteType);
    v("m_Buffprefab", m_Buffprefab);
  }
};

// A passive effect; its library key is the effect id.
struct PassiveSkillConfig {
  std::string Icon;
  std::string Name = "名称";
  std::string Introduction = "简介";
  SKILL_TYPE type = SKILL_TYPE::SUSTAIN;
  int BuffID = 0;  // the buff that carries the effect when it needs timing
  bool HadSkillLaunch = false;
  std::string ActivePrefab;  // skill-launch template
  WARCRY_RANGE_TYPE WarcryRangeType = WARCRY_RANGE_TYPE::RANGE;
  int WarcryRange = 0;  // tiles
  std::vector<TRAMMELS> WarcryTag;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("Name", Name);
    v("Introduction", Introduction);
    v("type", type);
    v("BuffID", BuffID);
    v("HadSkillLaunch", HadSkillLaunch);
    v("ActivePrefab", ActivePrefab);
    v("WarcryRangeType", WarcryRangeType);
    v("WarcryRange", WarcryRange);
    v("WarcryTag", WarcryTag);
  }
};

// A hero's active skill.
struct ActiveSkillConfig {
  std::string Icon;
  std::string Name = "名称";
  std::string Introduction = "简介";
  ACTIVE_TYPE ActiveType = ACTIVE_TYPE::CLICK;
  bool HadSkillLaunch = false;
  std::string ActivePrefab;  // the template that performs the skill
  int Cooling = 0;           // seconds
  TEAM TargetTeam = TEAM::NOONE;
  ACTIVE_TARGET_TYPE TargetType = ACTIVE_TARGET_TYPE::UNIT;
  int skillRange = 0;  // tiles shown while aiming

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("Name", Name);
    v("Introduction", Introduction);
    v("ActiveType", ActiveType);
    v("HadSkillLaunch", HadSkillLaunch);
    v("ActivePrefab", ActivePrefab);
    v("Cooling", Cooling);
    v("TargetTeam", TargetTeam);
    v("TargetType", TargetType);
    v("skillRange", skillRange);
  }
};

// A unit's active skill at run time. SkillConfig is a copy of the library record, so the skill
// never points into a library that may be reloaded.
struct ActiveSkillData {
  ActiveSkillConfig SkillConfig;
  int ID = 0;
  float Power = 0.f;
  int MaxTime = 0;
  bool CanCooling = false;
  float CoolingTime = 0.f;
  float Timer = 0.f;  // seconds of cool-down left; 0 is ready

  template <class V>
  void Visit(V& v) {
    v("SkillConfig", SkillConfig);
    v("ID", ID);
    v("Power", Power);
    v("MaxTime", MaxTime);
    v("CanCooling", CanCooling);
    v("CoolingTime", CoolingTime);
    v("Timer", Timer);
  }
};
