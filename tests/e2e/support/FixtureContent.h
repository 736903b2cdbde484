#pragma once
// A copy of the content folder whose chapter 1 runs on a fixture map and whose scenes a test may
// change, for the end-to-end tests.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

// The content copied to `content`, with the fixture map of tests/e2e/fixtures/ in place of both of
// chapter 1's maps.
inline void CopyContentWithChapterOneMap(const std::string& content, const std::string& fixtureMap) {
  namespace fs = std::filesystem;
  fs::remove_all(content);
  fs::copy(std::string(FERNGATE_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
  for (const char* map : {"Chapter1_Map", "Chapter1_Battles"})
    fs::copy_file(std::string(FERNGATE_SOURCE_DIR) + "/tests/e2e/fixtures/" + fixtureMap + ".json",
                  content + "/房间配置/" + map + ".json", fs::copy_options::overwrite_existing);
}

// The fields of the component of `type` on the scene's object at `path` ("AreaContrl",
// "Screens/SelectUnknownRoom") edited and the scene written back; false when the scene has no such
// component.
inline bool EditSceneComponent(const std::string& scenePath, const std::string& path, const std::string& type,
                               const std::function<void(nlohmann::ordered_json&)>& edit) {
  nlohmann::ordered_json tree = nlohmann::ordered_json::parse(std::ifstream(scenePath));
  nlohmann::ordered_json* node = &tree;
  for (std::size_t from = 0; from <= path.size();) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, slash - from);
    nlohmann::ordered_json* next = nullptr;
    for (auto& child : (*node)["children"])
      if (child["name"] == name) next = &child;
    if (!next) return false;
    node = next;
    from = slash + 1;
  }
  for (auto& comp : (*node)["components"])
    if (comp["type"] == type) {
      edit(comp["fields"]);
      std::ofstream(scenePath) << tree.dump(2);
      return true;
    }
  return false;
}

}  // namespace e2e
