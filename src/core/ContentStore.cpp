/*
 * Resolves relative names under one content root and tests, lists or reads what is there. Lookups
 * go through FullPath, which gives nothing for a refused name; the tests then answer false and
 * List is empty, while ReadJson also logs. Root is worked out afresh on each call, so a SetRoot
 * takes effect at the next lookup.
 */
#include "core/ContentStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"

namespace fs = std::filesystem;

namespace content {
namespace {
// Returns a writable reference: SetRoot stores through it and Root reads it. Empty means that no
// override is set.
std::string& Override() {
  static std::string root;
  return root;
}

std::string ExecutableDir() {
  // With the error code nothing is thrown where the link cannot be read; the empty result makes
  // Root move on to its last choice.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// A content path never leaves the content folder.
std::optional<std::string> FullPath(std::string_view path) { return engine::Files::Join(Root(), path); }
}  // namespace

std::string Root() {
  if (!Override().empty()) return Override();
  if (auto* app = engine::Application::Current(); app && !app->options().contentDir.empty())
    return app->options().contentDir;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("FERNGATE_CONTENT"); env && *env) return env;
  std::string exeDir = ExecutableDir();
  if (!exeDir.empty() && engine::Files::IsDirectory(exeDir + "/content")) return exeDir + "/content";
  return "content";
}

void SetRoot(std::string_view dir) { Override() = std::string(dir); }

bool Exists(std::string_view path) {
  auto full = FullPath(path);
  return full && engine::Files::Exists(*full) && !engine::Files::IsDirectory(*full);
}

bool FolderExists(std::string_view path) {
  auto full = FullPath(path);
  return full && engine::Files::IsDirectory(*full);
}

std::vector<std::string> List(std::string_view folder) {
  std::vector<std::string> out;
  auto full = FullPath(folder);
  if (!full || !engine::Files::IsDirectory(*full)) return out;
  std::error_code ec;
  const fs::path root(Root());
  // An error while walking ends the loop, and the names found so far are still returned.
  for (auto it = fs::recursive_directory_iterator(*full, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Names are relative to the root, not to the listed folder, so they can go straight back into
    // ReadJson: listing "libraries" gives "libraries/FigureLibConfig.json".
    if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), root, ec).generic_string());
  }
  // Directory iteration has no specified order; sorting keeps the result the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<engine::ordered_json> ReadJson(std::string_view path) {
  auto full = FullPath(path);
  if (!full) {
    engine::Log::Warn("content: refused the name ", std::string(path));
    return std::nullopt;
  }
  auto text = engine::Files::ReadText(*full);
  if (!text) {
    engine::Log::Warn("content: missing ", std::string(path));
    return std::nullopt;
  }
  auto json = engine::JsonParse(*text);
  if (!json) engine::Log::Warn("content: cannot read ", std::string(path));
  return json;
}

}  // namespace content
