/*
 * Works out which effect ids the content can hand out, by flooding outward from known starting
 * points. UnreachableEffects seeds a work list with the ids that are always given, the passives in
 * the unit libraries and the gifts of item records, then follows each id to what its slot and its
 * buff's template give. TemplateTypes serves that last step, turning a template name into
 * component types to look up in EffectGivers::Classes. Libraries must be loaded and givers
 * registered before the call, since both are read on the spot.
 */
#include "core/EffectReach.h"

#include <algorithm>
#include <set>

#include "core/EffectGivers.h"
#include "core/GameRoot.h"
#include "engine/data/Assets.h"

namespace {

// The template root is depth 0, so nodes down to depth 32 are read and deeper ones are dropped
// without a message, which bounds the recursion.
constexpr int kMaxTemplateDepth = 32;

void CollectTypes(const engine::ordered_json& node, std::set<std::string>& types, int depth) {
  if (depth > kMaxTemplateDepth || !node.is_object()) return;
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (const engine::ordered_json& c : *it)
      if (c.is_object())
        if (auto t = c.find("type"); t != c.end() && t->is_string()) types.insert(t->get<std::string>());
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const engine::ordered_json& child : *it) CollectTypes(child, types, depth + 1);
}

}  // namespace

std::set<std::string> TemplateTypes(const std::string& name) {
  std::set<std::string> types;
  if (name.empty()) return types;
  if (const engine::ordered_json* json = engine::Assets::ReadJson("templates/" + name + ".json")) CollectTypes(*json, types, 0);
  return types;
}

std::vector<std::string> UnreachableEffects(const GameRoot& root) {
  std::vector<std::string> lines;
  const auto& classes = EffectGivers::Classes();
  const auto& slots = EffectGivers::Slots();
  // Without registered givers, records would be blamed merely because the tables are empty.
  if (classes.empty() && slots.empty()) return lines;

  std::vector<int> pending(EffectGivers::Alwayses().begin(), EffectGivers::Alwayses().end());
  for (const ::FigureLibConfig* lib : {&root.FigureLibConfig, &root.HeroLibConfig, &root.BossLibConfig, &root.BoxLibConfig})
    for (const auto& [key, unit] : lib->dic)
      for (const SkillData& passive : unit.PassiveSkill) pending.push_back(passive.ID);
  // An item gives its buffs whole. A slot it writes is the record of that id only when the record
  // has no timed effect of its own; the procs the slot gives are reached either way.
  auto give = [&](const EffectGivers::ItemGift& gift) {
    pending.insert(pending.end(), gift.buffs.begin(), gift.buffs.end());
    for (int slot : gift.slots) {
      // Example: slot 5 with no record, or with BuffID 0, queues 5 itself; with BuffID 7 it queues
      // only what slots lists for 5.
      const PassiveSkillConfig* record = root.PassiveSkillLibConfig.Dic.Get(slot);
      if (!record || record->BuffID == 0)
        pending.push_back(slot);
      else if (auto it = slots.find(slot); it != slots.end())
        pending.insert(pending.end(), it->second.begin(), it->second.end());
    }
  };
  auto giveRow = [&](const std::map<int, EffectGivers::ItemGift>& rows, int id) {
    if (auto it = rows.find(id); it != rows.end()) give(it->second);
  };
  for (const auto& [key, relic] : root.SacredLibConfig.dic) giveRow(EffectGivers::Relics(), relic.SacredData.ID);
  for (const auto& [key, engraving] : root.EngravingLibConfig.dic)
    giveRow(EffectGivers::Engravings(), engraving.SacredData.ID);
  for (const auto& [key, consumable] : root.ConsumablesLibConfig.dic)
    for (const SkillData& effect : consumable.EffectDataList) {
      const auto& rows = EffectGivers::Consumables();
      // An effect without a row still counts as a gift, with its own ID as the single entry.
      if (auto it = rows.find(effect.ID); it != rows.end())
        give(it->second);
      else
        give({{}, {effect.ID}});
    }

  std::set<int> reached;
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    // Marking before expanding lets the loop end when procs give each other: if 10 gives 11 and 11
    // gives 10, the second 10 is skipped here.
    if (!reached.insert(id).second) continue;
    if (auto it = slots.find(id); it != slots.end())
      pending.insert(pending.end(), it->second.begin(), it->second.end());
    const PassiveSkillConfig* passive = root.PassiveSkillLibConfig.Dic.Get(id);
    const BuffConfig* buff = passive && passive->BuffID != 0 ? root.BuffLibConfig.Dic.Get(passive->BuffID) : nullptr;
    // The slot's procs are queued by now; only the template step needs a buff.
    if (!buff) continue;
    for (const std::string& type : TemplateTypes(buff->m_Buffprefab))
      if (auto it = classes.find(type); it != classes.end())
        pending.insert(pending.end(), it->second.begin(), it->second.end());
  }

  for (const auto& [key, passive] : root.PassiveSkillLibConfig.Dic) {
    const std::string where = "PassiveSkillLibConfig[" + std::to_string(key) + "]";
    if (passive.BuffID != 0 && slots.contains(key))
      lines.push_back(where + ": a timed effect on the id of a proc slot");
    // Waiting ids are spared the second message only; a clash of slot and timed effect is still
    // reported.
    const bool waiting =
        std::find(kEffectsAwaitingGiver.begin(), kEffectsAwaitingGiver.end(), key) != kEffectsAwaitingGiver.end();
    if (!reached.contains(key) && !waiting)
      lines.push_back(where + ": effect " + std::to_string(key) + " is given by no unit, item, behaviour or proc");
  }
  return lines;
}
