#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Json.h"
#include "engine/data/Log.h"

namespace engine {

// The content store: files under content/, by path relative to it ("libraries/FigureLibConfig.json",
// "房间配置/Boss.json"). On first use it catalogues every file; a name that is not in the catalogue
// does not exist, so names from save files or other outside input never become filesystem paths.
// Parsed JSON and typed records are cached.
class Assets {
 public:
  // The content folder: SetRoot (the --content option), else $FERNGATE_CONTENT, else content/
  // next to the executable, else content/ in the working folder.
  static void SetRoot(const std::string& dir);
  static const std::string& Root();

  static bool Exists(std::string_view path);
  // Known files directly under `folder` (relative paths), optionally only those ending in `ext`,
  // sorted by name.
  static std::vector<std::string> List(std::string_view folder, std::string_view ext = "");
  // Known files anywhere below `folder`, optionally only those ending in `ext`, sorted by name.
  static std::vector<std::string> ListAll(std::string_view folder, std::string_view ext = "");
  // Full filesystem path of a known asset; none for an unknown name.
  static std::optional<std::string> PathOf(std::string_view path);

  static std::optional<std::string> ReadText(std::string_view path);
  // Null when missing or not JSON (logged once).
  static const ordered_json* ReadJson(std::string_view path);

  // A typed record read from a JSON object; null (logged) when missing or not an object.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    std::string key = std::string(path) + "|" + typeid(T).name();
    auto& cache = Typed();
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<const T>(it->second);
    const ordered_json* j = ReadJson(path);
    if (!j) return nullptr;
    if (!j->is_object()) {
      Log::Warn("[assets] ", std::string(path), " is not a JSON object");
      return nullptr;
    }
    auto record = std::make_shared<T>();
    FromJson(*j, *record);
    cache[key] = record;
    return record;
  }
  // Fills an existing record; false when the asset is missing or not an object.
  template <class T>
  static bool LoadInto(std::string_view path, T& record) {
    const ordered_json* j = ReadJson(path);
    if (!j || !j->is_object()) return false;
    FromJson(*j, record);
    return true;
  }

  static void ClearCache();
  // Grows whenever what is read may change (a new root, a cleared cache), so that forms prepared
  // from content can tell they are stale.
  static std::uint64_t Generation();

 private:
  static std::map<std::string, std::shared_ptr<void>>& Typed();
};

}  // namespace engine
