#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/data/Assets.h"
#include "engine/data/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of the given samples.
void WriteWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
  auto u32 = [](std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  };
  auto u16 = [](std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string w = "RIFF";
  u32(w, 36 + bytes);
  w += "WAVEfmt ";
  u32(w, 16);
  u16(w, 1);
  u16(w, 1);
  u32(w, 22050);
  u32(w, 44100);
  u16(w, 2);
  u16(w, 16);
  w += "data";
  u32(w, bytes);
  for (std::int16_t v : samples) u16(w, static_cast<std::uint16_t>(v));
  std::ofstream(path, std::ios::binary) << w;
}

class ClipCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ferngate_clips_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    fs::create_directories(root / "sounds");
    WriteWav(root / "sounds" / "tap.wav", {1, 2, 3});
    Assets::ClearCache();  // a folder name may come round again
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

}  // namespace

// Banks made afresh (a new game root each) share the clip decoded first, until the content
// generation moves on; a clip keeps the name it was asked by.
TEST_F(ClipCache, AClipIsDecodedOnceAGeneration) {
  std::shared_ptr<AudioClip> first = SoundBank(root).Get("Tap");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->samples(), (std::vector<std::int16_t>{1, 2, 3}));
  // A changed file is not read again while the generation stays.
  WriteWav(root / "sounds" / "tap.wav", {7, 8});
  EXPECT_EQ(SoundBank(root).Get("Tap"), first);
  EXPECT_EQ(SoundBank(root.string() + "/./").Get("Tap"), first);  // the same file by another spelling
  std::shared_ptr<AudioClip> byFile = SoundBank(root).GetFile("sounds/tap.wav");
  ASSERT_TRUE(byFile);
  EXPECT_NE(byFile, first);
  EXPECT_EQ(byFile->name(), "tap");
  EXPECT_EQ(first->name(), "Tap");

  Assets::ClearCache();
  std::shared_ptr<AudioClip> fresh = SoundBank(root).Get("Tap");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->samples(), (std::vector<std::int16_t>{7, 8}));
  EXPECT_EQ(first->samples(), (std::vector<std::int16_t>{1, 2, 3}));  // held clips stay whole
}

// A file that cannot be read is asked for again, and logged again, by every bank; once it can be
// read, it is.
TEST_F(ClipCache, AFailureIsNotKept) {
  const fs::path file = root / "sounds" / "win.wav";
  std::ofstream(file, std::ios::binary) << "not a sound";
  for (int i = 0; i < 2; ++i) {
    Log::Capture log;
    EXPECT_EQ(SoundBank(root).Get("Win"), nullptr);
    EXPECT_EQ(log.Count("cannot read sound"), 1u);
  }
  WriteWav(file, {5});
  std::shared_ptr<AudioClip> clip = SoundBank(root).Get("Win");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{5}));
}

// Banks loading on several threads at once all get the one clip.
TEST_F(ClipCache, ThreadsGetTheOneClip) {
  std::vector<std::shared_ptr<AudioClip>> got(6);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([this, &got, i] { got[i] = SoundBank(root).Get("Tap"); });
  for (std::thread& t : threads) t.join();
  ASSERT_TRUE(got[0]);
  for (const auto& c : got) EXPECT_EQ(c, got[0]);
}

// A bank on the content store keeps what it gave for a path, and for a key, while the content
// stays: a cleared store or another root is read afresh, and a root without the file has none. A
// file that cannot be read is asked for, and logged, each time.
TEST_F(ClipCache, AStoreBankKeepsItsClipsForTheContent) {
  struct Restore {
    std::string dir;
    ~Restore() { Assets::SetRoot(dir); }
  } restore{Assets::Root()};
  std::ofstream(root / "sounds" / "win.wav", std::ios::binary) << "not a sound";
  Assets::SetRoot(root.string());
  SoundBank bank;
  EXPECT_EQ(bank.LoadedFile("sounds/tap.wav"), nullptr);
  std::shared_ptr<AudioClip> first = bank.GetFile("sounds/tap.wav");
  std::shared_ptr<AudioClip> byKey = bank.Get("Tap");
  ASSERT_TRUE(first && byKey);
  EXPECT_EQ(bank.LoadedFile("sounds/tap.wav"), first);
  EXPECT_EQ(bank.GetFile("sounds/tap.wav"), first);
  for (int i = 0; i < 2; ++i) {
    Log::Capture log;
    EXPECT_EQ(bank.GetFile("sounds/win.wav"), nullptr);
    EXPECT_EQ(bank.LoadedFile("sounds/win.wav"), nullptr);
    EXPECT_EQ(log.Count("cannot read sound"), 1u);
  }

  WriteWav(root / "sounds" / "tap.wav", {7, 8});
  Assets::ClearCache();
  EXPECT_EQ(bank.LoadedFile("sounds/tap.wav"), nullptr);
  std::shared_ptr<AudioClip> fresh = bank.GetFile("sounds/tap.wav");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->samples(), (std::vector<std::int16_t>{7, 8}));
  ASSERT_TRUE(bank.Get("Tap"));
  EXPECT_EQ(bank.Get("Tap")->samples(), (std::vector<std::int16_t>{7, 8}));

  const fs::path other = root / "other";
  fs::create_directories(other / "sounds");
  Assets::SetRoot(other.string());
  EXPECT_EQ(bank.LoadedFile("sounds/tap.wav"), nullptr);
  Log::Capture log;
  EXPECT_EQ(bank.GetFile("sounds/tap.wav"), nullptr);
  EXPECT_EQ(log.Count("no sound file"), 1u);
}
