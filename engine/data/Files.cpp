/*
 * Finds the data folder, turns relative names into paths, and reads, writes, lists and deletes
 * files. Writing goes through a temporary file that is renamed over the target, and a file that
 * fails to load as a JSON object is moved aside under a free ".bad" name, so its content is kept.
 * Failures come back as nullopt, false or a result code, with filesystem calls given an error_code
 * instead of being left to throw.
 */
#include "engine/data/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/data/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string& RootOverride() {
  static std::string root;
  return root;
}

// A lone "/" survives: "/a//" becomes "/a", and "///" becomes "/".
std::string StripTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string Absolute(std::string_view path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(std::string(path)), ec);
  if (ec) p = fs::path(std::string(path));
  return StripTrailingSlashes(p.lexically_normal().string());
}

// The components of a relative path, "." and empty ones dropped; nullopt for ".." or NUL.
std::optional<std::string> CleanRelative(std::string_view rel) {
  // System calls end a path at the first NUL, so the name used would differ from the one checked.
  if (rel.find('\0') != std::string_view::npos) return std::nullopt;
  std::string out;
  std::size_t i = 0;
  while (i <= rel.size()) {
    std::size_t j = rel.find('/', i);
    if (j == std::string_view::npos) j = rel.size();
    std::string_view part = rel.substr(i, j - i);
    // Refused even where the result would stay inside, as in "a/../b". By contrast "a/./b" comes
    // out as "a/b".
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    i = j + 1;
  }
  return out;
}

std::string Quote(std::string_view s) {
  std::string q(1, '"');
  q.append(s).push_back('"');
  return q;
}

// Compares whole components, so "/data2" is not inside "/data", as a plain string prefix test
// would have it. Equal paths count as inside; DeleteDirectory rules that case out itself.
bool IsInside(const fs::path& child, const fs::path& root) {
  auto c = child.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++c) {
    if (r->empty()) continue;  // trailing separator
    if (c == child.end() || *c != *r) return false;
  }
  return true;
}

}  // namespace

// The first source that is set wins: the override, then the three environment variables, then a
// folder under the working one.
std::string Files::DataPath() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("FERNGATE_DATA_DIR"); env && *env) return Absolute(env);
  // A relative or empty value is passed over and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return StripTrailingSlashes(std::string(xdg)) + "/ferngate";
  if (const char* home = std::getenv("HOME"); home && *home)
    return StripTrailingSlashes(std::string(home)) + "/.local/share/ferngate";
  return Absolute("ferngate-data");
}

// Made absolute here, so a later change of working folder does not move the data root. An empty
// path removes the override.
void Files::SetDataRoot(std::string_view path) { RootOverride() = path.empty() ? std::string() : Absolute(path); }

// An empty name gives the data folder itself. A leading slash is dropped with the other empty
// parts, so "/a" means "a" under the root, whereas Join refuses it.
std::optional<std::string> Files::DataFile(std::string_view relative) {
  auto clean = CleanRelative(relative);
  if (!clean) {
    Log::Warn("Files: refused data path ", Quote(relative));
    return std::nullopt;
  }
  std::string root = DataPath();
  if (!clean->empty()) root.append("/").append(*clean);
  return root;
}

std::optional<std::string> Files::Join(std::string_view base, std::string_view relative) {
  auto clean = relative.empty() || relative.front() == '/' ? std::nullopt : CleanRelative(relative);
  if (!clean) {
    Log::Warn("Files: refused path ", Quote(relative));
    return std::nullopt;
  }
  std::string b = StripTrailingSlashes(std::string(base));
  // Reached for names such as ".", which clean to nothing and mean the base itself.
  if (clean->empty()) return b;
  if (b != "/") b.push_back('/');
  return b.append(*clean);
}

// The order is write, sync, close, rename: whoever opens `path` finds the old content or the new,
// not half of it. The folder must already exist, as the temporary is made in it.
bool Files::WriteAtomic(const std::string& path, std::string_view text) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    Log::Error("Files: cannot write ", Quote(path), ": it is a folder");
    return false;
  }
  // Kept beside the target because rename cannot cross filesystems. mkstemp fills in the X's in
  // place, and IsLeftoverTemporary relies on this name shape.
  std::string tmp = path + ".tmpXXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    Log::Error("Files: cannot write ", Quote(path), ": ", std::strerror(errno));
    return false;
  }
  auto fail = [&](const char* what) {
    // Saved first, since close and unlink may overwrite errno.
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    Log::Error("Files: cannot write ", Quote(path), " (", what, "): ", std::strerror(err));
    return false;
  };
  // mkstemp makes the file private; give it the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    // A write may take only part of the data: if 4096 of 10000 bytes go out, the next pass sends
    // the remaining 5904.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Without this a power cut soon after the rename could leave the new name on a file whose data
  // never reached the disk.
  if (::fsync(fd) != 0) return fail("sync");
  int closed = ::close(fd);
  // Tells `fail` that the descriptor is gone, so it is not closed a second time.
  fd = -1;
  if (closed != 0) return fail("close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
  // Make the rename itself durable; failing here loses nothing.
  std::string dir = fs::path(path).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// A missing file gives nullopt silently; the other failures are logged too.
std::optional<std::string> Files::ReadText(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  if (fs::is_directory(path, ec)) {
    Log::Error("Files: cannot read ", Quote(path), ": it is a folder");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Files: cannot read ", Quote(path));
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // Checks the input stream, not `ss`: an empty file sets failbit on `ss` when nothing is
  // inserted, yet is a valid empty text.
  if (in.bad()) {
    Log::Error("Files: error reading ", Quote(path));
    return std::nullopt;
  }
  return std::move(ss).str();
}

namespace {

constexpr int kMostKept = 1000;

// For "save.json" the names run "save.json.bad", "save.json.2.bad", "save.json.3.bad".
std::string KeptName(const std::string& path, int n) {
  return n == 1 ? path + ".bad" : path + "." + std::to_string(n) + ".bad";
}

bool SameContent(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  char ba[1 << 14], bb[1 << 14];
  while (fa && fb) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    // The last block is usually short, which ends the loop after its bytes have been compared;
    // gcount keeps stale buffer bytes out of the comparison.
    if (fa.gcount() != fb.gcount() || std::memcmp(ba, bb, static_cast<std::size_t>(fa.gcount())) != 0) return false;
  }
  return !fa.bad() && !fb.bad();
}

// The first kept name not yet taken; with `same`, an existing copy identical to the file is
// reported through it instead.
std::optional<std::string> FreeKeptName(const std::string& path, std::optional<std::string>* same = nullptr) {
  // With `same` given, nullopt means either that a twin was found or that the names ran out, so
  // the caller must look at `same` first.
  std::error_code ec;
  for (int n = 1; n <= kMostKept; ++n) {
    std::string name = KeptName(path, n);
    // symlink_status does not follow links, so a dangling link still counts as a taken name.
    if (!fs::exists(fs::symlink_status(name, ec))) return name;
    if (same && SameContent(path, name)) {
      *same = name;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// mkstemp's six letters and digits after ".tmp".
bool IsLeftoverTemporary(std::string_view name) {
  auto at = name.rfind(".tmp");
  // Ten is ".tmp" plus six characters: in "a.json.tmpAb12Cd" the mark is at 6 of 16. Position 0 is
  // refused because no target name would precede it.
  if (at == std::string_view::npos || at == 0 || name.size() - at != 10) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at) + 4, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// Moves the file, so a later load of `path` reports Missing until something is written there
// again.
std::optional<std::string> Files::Quarantine(const std::string& path) {
  auto bad = FreeKeptName(path);
  if (!bad) {
    Log::Error("Files: unreadable file ", Quote(path), " cannot be kept aside: ", kMostKept, " kept already");
    return std::nullopt;
  }
  std::error_code ec;
  fs::rename(path, *bad, ec);
  if (ec) {
    Log::Error("Files: unreadable file ", Quote(path), " cannot be moved aside: ", ec.message());
    return std::nullopt;
  }
  Log::Warn("Files: unreadable file ", Quote(path), " kept aside as ", Quote(*bad));
  return bad;
}

// Leaves the file in place. An identical earlier copy is returned instead of a new one, so loading
// the same file repeatedly does not use up the kept names.
std::optional<std::string> Files::KeepCopy(const std::string& path) {
  std::optional<std::string> same;
  auto copy = FreeKeptName(path, &same);
  if (same) return same;
  if (!copy) {
    Log::Error("Files: ", Quote(path), " was changed on load but cannot be kept aside: ", kMostKept, " kept already");
    return std::nullopt;
  }
  std::error_code ec;
  // With `none`, an existing target is an error and is not overwritten.
  fs::copy_file(path, *copy, fs::copy_options::none, ec);
  if (ec) {
    Log::Error("Files: ", Quote(path), " was changed on load but cannot be kept aside: ", ec.message());
    return std::nullopt;
  }
  Log::Warn("Files: ", Quote(path), " was changed on load; the original is kept as ", Quote(*copy));
  return copy;
}

// Call it only while no WriteAtomic is running in `dir`: its temporary matches the pattern too,
// and removing it would make the rename fail. Subfolders are not searched.
int Files::RemoveLeftoverTemporaries(const std::string& dir) {
  int removed = 0;
  for (const std::string& file : ListFiles(dir)) {
    if (!IsLeftoverTemporary(fs::path(file).filename().string())) continue;
    std::error_code ec;
    if (fs::remove(file, ec)) ++removed;
  }
  if (removed > 0) Log::Info("Files: removed ", removed, " temporary files of writes cut short in ", Quote(dir));
  return removed;
}

// Go by the result, not by `json`: it is left untouched when the file is missing or cannot be
// read, and reset when the content is not an object.
LoadResult Files::LoadJsonObject(const std::string& path, std::optional<ordered_json>& json) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return LoadResult::Missing;
  auto text = ReadText(path);
  if (!text) return LoadResult::Corrupt;  // could not be read (logged); left where it is
  json = JsonParse(*text);
  if (!json || !json->is_object()) {
    if (json) Log::Warn("Files: ", Quote(path), " does not hold a JSON object");
    json.reset();
    // The outcome is not passed on: Corrupt is returned even if the file could not be moved.
    Quarantine(path);
    return LoadResult::Corrupt;
  }
  return LoadResult::Ok;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks whether the folder is there now, because create_directories also returns false when it
  // existed already.
  if (fs::is_directory(path, ec)) return true;
  Log::Error("Files: cannot create folder ", Quote(path));
  return false;
}

bool Files::DeleteFile(const std::string& path) {
  std::error_code ec;
  // Looks at the link itself, so a link to a folder is removed as a link and its target is left
  // alone.
  auto st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st)) return false;
  if (fs::is_directory(st)) {
    Log::Error("Files: not deleting ", Quote(path), ": it is a folder");
    return false;
  }
  if (!fs::remove(path, ec) || ec) {
    Log::Error("Files: cannot delete ", Quote(path), ": ", ec.message());
    return false;
  }
  return true;
}

bool Files::DeleteDirectory(const std::string& path) {
  std::error_code ec;
  // Links are resolved on both sides before comparing, so a link within the data folder that leads
  // elsewhere is refused. With root /d, "/d/a" passes, while "/d" and "/d2" do not.
  fs::path root = fs::weakly_canonical(DataPath(), ec);
  if (ec) root = fs::path(DataPath()).lexically_normal();
  fs::path target = fs::weakly_canonical(Absolute(path), ec);
  if (ec) target = fs::path(Absolute(path));
  if (target == root || !IsInside(target, root)) {
    Log::Error("Files: refused to delete folder ", Quote(path), " (not inside the data folder)");
    return false;
  }
  if (!fs::is_directory(target, ec)) return false;
  fs::remove_all(target, ec);
  if (ec) {
    Log::Error("Files: cannot delete folder ", Quote(path), ": ", ec.message());
    return false;
  }
  return true;
}

std::vector<std::string> Files::ListFiles(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing or unreadable folder sets `ec` and yields an empty list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (it->is_regular_file(fe)) out.push_back(it->path().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
