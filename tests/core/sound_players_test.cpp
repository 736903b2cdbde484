/*
 * Drives the sound-effect and music players against a backend that writes down each voice it is
 * asked to start, stop or change in gain. The fixture installs that backend before it creates the
 * players, and the tests then read the shared voice map to learn what was started, what was cut
 * and at what gain. Records stay in the map after a stop, so the started and playing counts of one
 * clip can differ. Failed calls are judged by an empty map together with the captured log lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SystemPlayBgm.h"
#include "core/SystemPlaySE.h"
#include "engine/app/EngineWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

namespace {

using engine::AudioClip;

// Silent, but keeps what it was asked, so the voices and gains that would reach a device show.
struct RecordingBackend : engine::SilentBackend {
  // The flag stopped is set only by a Stop call, so it does not tell by itself that a clip has run
  // to its end.
  struct Voice {
    std::string clip;
    bool loop = false;
    float gain = 0.f;
    bool stopped = false;
  };
  // Borrowed from the fixture, whose map has to outlive every call made on this backend.
  std::map<VoiceId, Voice>* voices;
  explicit RecordingBackend(std::map<VoiceId, Voice>* v) : voices(v) {}
  // The base class hands out the id, which then keys the record, so later Stop and SetGain calls
  // find the same voice. The clip is checked for null before its name is read.
  VoiceId Play(const std::shared_ptr<const AudioClip>& c, bool loop, float gain) override {
    VoiceId id = SilentBackend::Play(c, loop, gain);
    (*voices)[id] = {c ? c->name() : "", loop, gain, false};
    return id;
  }
  // The index operator adds a record for an id not seen before, so a stray stop or gain call would
  // also show in a test that expects the map to be empty.
  void Stop(VoiceId v) override { (*voices)[v].stopped = true; }
  void SetGain(VoiceId v, float g) override { (*voices)[v].gain = g; }
  bool audible() const override { return true; }
};

class SoundPlayers : public ::testing::Test {
 protected:
  engine::EngineWorld engine{{.audio = true}};
  std::map<engine::AudioBackend::VoiceId, RecordingBackend::Voice> voices;
  SystemPlaySE* se = nullptr;
  SystemPlayBgm* bgm = nullptr;

  // The mixer is shared by the whole process, so levels set by an earlier test are reset first.
  // The backend goes in before the players exist, so whatever they start lands in the map.
  void SetUp() override {
    engine::Audio::mixer().Reset();
    engine::Audio::SetBackend(std::make_unique<RecordingBackend>(&voices));
    engine::GameObject* root = engine::NewObject("root");
    se = engine::NewObject("se", root->transform())->AddComponent<SystemPlaySE>();
    bgm = engine::NewObject("bgm", root->transform())->AddComponent<SystemPlayBgm>();
    se->SystemSoundList["ShopBuy"] = AudioClip::Silence("shop_buy", 0.5f);
    // A key that is present with a null clip, which is a different case from a key that is absent.
    se->SystemSoundList["Unset"] = nullptr;
    bgm->SystemBGMList["BgmMap"] = AudioClip::Silence("bgm_map", 2.f);
    bgm->SystemBGMList["BgmShop"] = AudioClip::Silence("bgm_shop", 2.f);
  }
  // Runs while the voice map still exists, as the fixture's members are destroyed only after
  // TearDown. The reset also undoes the group levels a test has switched off.
  void TearDown() override {
    engine::Audio::mixer().Reset();
    engine::Audio::Close();
  }
  // Matches by clip name, so voices of two different clip objects with the same name are counted
  // together.
  int Playing(const std::string& clip) const {
    int n = 0;
    for (const auto& [id, v] : voices) n += v.clip == clip && !v.stopped;
    return n;
  }
  int Started(const std::string& clip) const {
    int n = 0;
    for (const auto& [id, v] : voices) n += v.clip == clip;
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.world().Step();
  }
};

TEST_F(SoundPlayers, InstancesAreSetAtCreation) {
  EXPECT_EQ(SystemPlaySE::Instance.get(), se);
  EXPECT_EQ(SystemPlayBgm::Instance.get(), bgm);
  EXPECT_EQ(se->source()->outputAudioMixerGroup, "SoundEffect");
  EXPECT_EQ(bgm->source()->outputAudioMixerGroup, "Music");
}

// With two frames between the calls, the one-shots share the player's source and both go on, while
// the second single sound stops the first voice of its name.
TEST_F(SoundPlayers, OneShotsOverlapWhileASingleVoiceRestarts) {
  se->PlaySystemSound("ShopBuy");
  Frames(2);
  se->PlaySystemSound("ShopBuy");
  EXPECT_EQ(Playing("shop_buy"), 2);
  EXPECT_EQ(se->source()->voiceCount(), 2);

  auto attack = AudioClip::Silence("sword_hit", 0.5f);
  se->PlaySingleSound(attack);
  Frames(2);
  se->PlaySingleSound(attack);
  EXPECT_EQ(Started("sword_hit"), 2);
  EXPECT_EQ(Playing("sword_hit"), 1);  // the first was cut
  // An assertion that ends the test, because the next line dereferences begin().
  ASSERT_EQ(se->SingleSfxList.size(), 1u);
  engine::AudioSource* voice = se->SingleSfxList.begin()->second.get();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->outputAudioMixerGroup, "SoundEffect");
  // Two frames had passed on the first hit, so a position near zero shows a restart and not a
  // continuation.
  EXPECT_NEAR(voice->time(), 0.f, 1e-4f);

  // Another clip of the same name reuses that voice; a new name gets its own.
  se->PlaySingleSound(AudioClip::Silence("sword_hit", 0.3f));
  se->PlaySingleSound(AudioClip::Silence("arrow", 0.3f));
  EXPECT_EQ(se->SingleSfxList.size(), 2u);
  EXPECT_EQ(Playing("sword_hit"), 1);
}

TEST_F(SoundPlayers, TheSameMusicGoesOnAndAMissingKeyLeavesIt) {
  bgm->PlaySystemBgm("BgmMap");
  Frames(30);
  bgm->PlaySystemBgm("BgmMap");
  EXPECT_EQ(Started("bgm_map"), 1);
  EXPECT_GT(bgm->source()->time(), 0.4f);  // not from the start
  // Nothing else has been played in this test, so the first record is the music.
  EXPECT_TRUE(voices.begin()->second.loop);

  // The capture starts here so that only the lines of the failing call are counted.
  engine::Log::Capture log;
  bgm->PlaySystemBgm("BgmNowhere");
  EXPECT_EQ(log.Count("没有找到对应的BGM"), 1u);
  EXPECT_EQ(Playing("bgm_map"), 1);
  EXPECT_EQ(bgm->source()->clip->name(), "bgm_map");

  bgm->PlaySystemBgm("BgmShop");
  EXPECT_EQ(Playing("bgm_map"), 0);
  EXPECT_EQ(Playing("bgm_shop"), 1);
  bgm->Stop();
  EXPECT_FALSE(bgm->source()->isPlaying());
  // Stopped, the same music plays again rather than staying silent.
  bgm->PlaySystemBgm("BgmShop");
  EXPECT_TRUE(bgm->source()->isPlaying());
  // Asking for the current music is ignored only while it plays: after Stop the same key starts a
  // second voice.
  EXPECT_EQ(Started("bgm_shop"), 2);
}

// The effect level is set before the sounds start, which checks the gain given at the start. The
// later changes to the off level must reach voices already running, as a record's gain changes
// only through the backend's SetGain.
TEST_F(SoundPlayers, GainIsVolumeTimesGroupLevelAndOffSilences) {
  engine::AudioMixer& mixer = engine::Audio::mixer();
  mixer.SetFloat("SoundEffectVolume", -6.f);
  se->source()->volume = 0.5f;
  se->PlaySystemSound("ShopBuy");
  se->PlaySingleSound(AudioClip::Silence("hit", 0.5f));
  bgm->PlaySystemBgm("BgmMap");
  const float effect = 0.5f * engine::AudioMixer::DbToGain(-6.f);
  for (const auto& [id, v] : voices) EXPECT_NEAR(v.gain, v.clip == "bgm_map" ? 1.f : effect, 1e-4f) << v.clip;

  mixer.SetFloat("MusicVolume", engine::AudioMixer::kOffDb);
  mixer.SetFloat("SoundEffectVolume", engine::AudioMixer::kOffDb);
  // Compared exactly: the off level has to give a gain of zero, not merely a very small one.
  for (const auto& [id, v] : voices) EXPECT_EQ(v.gain, 0.f) << v.clip;
}

// Each case makes its call twice under a fresh capture, so a single line means that the repeat was
// not reported again. The case without a player has to stay last, since it destroys the player the
// earlier ones use.
TEST_F(SoundPlayers, FailedCallsPlayNothingAndLogOnce) {
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const std::vector<Case> cases = {
      {"unknown key", [&] { se->PlaySystemSound("NoSuchSound"); }},
      {"unset clip", [&] { se->PlaySystemSound("Unset"); }},
      {"null single clip", [&] { se->PlaySingleSound(nullptr); }},
      {"unknown clip file", [&] { se->Play("sounds/none_such.wav"); }},
      {"unset music", [&] { bgm->SystemBGMList["BgmTitle"] = nullptr, bgm->PlaySystemBgm("BgmTitle"); }},
      {"no player", [&] {
         // The second call finds se null and skips the destruction. The frame is stepped before
         // PlayAny so that the object is gone by then.
         if (se) engine::Destroy(se->gameObject()), Frames(1), se = nullptr;
         SystemPlaySE::PlayAny("ShopBuy");
       }},
  };
  for (const Case& c : cases) {
    engine::Log::Capture log;
    c.call();
    c.call();
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(voices.empty()) << c.what;
  }
  EXPECT_EQ(SystemPlaySE::Instance.get(), nullptr);
}

// The objects are made inactive before the component is added, so nothing is enabled until the
// loop, which then enables each one twice.
TEST_F(SoundPlayers, PlaySoundComponentPlaysEachTimeItIsEnabled) {
  engine::GameObject* key = engine::NewObject("button");
  key->SetActive(false);
  key->AddComponent<PlaySound>([](PlaySound& p) {
    p.IsSystemSound = true;
    p.SystemSoundName = "ShopBuy";
  });
  engine::GameObject* clip = engine::NewObject("hit");
  clip->SetActive(false);
  clip->AddComponent<PlaySound>([](PlaySound& p) { p.EffectSound = AudioClip::Silence("whoosh", 0.5f); });
  for (int i = 0; i < 2; ++i) {
    key->SetActive(true);
    clip->SetActive(true);
    key->SetActive(false);
    clip->SetActive(false);
  }
  EXPECT_EQ(Started("shop_buy"), 2);
  EXPECT_EQ(Started("whoosh"), 2);
  // The second whoosh cut the first, and switching its object off did not stop it: the voice does
  // not depend on the object that asked for it.
  EXPECT_EQ(Playing("whoosh"), 1);
}

TEST_F(SoundPlayers, TheRootsPlayersHoldTheCatalogue) {
  engine::GameObject* root = engine::NewObject("GameRoot");
  AddSoundPlayers(*root);
  SystemPlaySE* effects = SystemPlaySE::Instance.get();
  SystemPlayBgm* music = SystemPlayBgm::Instance.get();
  ASSERT_TRUE(effects && music);
  // The fixture's players already exist, so this shows that the newer ones have taken over
  // Instance.
  EXPECT_NE(effects, se);
  std::vector<std::string> keys;
  for (const auto& [key, c] : effects->SystemSoundList) {
    keys.push_back(key);
    EXPECT_NE(c, nullptr) << key;
  }
  for (const auto& [key, c] : music->SystemBGMList) {
    keys.push_back(key);
    EXPECT_NE(c, nullptr) << key;
  }
  // The fixed sizes catch extra keys and the loop below catches absent ones; a sound added to the
  // catalogue needs its number changed here.
  EXPECT_EQ(effects->SystemSoundList.size(), 9u);
  EXPECT_EQ(music->SystemBGMList.size(), 5u);
  for (const engine::SoundCatalogue::Entry& e : engine::SoundCatalogue::Entries())
    EXPECT_EQ((e.music ? music->SystemBGMList : effects->SystemSoundList).count(e.key), 1u) << e.key;

  // A key of the list plays as a one-shot, a content clip file on its own voice.
  effects->Play("Tap");
  effects->Play("sounds/tap.wav");
  // Only the key counts on the player's own source; the clip file is found in the list of single
  // voices under its name without folder and extension.
  EXPECT_EQ(effects->source()->voiceCount(), 1);
  EXPECT_EQ(effects->SingleSfxList.count("tap"), 1u);
}

}  // namespace
