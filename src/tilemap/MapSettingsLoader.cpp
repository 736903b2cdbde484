#include "tilemap/MapSettingsLoader.h"

#include "engine/data/Assets.h"
#include "tilemap/ConditionJson.h"
#include "tilemap/Log.h"
#include "tilemap/MapValidation.h"

namespace tilemap {

std::shared_ptr<MapSettings> ReadMapSettings(const engine::ordered_json& json, std::vector<std::string>& problems) {
  problems.clear();
  if (!json.is_object()) {
    problems.push_back("the settings are not a JSON object");
    return nullptr;
  }
  auto settings = std::make_shared<MapSettings>();
  bool read = false;
  {
    ConditionReadProblems conditions;
    read = engine::FromJson(json, *settings);
    problems = std::move(conditions.problems);
  }
  // A field that did not read would leave a default in its place (a rule gone, a tag missing):
  // the map would run on something other than what was written.
  if (!read && problems.empty()) problems.push_back("some fields could not be read (see the lines above)");
  for (std::string& p : Validate(*settings)) problems.push_back(std::move(p));
  if (!problems.empty()) return nullptr;
  return settings;
}

std::shared_ptr<MapSettings> LoadMapSettings(std::string_view path) {
  const engine::ordered_json* json = engine::Assets::ReadJson(path);
  if (!json) {
    Log::E("Map settings " + std::string(path) + " are missing or not JSON");
    return nullptr;
  }
  std::vector<std::string> problems;
  auto settings = ReadMapSettings(*json, problems);
  if (settings) return settings;
  std::string line = "Map settings " + std::string(path) + " rejected: ";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (i) line += "; ";
    line += problems[i];
  }
  Log::E(line);
  return nullptr;
}

}  // namespace tilemap
