#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"

// Relic, engraving, consumable and hero-portrait records. Sprites are asset names.

// One relic. SacredData.ID equals the library key.
struct SacredConfig {
  std::string Icon;
  ::SacredData SacredData;
  RANK Rank = RANK::NORMAL;
  std::string Name = "名称";
  std::string Introduction = "简介";
  SACRED_EXECUTE_TYPE ExecuteType = SACRED_EXECUTE_TYPE::SUSTAIN;  // the phase in which it acts

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("SacredData", SacredData);
    v("Rank", Rank);
    v("Name", Name);
    v("Introduction", Introduction);
    v("ExecuteType", ExecuteType);
  }
};

// One engraving: a relic without a rank.
struct EngravingConfig {
  std::string Icon;
  ::SacredData SacredData;
  std::string Name = "名称";
  std::string Introduction = "简介";
  SACRED_EXECUTE_TYPE ExecuteType = SACRED_EXECUTE_TYPE::SUSTAIN;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("SacredData", SacredData);
    v("Name", Name);
    v("Introduction", Introduction);
    v("ExecuteType", ExecuteType);
  }
};

// One consumable. ID equals the library key.
struct ConsumablesConfig {
  std::string Icon;
  int ID = 0;
  RANK Rank = RANK::NORMAL;
  std::string Name = "名称";
  std::string Introduction = "简介";
  bool CanUse = false;  // usable from the consumables bar
  ACTIVE_TYPE ActiveType = ACTIVE_TYPE::CLICK;
  TEAM TargetTeam = TEAM::NOONE;
  ACTIVE_TARGET_TYPE TargetType = ACTIVE_TARGET_TYPE::UNIT;
  std::vector<SkillData> EffectDataList;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("ID", ID);
    v("Rank", Rank);
    v("Name", Name);
    v("Introduction", Introduction);
    v("CanUse", CanUse);
    v("ActiveType", ActiveType);
    v("TargetTeam", TargetTeam);
    v("TargetType", TargetType);
    v("EffectDataList", EffectDataList);
  }
};

// One hero portrait of the hero selection.
struct HeroImageConfig {
  bool Lock = false;
  std::string Icon;
  std::string Image;
  std::vector<FIGURE_TAG> Tags;

  template <class V>
  void Visit(V& v) {
    v("Lock", Lock);
    v("Icon", Icon);
    v("Image", Image);
    v("Tags", Tags);
  }
};
