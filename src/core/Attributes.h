#pragma once
#include "core/Enums.h"
#include "engine/data/OrderedMap.h"

// The sixteen attribute values shared by a unit's base and effective blocks. The two blocks stay
// distinct types so that one cannot be passed where the other is meant; copy between them through
// this common part.
struct AttributeValues {
  float MHP = 100.f;    // maximum HP
  float ATK = 15.f;     // attack power
  float CRT = 15.f;     // critical chance, percent
  float CRT_D = 150.f;  // critical damage, percent
  float ASPEED = 1.8f;  // attack speed
  int ARANGE = 1;       // attack range in tiles
  float DODGE = 0.f;
  float DMG_ADD = 0.f;
  float MATK = 0.f;     // spell damage increase
  float MCOOL = 0.f;    // spell cool-down reduction
  float MCOOL_P = 0.f;  // spell cool-down reduction, percent
  float MSHIELD = 0.f;
  float MSPEED = 5.f;  // movement speed
  float P_REDUCE_INJURY = 0.f;
  float M_REDUCE_INJURY = 0.f;
  float VAMPIRE = 0.f;  // life-steal rate

  template <class V>
  void Visit(V& v) {
    v("MHP", MHP);
    v("ATK", ATK);
    v("CRT", CRT);
    v("CRT_D", CRT_D);
    v("ASPEED", ASPEED);
    v("ARANGE", ARANGE);
    v("DODGE", DODGE);
    v("DMG_ADD", DMG_ADD);
    v("MATK", MATK);
    v("MCOOL", MCOOL);
    v("MCOOL_P", MCOOL_P);
    v("MSHIELD", MSHIELD);
    v("MSPEED", MSPEED);
    v("P_REDUCE_INJURY", P_REDUCE_INJURY);
    v("M_REDUCE_INJURY", M_REDUCE_INJURY);
    v("VAMPIRE", VAMPIRE);
  }

  bool operator==(const AttributeValues&) const = default;
};

// A unit's configured attributes.
struct AttributeBase : AttributeValues {};

// A unit's effective attributes after the latest recomputation.
struct AttributeCurrent : AttributeValues {};

// Amounts added on top of the base, all zero until a bonus adds to them.
struct AttributeAddValue {
  float MHP = 0.f;
  float ATK = 0.f;
  float CRT = 0.f;
  float CRT_D = 0.f;
  int ARANGE = 0;
  float DMG_ADD = 0.f;
  float MATK = 0.f;
  float MCOOL = 0.f;
  float MCOOL_P = 0.f;
  float MHP_P = 0.f;
  float ATK_P = 0.f;
  float ASPEED_P = 0.f;
  int ARANGE_P = 0;
  float MATK_P = 0.f;
  float MSHIELD = 0.f;
  float MSPEED = 0.f;
  float MSPEED_P = 0.f;
  float VAMPIRE = 0.f;

  template <class V>
  void Visit(V& v) {
    v("MHP", MHP);
    v("ATK", ATK);
    v("CRT", CRT);
    v("CRT_D", CRT_D);
    v("ARANGE", ARANGE);
    v("DMG_ADD", DMG_ADD);
    v("MATK", MATK);
    v("MCOOL", MCOOL);
    v("MCOOL_P", MCOOL_P);
    v("MHP_P", MHP_P);
    v("ATK_P", ATK_P);
    v("ASPEED_P", ASPEED_P);
    v("ARANGE_P", ARANGE_P);
    v("MATK_P", MATK_P);
    v("MSHIELD", MSHIELD);
    v("MSPEED", MSPEED);
    v("MSPEED_P", MSPEED_P);
    v("VAMPIRE", VAMPIRE);
  }

  bool operator==(const AttributeAddValue&) const = default;
};

// One unit's attribute state. Each index counter numbers the contributions added to the stacking
// list beside it, so that a source can later remove its own entry.
struct PlayerAttribute {
  ATTACK_TYPE AttackType = ATTACK_TYPE::MELEE;
  AttributeBase attributeBase;
  AttributeCurrent attributeCurrent;
  AttributeAddValue attributeAddValue;
  AttributeCurrent attributeBefore;  // the values before the latest recomputation
  int DodgeSourceIndex = 0;
  engine::OrderedMap<int, float> DodgeSourceList;
  int PReduceInjuryIndex = 0;
  engine::OrderedMap<int, float> PReduceInjuryList;
  int MReduceInjuryIndex = 0;
  engine::OrderedMap<int, float> MReduceInjuryList;
  float StunProbability = 0.f;
  int StunProbabilityIndex = 0;
  engine::OrderedMap<int, float> StunProbabilityList;

  template <class V>
  void Visit(V& v) {
    v("AttackType", AttackType);
    v("attributeBase", attributeBase);
    v("attributeCurrent", attributeCurrent);
    v("attributeAddValue", attributeAddValue);
    v("attributeBefore", attributeBefore);
    v("DodgeSourceIndex", DodgeSourceIndex);
    v("DodgeSourceList", DodgeSourceList);
    v("PReduceInjuryIndex", PReduceInjuryIndex);
    v("PReduceInjuryList", PReduceInjuryList);
    v("MReduceInjuryIndex", MReduceInjuryIndex);
    v("MReduceInjuryList", MReduceInjuryList);
    v("StunProbability", StunProbability);
    v("StunProbabilityIndex", StunProbabilityIndex);
    v("StunProbabilityList", StunProbabilityList);
  }
};
