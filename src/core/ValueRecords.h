#pragma once
#include <vector>

#include "core/Enums.h"

// Small records that battle code copies by value.

// A skill or passive effect instance; each behaviour fixes what its arguments mean.
struct SkillData {
  int ID = 0;
  float arg1 = 0.f;
  float arg2 = 0.f;
  float arg3 = 0.f;
  float arg4 = 0.f;
  float arg5 = 0.f;

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("arg1", arg1);
    v("arg2", arg2);
    v("arg3", arg3);
    v("arg4", arg4);
    v("arg5", arg5);
  }
};

// One slot of a sustained-effect table or a team effect table; active while arg1 > 0.
struct BuffData {
  float arg1 = 0.f;
  float arg2 = 0.f;
  float arg3 = 0.f;
  float arg4 = 0.f;
  float arg5 = 0.f;

  template <class V>
  void Visit(V& v) {
    v("arg1", arg1);
    v("arg2", arg2);
    v("arg3", arg3);
    v("arg4", arg4);
    v("arg5", arg5);
  }
};

// A relic or engraving effect.
struct SacredData {
  int ID = 0;
  std::vector<float> arg;

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("arg", arg);
  }
};

// One attribute change of an area or tower level.
struct AttributeData {
  ATTRIBUTE AttributeType = ATTRIBUTE::MHP;
  float Value = 0.f;

  template <class V>
  void Visit(V& v) {
    v("AttributeType", AttributeType);
    v("Value", Value);
  }
};

// One reward and its amount.
struct RewardData {
  REWARD type = REWARD::经验值;
  int number = 0;

  template <class V>
  void Visit(V& v) {
    v("type", type);
    v("number", number);
  }
};

// One evolution target of a unit.
struct evolutionData {
  int targetId = 0;

  template <class V>
  void Visit(V& v) {
    v("targetId", targetId);
  }
};
