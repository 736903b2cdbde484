#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

// Where the game reads its content (content/) from. Paths are relative to the content folder, such
// as "libraries/FigureLibConfig.json"; names that come from outside input must be checked with
// ContentExists against the known files before use.
namespace content {

// SetRoot's folder, else the app's --content, else $FERNGATE_CONTENT, else content/ next to the
// executable, else ./content.
std::string Root();
// An empty path goes back to the search above.
void SetRoot(std::string_view dir);

bool Exists(std::string_view path);
bool FolderExists(std::string_view path);
// Names of the files under a folder (recursively), relative to the content folder, sorted.
std::vector<std::string> List(std::string_view folder);
// Null, with a log line, when the file is missing or is not valid JSON.
std::optional<engine::ordered_json> ReadJson(std::string_view path);

// Fills an existing record from a content file; false (logged) when the file is missing or
// malformed, in which case the record keeps its values.
template <class T>
bool LoadInto(std::string_view path, T& record) {
  auto json = ReadJson(path);
  if (!json) return false;
  engine::FromJson(*json, record);
  return true;
}

}  // namespace content
