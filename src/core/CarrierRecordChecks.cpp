/*
 * Checks loaded records and templates against the rules the carrier effects depend on, collecting
 * a message for each broken rule instead of stopping at the first. One pass follows each carried
 * effect id through its passive skill to its buff and tests the buff's settings. A second pass
 * goes through the whole buff library, finds shooter components in the buffs' templates and tests
 * that what they launch holds the matching carrier. Nothing is changed, but the library configs
 * must be loaded beforehand.
 */
#include "core/CarrierRecordChecks.h"

#include <map>

#include "core/GameRoot.h"
#include "engine/data/Assets.h"

namespace {

constexpr int kControl = 124;
// These are keys of PassiveSkillLibConfig, not of BuffLibConfig; the buff is reached through the
// passive's BuffID.
constexpr int kCarried[] = {178, 52, 54, kControl};

// Shooter class -> the carrier class its AttackObj must make.
const std::map<std::string, std::string> kCarriers{
    {"BuffDizzinessLinkShoot", "BulletDizzinessLink"}, {"BuffTwineShoot", "BulletTwine"},
    {"BuffPuppetControl", "BulletPuppetControl"},       {"BuffDegenerateShoot", "BulletDegenerate"},
    {"BuffLinkShoot", "BulletLink"},                    {"BuffAdvancedHealingPotion", "BulletAdvancedHealingPotion"},
    {"BuffHealingPotion", "BulletHealingPotion"},       {"BuffAlchemyPotion", "BulletAlchemyPotion"}};

// An empty name gives null, which TopComponents reads as no components, so a shooter with no
// AttackObj ends up reported as launching ''.
const engine::ordered_json* Template(const std::string& name) {
  return name.empty() ? nullptr : engine::Assets::ReadJson("templates/" + name + ".json");
}

// The top object's components of a template; empty for a missing or malformed one.
std::vector<const engine::ordered_json*> TopComponents(const engine::ordered_json* tree) {
  // The elements point into the tree and are not copies, so the result is usable only as long as
  // that JSON is.
  std::vector<const engine::ordered_json*> out;
  if (!tree || !tree->is_object()) return out;
  auto it = tree->find("components");
  if (it == tree->end() || !it->is_array()) return out;
  for (const engine::ordered_json& c : *it)
    if (c.is_object()) out.push_back(&c);
  return out;
}

// A missing key and a value that is not a string both read as empty, so malformed content shows up
// as a mismatch and not as a failed conversion.
std::string Text(const engine::ordered_json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Holds(const engine::ordered_json* tree, const std::string& type) {
  for (const engine::ordered_json* c : TopComponents(tree))
    if (Text(*c, "type") == type) return true;
  return false;
}

}  // namespace

std::vector<std::string> CarrierRecordProblems(const GameRoot& root) {
  std::vector<std::string> out;
  for (int id : kCarried) {
    const PassiveSkillConfig* passive = root.PassiveSkillLibConfig.Dic.Get(id);
    const BuffConfig* buff = passive ? root.BuffLibConfig.Dic.Get(passive->BuffID) : nullptr;
    if (!buff) continue;  // a missing record is reported where records are checked
    const std::string where = "BuffLibConfig[" + std::to_string(passive->BuffID) + "] (effect " + std::to_string(id) + ")";
    if (buff->ExecuteType != BUFF_EXECUTE_TYPE::BUFF_TRIGGER && buff->ExecuteType != BUFF_EXECUTE_TYPE::BUFF_TIME)
      out.push_back(where + ": must be BUFF_TRIGGER or BUFF_TIME, a charged buff stops while its holder is stunned");
    // The remaining two rules concern the control alone.
    if (id != kControl) continue;
    if (buff->IsControl) out.push_back(where + ": the control must not be IsControl, resistance would change its side code");
    if (buff->m_canComposition == BUFF_COMPOSITION_TYPE::NONE)
      out.push_back(where + ": the control must not stack NONE, two controls would each turn the unit back");
  }
  for (const auto& [key, buff] : root.BuffLibConfig.Dic)
    for (const engine::ordered_json* c : TopComponents(Template(buff.m_Buffprefab))) {
      // Components whose class is not in kCarriers have nothing to launch that is checked here, so
      // they are passed over.
      auto carrier = kCarriers.find(Text(*c, "type"));
      if (carrier == kCarriers.end()) continue;
      auto fields = c->find("fields");
      const std::string obj = fields != c->end() && fields->is_object() ? Text(*fields, "AttackObj") : std::string();
      // A BuffTwineShoot whose AttackObj template holds just a BulletLink is reported, since the
      // carrier must be of the shooter's own class. The carrier has to sit on the template's top
      // object; one on a child is not found.
      if (!Holds(Template(obj), carrier->second))
        out.push_back("BuffLibConfig[" + std::to_string(key) + "]: " + buff.m_Buffprefab + " launches '" + obj +
                      "', which holds no " + carrier->second);
    }
  return out;
}
