#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

enum class LoadResult { Ok, Missing, Corrupt };

// The persistent data folder and safe file operations in it. Paths are plain UTF-8 strings. Nothing here
// throws; failures return false / nullopt and log a line.
class Files {
 public:
  // The data root: SetDataRoot (the app's --data-dir) if set, else $FERNGATE_DATA_DIR, else
  // $XDG_DATA_HOME/ferngate (when absolute), else ~/.local/share/ferngate. Absolute, no trailing slash.
  static std::string DataPath();
  // An empty path goes back to the environment and default. A relative path is made absolute now.
  static void SetDataRoot(std::string_view path);

  // DataPath() + a data-relative path written by code, such as "/GameData/SystemSetting.json" (the
  // leading '/' is optional). Refuses ".." components and NUL.
  static std::optional<std::string> DataFile(std::string_view relative);
  // base + "/" + a relative path that may come from outside input: refuses absolute paths, ".."
  // components, NUL and an empty name, so the result never leaves base.
  static std::optional<std::string> Join(std::string_view base, std::string_view relative);

  // Writes a temporary file in the same folder, flushes it to disk and renames it over `path`. On any
  // failure the old file is left as it was, the temporary file is removed, and false is returned.
  static bool WriteAtomic(const std::string& path, std::string_view text);
  // Whole file; nullopt when it is missing (no line) or cannot be read (a line).
  static std::optional<std::string> ReadText(const std::string& path);
  // Files kept aside are named `<path>.bad`, then `<path>.2.bad`, `<path>.3.bad`, ...: a later one
  // never replaces an earlier one.
  // Moves an unreadable file aside under the next free name; the name it got, or nullopt (logged).
  static std::optional<std::string> Quarantine(const std::string& path);
  // Copies a file that a load had to change (values dropped or clamped) aside before anything is
  // written over it; nothing new when an identical copy is already kept. The copy's name, or nullopt.
  static std::optional<std::string> KeepCopy(const std::string& path);
  // Removes what writes cut short left in `dir` (`<name>.tmpXXXXXX`); the number removed.
  static int RemoveLeftoverTemporaries(const std::string& dir);

  // Missing: no file, record untouched. Corrupt: the file cannot be read, or is not a JSON object (it is
  // then quarantined); record untouched. Ok: the record was filled from the file (fields of the wrong type
  // keep their values and were logged, and the file was then kept aside with KeepCopy).
  template <class T>
  static LoadResult LoadJsonFile(const std::string& path, T& record) {
    std::optional<ordered_json> json;
    LoadResult r = LoadJsonObject(path, json);
    if (r == LoadResult::Ok && !FromJson(*json, record)) KeepCopy(path);
    return r;
  }
  // Atomic write of the record's JSON (pretty by default; the save files use compact).
  template <class T>
  static bool SaveJsonFile(const std::string& path, const T& record, bool pretty = true) {
    return WriteAtomic(path, JsonDump(ToJson(record), pretty) + (pretty ? "\n" : ""));
  }

  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // True when the folder exists afterwards.
  static bool CreateDirectories(const std::string& path);
  // Removes a file (not a folder). True when a file was removed; false when there was none or it failed.
  static bool DeleteFile(const std::string& path);
  // Removes a folder and everything in it. Refuses the data root itself and anything outside it.
  static bool DeleteDirectory(const std::string& path);
  // Full paths of the regular files directly in `dir`, sorted by name. Empty when there is no such folder.
  static std::vector<std::string> ListFiles(const std::string& dir);

 private:
  static LoadResult LoadJsonObject(const std::string& path, std::optional<ordered_json>& json);
};

}  // namespace engine
