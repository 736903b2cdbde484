/*
 * Plays clips through AudioSource components in a stepped world and checks how long voices last,
 * which gains they get and how clips and devices are opened. Most tests run on a silent backend,
 * where a voice still ages by 1/60 s a frame and ends with its clip. The gain test installs a
 * recording backend instead, and the last one opens real SDL drivers. Backend and mixer are
 * static, so the fixture closes and resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/core/Core.h"
#include "engine/data/Log.h"

using namespace engine;

namespace {

// Silent, but remembers what it was asked, to check the gains that reach a device.
struct RecordingBackend : SilentBackend {
  std::map<VoiceId, float> gains;
  std::map<VoiceId, bool> stopped;
  VoiceId Play(const std::shared_ptr<const AudioClip>& c, bool loop, float gain) override {
    // The base class still hands out the voice id; only the gain is noted on top.
    VoiceId id = SilentBackend::Play(c, loop, gain);
    gains[id] = gain;
    return id;
  }
  void Stop(VoiceId v) override { stopped[v] = true; }
  void SetGain(VoiceId v, float g) override { gains[v] = g; }
  bool audible() const override { return true; }
};

// The environment variable wins over the content folder of the source tree, whose path is fixed at
// compile time.
std::string ContentDir() {
  if (const char* c = std::getenv("FERNGATE_CONTENT")) return c;
  return std::string(FERNGATE_SOURCE_DIR) + "/content";
}

class AudioSourceTest : public ::testing::Test {
 protected:
  EngineWorld engine{{.audio = true}};
  World& world = engine.world();
  void SetUp() override {
    Audio::Close();
    Audio::mixer().Reset();
  }
  // Runs before the engine member is destroyed, so sources can still exist when the backend
  // closes.
  void TearDown() override {
    Audio::mixer().Reset();
    Audio::Close();
  }
  // The fields are set in the callback given to AddComponent, because a source with playOnAwake
  // starts playing within that call and needs its clip by then. Without a clip the source serves
  // for one-shots.
  AudioSource* Source(std::shared_ptr<AudioClip> clip = nullptr, bool playOnAwake = false) {
    GameObject* go = NewObject("speaker");
    return go->AddComponent<AudioSource>([&](AudioSource& s) {
      s.clip = clip;
      s.playOnAwake = playOnAwake;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTime) {
  AudioSource* s = Source(AudioClip::Silence("beep", 0.5f));  // 30 frames
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Time::SetTimeScale(0.f);  // a paused game still hears its sounds end
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.f / 60.f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  // The time scale is static too, and the fixture does not restore it.
  Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, LoopPauseStopAndRestart) {
  AudioSource* s = Source(AudioClip::Silence("bgm", 0.25f));
  s->loop = true;
  s->Play();
  // 100 frames are 1.67 s, more than six lengths of the 0.25 s clip, so only looping keeps it
  // playing.
  Frames(100);
  EXPECT_TRUE(s->isPlaying());
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  float at = s->time();
  Frames(10);
  EXPECT_FLOAT_EQ(s->time(), at);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->loop = false;
  s->Play();
  // 10 frames are 0.167 s, short of the clip's end, so the next Play meets a voice that is still
  // running.
  Frames(10);
  s->Play();  // restarts from the start
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = Source();
  auto shop = AudioClip::Silence("ShopBuy", 0.2f);  // 12 frames
  s->PlayOneShot(shop);
  Frames(5);
  s->PlayOneShot(shop, 0.5f);
  EXPECT_EQ(s->voiceCount(), 2);
  EXPECT_TRUE(s->isPlaying());
  // The first shot ends at frame 12 = 5 + 7. The second began at frame 5 and ends at 17, after the
  // next five frames.
  Frames(7);
  EXPECT_EQ(s->voiceCount(), 1);
  Frames(5);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(nullptr);  // logged and skipped
  EXPECT_EQ(s->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsEnableAndDisableStops) {
  auto clip = AudioClip::Silence("loop", 1.f);
  AudioSource* s = Source(clip, true);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  Frames(30);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Enabling again starts the clip from its beginning; it does not resume where it was stopped.
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GainsFollowTheMixerAndTheSourceVolume) {
  auto* rec = new RecordingBackend;
  // The unique_ptr takes ownership, so rec may be used only while this backend stays installed.
  Audio::SetBackend(std::unique_ptr<AudioBackend>(rec));
  AudioSource* music = Source(AudioClip::Silence("bgm", 10.f));
  music->outputAudioMixerGroup = "Music";
  music->volume = 0.5f;
  music->Play();
  AudioSource* sfx = Source();
  sfx->outputAudioMixerGroup = "SoundEffect";
  sfx->PlayOneShot(AudioClip::Silence("hit", 10.f), 0.5f);
  ASSERT_EQ(rec->gains.size(), 2u);
  // The map is sorted by voice id, so the first entry is the music and the last the effect, as
  // long as ids grow with each Play.
  auto musicVoice = rec->gains.begin()->first;
  auto sfxVoice = rec->gains.rbegin()->first;
  EXPECT_FLOAT_EQ(rec->gains[musicVoice], 0.5f);
  // The source volume of 1 times the one-shot's own scale of 0.5.
  EXPECT_FLOAT_EQ(rec->gains[sfxVoice], 0.5f);

  Audio::mixer().SetFloat("MusicVolume", -80.f);  // the off switch
  // No frame has passed: a mixer change reaches playing voices at once, unlike a change to the
  // volume field below.
  EXPECT_EQ(rec->gains[musicVoice], 0.f);
  EXPECT_FLOAT_EQ(rec->gains[sfxVoice], 0.5f);
  EXPECT_TRUE(music->isPlaying());  // silenced, not stopped
  Audio::mixer().SetFloat("MasterVolume", -20.f);
  // 0.5 for the shot times 0.1 for the master at -20 dB.
  EXPECT_NEAR(rec->gains[sfxVoice], 0.05f, 1e-6f);

  sfx->volume = 0.2f;  // set as a field: applied after the frame's LateUpdate
  Frames(1);
  // 0.2 source volume times 0.5 shot scale times 0.1 master.
  EXPECT_NEAR(rec->gains[sfxVoice], 0.01f, 1e-6f);
  // The source's own gain leaves out the scale of a single shot: 0.2 times 0.1.
  EXPECT_NEAR(sfx->effectiveGain(), 0.02f, 1e-6f);

  Destroy(music->gameObject());
  // Destroy takes effect at the end of a frame, so the voice is stopped only once the world has
  // stepped.
  Frames(1);
  EXPECT_TRUE(rec->stopped[musicVoice]);
}

TEST_F(AudioSourceTest, CatalogueSoundsLoad) {
  SoundBank bank(ContentDir());
  for (const auto& e : SoundCatalogue::Entries()) {
    auto clip = bank.Get(e.key);
    ASSERT_TRUE(clip) << e.key;
    EXPECT_EQ(clip->name(), e.key);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    if (e.music) EXPECT_GT(clip->length(), 2.f) << e.key;
    else EXPECT_LT(clip->length(), 1.f) << e.key;
  }
  // Both calls must return the same clip object, not two decoded copies.
  EXPECT_EQ(bank.Get("ShopBuy"), bank.Get("ShopBuy"));
  EXPECT_EQ(bank.Get("../settings"), nullptr);  // only known keys, never a path
  EXPECT_EQ(AudioClip::LoadWav(ContentDir() + "/sounds/none.wav", "x"), nullptr);

  auto map = bank.GetFile("sounds/bgm_map.wav");
  ASSERT_TRUE(map);
  // A clip fetched by path is named after its file, without folder or extension.
  EXPECT_EQ(map->name(), "bgm_map");
  // With the default content folder this path leads back to a real file, so the null shows that
  // the way out of the root is refused.
  EXPECT_EQ(bank.GetFile("../content/sounds/tap.wav"), nullptr);
  EXPECT_EQ(bank.GetFile("/etc/hostname"), nullptr);

  SoundBank store;  // through the content store
  // Catalogue keys need not be ASCII.
  ASSERT_TRUE(store.Get("获得卡牌"));
  EXPECT_TRUE(store.GetFile("sounds/tap.wav"));
  EXPECT_EQ(store.GetFile("sounds/none.wav"), nullptr);
}

// SDL's dummy driver opens without hardware; a driver that does not exist opens nothing.
TEST_F(AudioSourceTest, DeviceOrSilence) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied before the first setenv, which may invalidate the pointer from getenv. Afterwards the
  // old pointer is only tested for null.
  std::string saved = old ? old : "";

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    Log::Capture log;
    // Open returns false when no device could be had and leaves a backend that is not audible but
    // still runs voices, as the source below shows.
    EXPECT_FALSE(Audio::Open(false));
    EXPECT_EQ(log.Count("[audio] no audio device"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);  // one line, and the game goes on
  }
  EXPECT_FALSE(Audio::backend().audible());
  AudioSource* s = Source(AudioClip::Silence("x", 0.1f));
  s->Play();
  EXPECT_TRUE(s->isPlaying());  // the game goes on

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Audio::Open(false));
  EXPECT_TRUE(Audio::backend().audible());
  SoundBank bank(ContentDir());
  AudioSource* music = Source(bank.Get("BgmMap"));
  music->loop = true;
  music->Play();
  // The one-shot gets a voice of its own beside the looping clip of the same source.
  music->PlayOneShot(bank.Get("Tap"));
  Frames(3);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  Audio::Close();
  EXPECT_FALSE(Audio::backend().audible());

  EXPECT_FALSE(Audio::Open(true));  // headless is always silent
  // Puts the variable back as it was, or removes it if it was unset, since the environment
  // outlives this test.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
