/*
 * Exercises the file layer on real temporary folders: how the data root is chosen, how paths are
 * joined, how writes replace a file, and what loading does with damaged JSON. The fixture creates
 * a folder, installs it as the data root and removes it afterwards. That root is shared state set
 * through Files::SetDataRoot, so a test that changes it has to reset it. Set-up and checks mostly
 * go through plain streams, which keeps them independent of the code under test, and log captures
 * count the messages of expected failures.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/data/Files.h"
#include "engine/data/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Visit's call order is the key order that SavedRecordsLoadBack compares as exact text, so
// reordering the calls breaks that test.
struct Settings {
  bool MasterSwitch = true;
  float MusicVolume = 0.f;
  int Count = 3;
  template <class V>
  void Visit(V& v) {
    v("MasterSwitch", MasterSwitch);
    v("MusicVolume", MusicVolume);
    v("Count", Count);
  }
};

// Binary mode returns the bytes as stored. A file that cannot be opened gives an empty string, so
// a match with non-empty text also proves that the file exists.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A fresh data root for each test.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ferngate_files_XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so it needs a writable buffer, and root can
    // be set only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    Files::SetDataRoot(root);
  }
  void TearDown() override {
    // The override is dropped first, so no later test inherits a root that has been deleted.
    Files::SetDataRoot("");
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(root, ec);
  }
  std::string root;
};

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  // The old value is copied before the change, since setenv may invalidate the pointer that getenv
  // returned. A null value means unset.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  // Nested changes to one variable unwind in reverse: xdgSet restores the unset state that xdg
  // made, then xdg restores what the process started with.
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive this object; the string literals passed here do.
  const char* name_;
  // Empty when the variable was not set, which differs from being set to an empty string.
  std::optional<std::string> old_;
};

}  // namespace

// Sources are added from the weakest to the strongest while the weaker ones stay set, so each step
// proves precedence. The HOME and XDG forms get a ferngate folder appended; the variable and the
// override name the folder itself.
TEST(DataFilesRoot, OverrideThenEnvironmentThenXdgThenHome) {
  EnvVar home("HOME", "/home/player");
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  EnvVar dir("FERNGATE_DATA_DIR", nullptr);
  Files::SetDataRoot("");
  EXPECT_EQ(Files::DataPath(), "/home/player/.local/share/ferngate");
  {
    EnvVar relativeXdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Files::DataPath(), "/home/player/.local/share/ferngate");
  }
  EnvVar xdgSet("XDG_DATA_HOME", "/xdg/");
  EXPECT_EQ(Files::DataPath(), "/xdg/ferngate");
  EnvVar dirSet("FERNGATE_DATA_DIR", "/from/env/");
  EXPECT_EQ(Files::DataPath(), "/from/env");
  Files::SetDataRoot("/from/flag//");
  EXPECT_EQ(Files::DataPath(), "/from/flag");
  Files::SetDataRoot("");
  EXPECT_EQ(Files::DataPath(), "/from/env");
}

TEST_F(DataFiles, PathJoiningNeverLeavesTheBase) {
  EXPECT_EQ(Files::DataFile("/GameData/SystemSetting.json"), root + "/GameData/SystemSetting.json");
  EXPECT_EQ(Files::DataFile("GameData/./a.json"), root + "/GameData/a.json");
  EXPECT_EQ(Files::Join("/base/", "Save//Tutorial_Save.json"), "/base/Save/Tutorial_Save.json");
  // Only a whole segment of two dots means the parent folder; a name that merely starts with dots
  // is ordinary.
  EXPECT_EQ(Files::Join("/base", "...json"), "/base/...json");
  Log::Capture log;
  // Join refuses a leading slash, which DataFile accepts above. It also refuses a/.. although that
  // would end at the base itself. The length 3 keeps the zero byte inside the string.
  const std::string refused[] = {"/etc/passwd", "..", "../x", "a/../../x", "a/..", std::string("a\0b", 3), ""};
  for (const std::string& r : refused) EXPECT_FALSE(Files::Join("/base", r).has_value()) << r;
  EXPECT_FALSE(Files::DataFile("/../outside").has_value());
  EXPECT_FALSE(Files::DataFile(std::string("x\0", 2)).has_value());
}

TEST_F(DataFiles, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  std::string path = root + "/a.json";
  ASSERT_TRUE(Files::WriteAtomic(path, "old"));
  ASSERT_TRUE(Files::WriteAtomic(path, "new 新"));
  EXPECT_EQ(Files::ReadText(path), "new 新");
  EXPECT_EQ(Files::ListFiles(root), std::vector<std::string>{path});
}

TEST_F(DataFiles, FailedWritesLeaveThePreviousFileIntact) {
  Log::Capture log;
  // The target is a folder.
  std::string dir = root + "/folder";
  ASSERT_TRUE(Files::CreateDirectories(dir));
  Put(dir + "/inside.txt", "keep");
  EXPECT_FALSE(Files::WriteAtomic(dir, "x"));
  EXPECT_EQ(Slurp(dir + "/inside.txt"), "keep");
  // The folder is missing.
  EXPECT_FALSE(Files::WriteAtomic(root + "/missing/a.json", "x"));
  // The temporary file cannot be made (its name would be too long): the old file stays.
  std::string longName = root + "/" + std::string(250, 'n');
  // A 250-character name fits the usual 255-byte limit, but a suffix such as .tmpA1b2C3 adds ten
  // and makes 260.
  Put(longName, "previous");
  EXPECT_FALSE(Files::WriteAtomic(longName, "replacement"));
  EXPECT_EQ(Slurp(longName), "previous");
  EXPECT_EQ(Files::ListFiles(root), std::vector<std::string>{longName});
  // One message for each refused write: the folder target, the missing parent and the long name.
  EXPECT_EQ(log.Count("cannot write"), 3u);
}

TEST_F(DataFiles, SavedRecordsLoadBack) {
  std::string path = root + "/SystemSetting.json";
  Settings s;
  s.MusicVolume = -80.f;
  s.Count = 9;
  ASSERT_TRUE(Files::SaveJsonFile(path, s, false));
  EXPECT_EQ(Slurp(path), R"({"MasterSwitch":true,"MusicVolume":-80.0,"Count":9})");
  Settings back;
  EXPECT_EQ(Files::LoadJsonFile(path, back), LoadResult::Ok);
  EXPECT_EQ(back.MusicVolume, -80.f);
  EXPECT_EQ(back.Count, 9);
  EXPECT_EQ(Files::LoadJsonFile(root + "/none.json", back), LoadResult::Missing);
}

TEST_F(DataFiles, CorruptFilesAreMovedAsideAndDefaultsKept) {
  std::string path = root + "/GlobalGameData.json";
  Log::Capture log;
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"Count\": 5,", ".bad"}, {"[1, 2]", ".2.bad"}, {"", ".3.bad"},
      {"{\"a\":" + deep + ",\"b\":1}", ".4.bad"}};  // nested past the limit: refused before parsing
  for (const auto& [text, kept] : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    Put(path, text);
    Settings s;
    // Differs from the member default of 3, so finding 7 afterwards shows that the record was left
    // alone, not reset.
    s.Count = 7;
    EXPECT_EQ(Files::LoadJsonFile(path, s), LoadResult::Corrupt);
    EXPECT_EQ(s.Count, 7);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(Slurp(path + kept), text);  // every one is kept; none replaces an earlier one
  }
  EXPECT_EQ(log.Count("kept aside as"), 4u);
  EXPECT_TRUE(log.Contains("nested deeper than"));
  // Once aside, the next load sees no file.
  Settings s;
  EXPECT_EQ(Files::LoadJsonFile(path, s), LoadResult::Missing);
}

TEST_F(DataFiles, DeletingStaysInsideTheDataFolder) {
  // A sibling whose path starts with the same characters as root, so a plain prefix comparison
  // would take it for an inside path.
  std::string outside = root + "_outside";
  ASSERT_TRUE(Files::CreateDirectories(outside + "/keep"));
  ASSERT_TRUE(Files::CreateDirectories(root + "/storyLevelGameSave/sub"));
  Put(root + "/storyLevelGameSave/b.json", "b");
  Put(root + "/storyLevelGameSave/a.json", "a");
  fs::create_directory_symlink(outside, root + "/link");

  EXPECT_EQ(Files::ListFiles(root + "/storyLevelGameSave"),
            (std::vector<std::string>{root + "/storyLevelGameSave/a.json", root + "/storyLevelGameSave/b.json"}));
  EXPECT_TRUE(Files::ListFiles(root + "/nothing").empty());

  Log::Capture log;
  EXPECT_FALSE(Files::DeleteDirectory(root));
  EXPECT_FALSE(Files::DeleteDirectory(root + "/"));
  EXPECT_FALSE(Files::DeleteDirectory(root + "/storyLevelGameSave/.."));
  EXPECT_FALSE(Files::DeleteDirectory(outside));
  EXPECT_FALSE(Files::DeleteDirectory(root + "/link"));  // a link out of the folder
  EXPECT_TRUE(Files::IsDirectory(outside + "/keep"));

  EXPECT_TRUE(Files::DeleteFile(root + "/storyLevelGameSave/a.json"));
  EXPECT_FALSE(Files::DeleteFile(root + "/storyLevelGameSave/a.json"));
  // sub is an empty folder, which a general remove call would delete; DeleteFile must accept files
  // only.
  EXPECT_FALSE(Files::DeleteFile(root + "/storyLevelGameSave/sub"));
  EXPECT_TRUE(Files::DeleteDirectory(root + "/storyLevelGameSave"));
  EXPECT_FALSE(Files::Exists(root + "/storyLevelGameSave"));
  EXPECT_TRUE(Files::IsDirectory(root));
  // This folder lies beside root, so TearDown does not remove it.
  fs::remove_all(outside);
}

namespace {

TEST_F(DataFiles, AFileChangedOnLoadIsCopiedAsideOnceAndLeftInPlace) {
  std::string path = root + "/SystemSetting.json";
  const std::string text = R"({"MasterSwitch":1,"Count":4})";
  Put(path, text);
  Log::Capture log;
  // The second pass meets the .bad copy made by the first and must recognise it as identical.
  for (int load = 0; load < 2; ++load) {
    Settings s;
    EXPECT_EQ(Files::LoadJsonFile(path, s), LoadResult::Ok);
    EXPECT_TRUE(s.MasterSwitch);  // the wrong kind keeps its value
    EXPECT_EQ(s.Count, 4);
  }
  EXPECT_EQ(Slurp(path), text);
  EXPECT_EQ(Slurp(path + ".bad"), text);
  EXPECT_FALSE(Files::Exists(path + ".2.bad"));  // an identical copy is not made twice
  EXPECT_EQ(log.Count("the original is kept as"), 1u);
  // A different file is a new copy beside the first.
  Put(path, R"({"Count":"x"})");
  EXPECT_EQ(Files::KeepCopy(path), path + ".2.bad");
  EXPECT_EQ(Slurp(path + ".bad"), text);
}

TEST_F(DataFiles, TemporaryFilesOfACutShortWriteAreRemoved) {
  ASSERT_TRUE(Files::CreateDirectories(root + "/GameData"));
  // Only names with exactly six characters after .tmp count as leftovers: keep.tmp has none,
  // notes.tmp-file has five and a.json.tmpAB has two.
  for (const char* name : {"GlobalGameData.json.tmpA1b2C3", "SystemSetting.json.tmpzzzzzz", "keep.tmp",
                           "GlobalGameData.json", "notes.tmp-file", "a.json.tmpAB"})
    Put(root + "/GameData/" + name, "x");
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(root + "/GameData"), 2);
  EXPECT_EQ(Files::ListFiles(root + "/GameData"),
            (std::vector<std::string>{root + "/GameData/GlobalGameData.json", root + "/GameData/a.json.tmpAB",
                                      root + "/GameData/keep.tmp", root + "/GameData/notes.tmp-file"}));
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(root + "/none"), 0);
}

}  // namespace
