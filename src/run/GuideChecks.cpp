/*
 * Checks the unit guide's planes on the template JSON itself, without building objects.
 * GuideProblems passes each template it can read to GuideLayoutProblems, where FindPlanes walks
 * the tree, resolves a guide component's plane path from the root, gathers the slots below it and
 * compares them with the unit library. Findings are collected as text lines, so one bad plane
 * doesn't stop the check of the others.
 */
#include "run/GuideChecks.h"

#include <map>
#include <string_view>

#include "core/Libraries.h"
#include "engine/data/Assets.h"

namespace {

// Deeper trees are not the guide's; it also keeps a hostile template from exhausting the stack.
constexpr int kMaxDepth = 64;

// A value of another type reads as an empty string, the same as a missing key.
std::string Text(const engine::ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Null for a missing or malformed list, so callers treat such a node as a leaf.
const engine::ordered_json* Children(const engine::ordered_json& node) {
  const auto it = node.find("children");
  return it != node.end() && it->is_array() ? &*it : nullptr;
}

// The fields of the node's component of `type`, or none.
const engine::ordered_json* Component(const engine::ordered_json& node, std::string_view type) {
  const auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return nullptr;
  for (const engine::ordered_json& c : *comps) {
    if (!c.is_object() || Text(c, "type") != type) continue;
    // A matching component without a fields object still counts as present; the shared empty
    // object tells that case apart from null, which means no such component.
    static const engine::ordered_json kNone = engine::ordered_json::object();
    const auto fields = c.find("fields");
    return fields != c.end() && fields->is_object() ? &*fields : &kNone;
  }
  return nullptr;
}

// A path of child names from the template's root, as references are written.
const engine::ordered_json* Resolve(const engine::ordered_json& root, const std::string& path) {
  const engine::ordered_json* at = &root;
  std::size_t start = 0;
  while (!path.empty() && start <= path.size()) {
    // For "units/row" the first pass takes "units" and sets start to 6; the second finds no slash,
    // so min gives the size 9, the name is "row", and start = 10 ends the loop. An empty path
    // skips the loop and yields the root.
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, slash - start);
    const engine::ordered_json* children = Children(*at);
    const engine::ordered_json* next = nullptr;
    if (children)
      for (const engine::ordered_json& c : *children)
        if (c.is_object() && Text(c, "name") == name) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    at = next;
    start = slash + 1;
  }
  return at;
}

struct Slot {
  int id;
  int depth;
};

void CollectSlots(const engine::ordered_json& node, int depth, std::vector<Slot>& out) {
  if (depth > kMaxDepth) return;
  const engine::ordered_json* children = Children(node);
  if (!children) return;
  for (const engine::ordered_json& child : *children) {
    if (!child.is_object()) continue;
    if (const engine::ordered_json* item = Component(child, "IllustratedGuideItem")) {
      const auto id = item->find("FigureID");
      // An id that is missing or no integer is kept as 0 and goes through the same library check
      // as the others.
      out.push_back({id != item->end() && id->is_number_integer() ? id->get<int>() : 0, depth});
    }
    // The walk goes on below a slot too, so slots nested in other slots are found.
    CollectSlots(child, depth + 1, out);
  }
}

void FindPlanes(const engine::ordered_json& root, const engine::ordered_json& node, int depth,
                const ::FigureLibConfig& units, std::vector<std::string>& problems) {
  if (depth > kMaxDepth || !node.is_object()) return;
  if (const engine::ordered_json* fields = Component(node, "IllustratedGuidePlane")) {
    const std::string path = Text(*fields, "plane");
    const engine::ordered_json* plane = path.empty() ? nullptr : Resolve(root, path);
    if (!plane) {
      problems.push_back("IllustratedGuidePlane: plane '" + path + "' is not in the template");
    } else {
      std::vector<Slot> slots;
      // Direct children of the plane have depth 1, so a slot inside a row object has depth 2, the
      // deepest that is accepted.
      CollectSlots(*plane, 1, slots);
      std::map<int, int> count;
      for (const Slot& s : slots) {
        const std::string unit = "unit " + std::to_string(s.id);
        if (s.depth > 2) {
          problems.push_back("IllustratedGuideItem: the slot of " + unit + " is " + std::to_string(s.depth) +
                             " levels deep and is never built");
          // A slot this deep isn't counted, so its unit is also reported as having no slot unless
          // another one holds it.
          continue;
        }
        const FigureConfig* config = units.dic.Get(s.id);
        // Testing for exactly 2 reports a repeated unit once: three slots of one unit give a
        // single line, at the second.
        if (!config || config->IsEnemy)
          problems.push_back("IllustratedGuideItem: " + unit + " is not a unit of FigureLibConfig the player can have");
        else if (++count[s.id] == 2)
          problems.push_back("IllustratedGuideItem: " + unit + " has more than one slot");
      }
      for (const auto& [id, config] : units.dic)
        if (!config.IsEnemy && !count.count(id))
          problems.push_back("IllustratedGuidePlane: unit " + std::to_string(id) + " has no slot");
    }
  }
  // The search continues below a plane's own node, and paths are still resolved from the root, not
  // from the node reached here.
  if (const engine::ordered_json* children = Children(node))
    for (const engine::ordered_json& child : *children) FindPlanes(root, child, depth + 1, units, problems);
}

}  // namespace

std::vector<std::string> GuideLayoutProblems(const engine::ordered_json& tree, const ::FigureLibConfig& units) {
  std::vector<std::string> problems;
  FindPlanes(tree, tree, 0, units, problems);
  return problems;
}

std::vector<std::string> GuideProblems(const ::FigureLibConfig& units) {
  std::vector<std::string> problems;
  for (const std::string& file : engine::Assets::ListAll("templates", ".json"))
    if (const engine::ordered_json* tree = engine::Assets::ReadJson(file))
      for (std::string& p : GuideLayoutProblems(*tree, units)) problems.push_back(file + ": " + std::move(p));
  return problems;
}
