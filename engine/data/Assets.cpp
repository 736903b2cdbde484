/*
 * Answers content lookups from a catalogue of file names built by one walk of the content folder.
 * The lookups go through Scan, which settles the root and fills the set the first time and returns
 * at once afterwards, so a file added later stays unknown until SetRoot empties the store.
 * ReadJson keeps parsed documents in the store, while typed records live in a separate map;
 * SetRoot and ClearCache drop both together and raise the generation.
 */
#include "engine/data/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Store {
  std::string root;
  bool scanned = false;
  std::set<std::string, std::less<>> files;
  // An empty optional records a failed read or parse, so a repeated request gets null without
  // touching the disk or logging again.
  std::map<std::string, std::optional<ordered_json>, std::less<>> json;
};

Store& S() {
  static Store s;
  return s;
}

std::uint64_t& GenerationCounter() {
  static std::uint64_t g = 0;
  return g;
}

std::string ExecutableDir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.parent_path().string();
}

void Scan() {
  Store& s = S();
  if (s.scanned) return;
  // Set before the walk, so a missing folder is logged once and leaves an empty catalogue instead
  // of being tried again on each lookup.
  s.scanned = true;
  if (s.root.empty()) {
    if (const char* env = std::getenv("FERNGATE_CONTENT"); env && *env) {
      s.root = env;
    } else {
      std::string exe = ExecutableDir();
      std::error_code ec;
      if (!exe.empty() && fs::is_directory(fs::path(exe) / "content", ec))
        s.root = (fs::path(exe) / "content").string();
      else
        s.root = (fs::current_path(ec) / "content").string();
    }
  }
  std::error_code ec;
  fs::path root(s.root);
  if (!fs::is_directory(root, ec)) {
    Log::Error("[assets] content folder not found: ", s.root);
    return;
  }
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Keys are UTF-8 with forward slashes: under root /c, the file /c/libraries/A.json becomes
    // "libraries/A.json".
    std::u8string rel = fs::relative(it->path(), root, ec).generic_u8string();
    s.files.insert(std::string(rel.begin(), rel.end()));
  }
}
}  // namespace

void Assets::SetRoot(const std::string& dir) {
  Store& s = S();
  // Also resets `scanned`, so the next lookup walks the new root. Pointers handed out by ReadJson
  // dangle from here on.
  s = Store{};
  s.root = dir;
  Typed().clear();
  ++GenerationCounter();
}

const std::string& Assets::Root() {
  Scan();
  return S().root;
}

bool Assets::Exists(std::string_view path) {
  Scan();
  return S().files.find(path) != S().files.end();
}

namespace {
// Known files under `folder` ending in `ext`; only its direct children unless `nested`.
std::vector<std::string> FilesUnder(std::string_view folder, std::string_view ext, bool nested) {
  std::string prefix(folder);
  // The slash keeps folder "lib" from matching "library/a.json"; an empty folder leaves an empty
  // prefix, which matches every name.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (const std::string& f : S().files) {
    if (f.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view rest(f.c_str() + prefix.size());
    if (!nested && rest.find('/') != std::string_view::npos) continue;
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than `ext`, and substr would throw.
    if (!ext.empty() && (rest.size() < ext.size() || rest.substr(rest.size() - ext.size()) != ext)) continue;
    out.push_back(f);
  }
  return out;
}
}  // namespace

std::vector<std::string> Assets::List(std::string_view folder, std::string_view ext) {
  Scan();
  return FilesUnder(folder, ext, false);
}

std::vector<std::string> Assets::ListAll(std::string_view folder, std::string_view ext) {
  Scan();
  return FilesUnder(folder, ext, true);
}

std::optional<std::string> Assets::PathOf(std::string_view path) {
  if (!Exists(path)) return std::nullopt;
  // Reads the bytes as UTF-8, undoing the conversion made in Scan.
  std::u8string rel(reinterpret_cast<const char8_t*>(path.data()), path.size());
  return (fs::path(S().root) / fs::path(rel)).string();
}

std::optional<std::string> Assets::ReadText(std::string_view path) {
  auto full = PathOf(path);
  if (!full) return std::nullopt;
  std::ifstream f(*full, std::ios::binary);
  if (!f) return std::nullopt;
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

const ordered_json* Assets::ReadJson(std::string_view path) {
  Scan();
  Store& s = S();
  if (auto it = s.json.find(path); it != s.json.end()) return it->second ? &*it->second : nullptr;
  std::optional<ordered_json> parsed;
  if (auto text = ReadText(path)) {
    parsed = JsonParse(*text);
    if (!parsed) Log::Error("[assets] ", std::string(path), " is not valid JSON");
  } else {
    Log::Warn("[assets] no such asset: ", std::string(path));
  }
  // Map nodes don't move, so returned pointers survive later insertions.
  auto& slot = s.json[std::string(path)];
  slot = std::move(parsed);
  return slot ? &*slot : nullptr;
}

void Assets::ClearCache() {
  // The catalogue stays: changed files are read afresh, but new ones remain unknown.
  S().json.clear();
  Typed().clear();
  ++GenerationCounter();
}

std::uint64_t Assets::Generation() { return GenerationCounter(); }

std::map<std::string, std::shared_ptr<void>>& Assets::Typed() {
  static std::map<std::string, std::shared_ptr<void>> m;
  return m;
}

}  // namespace engine
