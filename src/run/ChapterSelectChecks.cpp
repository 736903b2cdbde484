/*
 * Searches the JSON templates for WorldIcon components and reports those whose sceneID has no
 * scene name or whose scene has no template. Each tree is walked from the root down, and a button
 * yields one line at most, since the scene's template is looked up only once its name is known. A
 * file that cannot be read is passed over here without a line.
 */
#include "run/ChapterSelectChecks.h"

#include "core/GameRoot.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "run/RoomChooserChecks.h"

namespace {

void Walk(const engine::ordered_json& node, const std::string& where, const GameRoot& root,
          const std::optional<std::set<std::string>>& templates, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  const auto named = node.find("name");
  // The path grows with each level, as in "templates/a.json/Root/Button"; an unnamed node adds
  // just a slash.
  const std::string at = where + "/" + (named != node.end() && named->is_string() ? named->get<std::string>() : "");
  if (const engine::ordered_json* fields = RootFields(node, "WorldIcon")) {
    const auto id = fields->find("sceneID");
    // A missing or non-integer sceneID is checked as chapter 0.
    const int sceneID = id != fields->end() && id->is_number_integer() ? id->get<int>() : 0;
    const std::string* scene = root.AreaSceanName.Get(sceneID);
    if (!scene || scene->empty())
      out.push_back(at + " WorldIcon.sceneID " + std::to_string(sceneID) + " has no AreaSceanName entry");
    else if (templates && !templates->count("scenes/" + *scene))
      out.push_back(at + " WorldIcon.sceneID " + std::to_string(sceneID) + ": scene " + *scene + " does not exist");
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const engine::ordered_json& child : *children) Walk(child, at, root, templates, out);
}

}  // namespace

std::vector<std::string> ChapterSelectProblems(const GameRoot& root, const std::optional<std::set<std::string>>& templates) {
  std::vector<std::string> out;
  for (const std::string& file : engine::Assets::ListAll("templates", ".json"))
    if (const engine::ordered_json* tree = engine::Assets::ReadJson(file)) Walk(*tree, file, root, templates, out);
  return out;
}
