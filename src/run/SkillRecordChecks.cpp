/*
 * Compares the loaded game records with the templates they name and returns what does not fit as
 * lines of text, leaving the records untouched. SkillRecordProblems goes through the buff library,
 * then the passive skills of the units in four libraries, and hands over to CheckActiveSkills
 * last; they append to one shared list, so its order is the order of the walk. Templates are
 * judged by the component type names that TemplateTypes gives, by the raw JSON where a field's
 * value is needed, and for active skills by creating a component and testing its class.
 */
#include "run/SkillRecordChecks.h"

#include <map>
#include <memory>
#include <set>

#include "buffs/SkillLaunchBase.h"
#include "core/EffectReach.h"
#include "core/GameRoot.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"

namespace {

// The part each shooter's AttackObj template must carry.
const std::map<std::string, std::string>& LaunchedParts() {
  // Built on the first call and shared afterwards. The keys are component type names; a shooter
  // added here is covered by the loop in SkillRecordProblems with no further change.
  static const std::map<std::string, std::string> parts = {
      {"BuffSmallMissile", "BulletBase"}, {"BuffPoisonousSting", "BulletBase"}, {"BuffFacePuppet", "BulletBase"},
      {"BuffPowerStatue", "BulletBase"},  {"BuffMagicBullet", "BulletBase"},   {"BuffFireBall", "FireBall"},
      {"BuffIceGun", "IceGun"},           {"BuffMeteorite", "Meteorite"},       {"BuffSnowStorm", "SnowStorm"},
      {"BuffDeathRay", "BulletDeathRay"},
  };
  return parts;
}

// The AttackObj field of the template's component of that type; empty when it has none.
std::string AttackObjOf(const std::string& templ, const std::string& type) {
  const engine::ordered_json* json = engine::Assets::ReadJson("templates/" + templ + ".json");
  if (!json || !json->is_object()) return {};
  auto components = json->find("components");
  if (components == json->end() || !components->is_array()) return {};
  for (const engine::ordered_json& c : *components) {
    if (!c.is_object()) continue;
    // A type that is no text is the template check's to report, not a reason to stop here.
    const auto named = c.find("type");
    if (named == c.end() || !named->is_string() || named->get<std::string>() != type) continue;
    auto fields = c.find("fields");
    // The first component of the wanted type decides: when it has no fields the search ends, and a
    // second component of that type is not looked at.
    if (fields == c.end() || !fields->is_object()) return {};
    auto obj = fields->find("AttackObj");
    return obj != fields->end() && obj->is_string() ? obj->get<std::string>() : std::string();
  }
  return {};
}

// False when the template is missing or empty, or when none of the types the registry knows makes a
// skill object. Types the registry does not know are the template check's to report: a validation
// run without the game's registration cannot tell, and claims nothing.
bool MakesSkillObject(const std::string& templ) {
  const std::set<std::string> types = TemplateTypes(templ);
  // Without this test an empty set would leave `known` false and the last line would answer true,
  // passing a missing template as one that cannot be judged.
  if (types.empty()) return false;
  bool known = false;
  for (const std::string& type : types) {
    const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(type);
    if (!entry) continue;
    known = true;
    // Whether a type derives from SkillLaunchBase is asked of a live object, so a throwaway
    // instance is made and destroyed again within the pass.
    const std::unique_ptr<engine::Component> probe = entry->create();
    if (dynamic_cast<const SkillLaunchBase*>(probe.get())) return true;
  }
  // With two types that are both unregistered the answer is true; once one of them is registered
  // and is no SkillLaunchBase, it is false.
  return !known;
}

// The one tap skill the hero bar acts on; a tap on any other only starts its cool-down.
constexpr int kTapSkill = 1;

void CheckActiveSkills(const GameRoot& root, std::vector<std::string>& lines) {
  std::set<int> onHeroes;
  // Runs over the heroes first, because the loop below needs the complete set of their skill ids
  // before it can call a skill unused.
  for (const auto& [heroId, hero] : root.HeroLibConfig.dic) {
    if (hero.ActiveSkill.empty()) lines.push_back("hero " + std::to_string(heroId) + ": has no active skill");
    for (const SkillData& s : hero.ActiveSkill) onHeroes.insert(s.ID);
  }
  for (const auto& [key, skill] : root.AcitveSkillLibConfig.Dic) {
    const std::string where = "ActiveSkillLibConfig[" + std::to_string(key) + "]";
    if (!onHeroes.contains(key)) lines.push_back(where + ": no hero has this skill");
    if (skill.ActiveType == ACTIVE_TYPE::CLICK) {
      if (key != kTapSkill) lines.push_back(where + ": a tap on this skill would spend its cool-down on nothing");
      // Tap skills leave here, so their target type and prefab are not checked.
      continue;
    }
    if (skill.TargetType != ACTIVE_TARGET_TYPE::TILE && skill.TargetType != ACTIVE_TARGET_TYPE::UNIT)
      lines.push_back(where + ": a dragged skill aims at neither a tile nor a unit");
    if (!MakesSkillObject(skill.ActivePrefab))
      lines.push_back(where + ": \"" + skill.ActivePrefab + "\" makes no skill object");
  }
}

// Cuts the fraction as the lookups do, so a message shows the very id that was searched: 12.7 is
// looked up and printed as 12.
std::string Id(float value) { return std::to_string(engine::Mathf::TruncToInt(value)); }

}  // namespace

std::vector<std::string> SkillRecordProblems(const GameRoot& root) {
  std::vector<std::string> lines;
  for (const auto& [key, buff] : root.BuffLibConfig.Dic) {
    const std::string where = "BuffLibConfig[" + std::to_string(key) + "]";
    const std::set<std::string> types = TemplateTypes(buff.m_Buffprefab);
    const auto stacking = buff.m_canComposition;
    if (types.contains("BuffCall") &&
        (stacking == BUFF_COMPOSITION_TYPE::COMPOSITION_ALL || stacking == BUFF_COMPOSITION_TYPE::COMPOSITION_POWER))
      lines.push_back(where + ": a summon keeps its unit id in power, which this stacking rule adds to");
    for (const auto& [type, part] : LaunchedParts()) {
      if (!types.contains(type)) continue;
      // The field is read per shooter type, since a template with two shooters can name a
      // different object in each.
      const std::string launched = AttackObjOf(buff.m_Buffprefab, type);
      const std::set<std::string> launchedTypes = TemplateTypes(launched);
      if (!launchedTypes.contains(part))
        lines.push_back(where + ": " + type + " launches \"" + launched + "\", which carries no " + part);
      else if (type == "BuffDeathRay" && !launchedTypes.contains("SkillAttackArea"))
        lines.push_back(where + ": the ray \"" + launched + "\" has no SkillAttackArea to find what it touches");
    }
  }

  for (const ::FigureLibConfig* lib : {&root.FigureLibConfig, &root.HeroLibConfig, &root.BossLibConfig, &root.BoxLibConfig})
    for (const auto& [unitId, unit] : lib->dic)
      for (const SkillData& passive : unit.PassiveSkill) {
        const PassiveSkillConfig* record = root.PassiveSkillLibConfig.Dic.Get(passive.ID);
        // The path is passive id, passive record, BuffID, buff. A BuffID of 0 stands for no buff,
        // and a passive whose record or buff is not found is passed over without a line.
        const BuffConfig* buff = record && record->BuffID != 0 ? root.BuffLibConfig.Dic.Get(record->BuffID) : nullptr;
        if (!buff) continue;
        const std::set<std::string> types = TemplateTypes(buff->m_Buffprefab);
        const std::string where = "unit " + std::to_string(unitId) + ", effect " + std::to_string(passive.ID);
        auto resolves = [&](float id, const char* what) {
          if (!root.GetFigureConfig(engine::Mathf::TruncToInt(id)))
            lines.push_back(where + ": " + what + " " + Id(id) + " is no unit");
        };
        // Narrower than `resolves`: the id must be a key of FigureLibConfig itself, while merge
        // and transformation ids go through GetFigureConfig.
        if (types.contains("BuffCall") && !root.FigureLibConfig.dic.contains(engine::Mathf::TruncToInt(passive.arg3)))
          lines.push_back(where + ": the summoned unit " + Id(passive.arg3) + " is no key of the unit library");
        if (types.contains("BuffUnitIntegration")) {
          resolves(passive.arg2, "the merge partner");
          resolves(passive.arg3, "the merged unit");
        }
        if (types.contains("BuffTransformation")) resolves(passive.arg2, "the transformed unit");
      }
  CheckActiveSkills(root, lines);
  return lines;
}
