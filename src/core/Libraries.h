#pragma once
#include <string>
#include <vector>

#include "core/FigureConfig.h"
#include "core/ItemConfigs.h"
#include "core/SkillConfigs.h"
#include "engine/data/OrderedMap.h"

// Content libraries: editor-made tables from an int id to a record whose id equals its key.
//
// Get(id) answers the record, or null with a log line when the id is missing. It never inserts: a
// missing id is a content error, and a default record slipped into the table would hide it.
// AutoSetID is the authors' action after editing a library; game code never calls it.

namespace library_detail {
void LogMissing(const char* library, int id);

template <class Map>
auto Find(Map& dic, int id, const char* library) -> decltype(&dic.begin()->second) {
  auto it = dic.find(id);
  if (it == dic.end()) {
    LogMissing(library, id);
    return nullptr;
  }
  return &it->second;
}
}  // namespace library_detail

// Units, heroes, bosses or boxes; the game root holds one per id range.
struct FigureLibConfig {
  engine::OrderedMap<int, FigureConfig> dic;

  FigureConfig* Get(int id) { return library_detail::Find(dic, id, "FigureLibConfig"); }
  const FigureConfig* Get(int id) const { return library_detail::Find(dic, id, "FigureLibConfig"); }
  // ID = key and the combat-power estimate from the base attributes.
  void AutoSetID();

  template <class V>
  void Visit(V& v) {
    v("dic", dic);
  }
};

struct BuffLibConfig {
  engine::OrderedMap<int, BuffConfig> Dic;

  BuffConfig* Get(int id) { return library_detail::Find(Dic, id, "BuffLibConfig"); }
  const BuffConfig* Get(int id) const { return library_detail::Find(Dic, id, "BuffLibConfig"); }
  // Spells and skills always show their bar; other records keep the author's choice.
  void AutoSetID();

  template <class V>
  void Visit(V& v) {
    v("Dic", Dic);
  }
};

// Keyed by effect id.
struct PassiveSkillLibConfig {
  engine::OrderedMap<int, PassiveSkillConfig> Dic;

  PassiveSkillConfig* Get(int id) { return library_detail::Find(Dic, id, "PassiveSkillLibConfig"); }
  const PassiveSkillConfig* Get(int id) const {
    return library_detail::Find(Dic, id, "PassiveSkillLibConfig");
  }
  // The record of the first WARCRY entry among a unit's passives; none when it has none.
  const PassiveSkillConfig* FirstWarcry(const std::vector<SkillData>& passives) const {
    for (const SkillData& skill : passives)
      if (const PassiveSkillConfig* c = Get(skill.ID); c && c->type == SKILL_TYPE::WARCRY) return c;
    return nullptr;
  }

  template <class V>
  void Visit(V& v) {
    v("Dic", Dic);
  }
};

struct ActiveSkillLibConfig {
  engine::OrderedMap<int, ActiveSkillConfig> Dic;

  ActiveSkillConfig* Get(int id) { return library_detail::Find(Dic, id, "ActiveSkillLibConfig"); }
  const ActiveSkillConfig* Get(int id) const {
    return library_detail::Find(Dic, id, "ActiveSkillLibConfig");
  }

  template <class V>
  void Visit(V& v) {
    v("Dic", Dic);
  }
};

struct SacredLibConfig {
  engine::OrderedMap<int, SacredConfig> dic;

  SacredConfig* Get(int id) { return library_detail::Find(dic, id, "SacredLibConfig"); }
  const SacredConfig* Get(int id) const { return library_detail::Find(dic, id, "SacredLibConfig"); }
  // SacredData.ID = key.
  void AutoSetID();

  template <class V>
  void Visit(V& v) {
    v("dic", dic);
  }
};

struct EngravingLibConfig {
  engine::OrderedMap<int, EngravingConfig> dic;

  EngravingConfig* Get(int id) { return library_detail::Find(dic, id, "EngravingLibConfig"); }
  const EngravingConfig* Get(int id) const {
    return library_detail::Find(dic, id, "EngravingLibConfig");
  }
  // SacredData.ID = key.
  void AutoSetID();

  template <class V>
  void Visit(V& v) {
    v("dic", dic);
  }
};

struct ConsumablesLibConfig {
  engine::OrderedMap<int, ConsumablesConfig> dic;

  ConsumablesConfig* Get(int id) { return library_detail::Find(dic, id, "ConsumablesLibConfig"); }
  const ConsumablesConfig* Get(int id) const {
    return library_detail::Find(dic, id, "ConsumablesLibConfig");
  }
  // ID = key.
  void AutoSetID();

  template <class V>
  void Visit(V& v) {
    v("dic", dic);
  }
};

// Keyed by hero unit id.
struct HeroImageLibConfig {
  engine::OrderedMap<int, HeroImageConfig> Dic;

  HeroImageConfig* Get(int id) { return library_detail::Find(Dic, id, "HeroImageLibConfig"); }
  const HeroImageConfig* Get(int id) const {
    return library_detail::Find(Dic, id, "HeroImageLibConfig");
  }

  template <class V>
  void Visit(V& v) {
    v("Dic", Dic);
  }
};
