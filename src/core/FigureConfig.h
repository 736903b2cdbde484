#pragma once
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Enums.h"
#include "core/ValueRecords.h"

// One unit, hero, boss or box of the unit libraries. Asset references (skeleton, templates) are
// asset names.
struct FigureConfig {
  int ID = 0;  // equals the library key
  std::string Name = "名称";
  std::string m_introduction = "卡牌描述";
  bool IsHero = false;
  RANK Rank = RANK::NORMAL;
  SHAPE Shape = SHAPE::NORMAL;
  bool Immovable = false;
  std::string skeletonDataAsset;
  std::vector<evolutionData> evolution;
  float PowerValue = 0.f;  // combat-power estimate for the authors; set by AutoSetID
  ATTACK_TYPE AttackType = ATTACK_TYPE::MELEE;
  std::string AttackObj;     // projectile template
  std::string AttackEffect;  // attack effect template
  std::vector<TRAMMELS> Trammels;
  AttributeBase attributeBase;
  std::vector<SkillData> ActiveSkill;   // ID: active-skill id, arg1: the skill's level
  std::vector<SkillData> PassiveSkill;  // ID: effect id
  bool IsEnemy = false;                 // never enters the draw pools

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("Name", Name);
    v("m_introduction", m_introduction);
    v("IsHero", IsHero);
    v("Rank", Rank);
    v("Shape", Shape);
    v("Immovable", Immovable);
    v("skeletonDataAsset", skeletonDataAsset);
    v("evolution", evolution);
    v("PowerValue", PowerValue);
    v("AttackType", AttackType);
    v("AttackObj", AttackObj);
    v("AttackEffect", AttackEffect);
    v("Trammels", Trammels);
    v("attributeBase", attributeBase);
    v("ActiveSkill", ActiveSkill);
    v("PassiveSkill", PassiveSkill);
    v("IsEnemy", IsEnemy);
  }
};
