/*
 * Checks how the mixer turns decibel levels into linear gains and how a group's gain is multiplied
 * by the master's. Levels are set by parameter name, and an accepted change is signalled to
 * subscribers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float db, gain;
  } cases[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {-20.f, 0.1f}, {-40.f, 0.01f}, {6.0206f, 2.f},
               {-79.9f, std::pow(10.f, -79.9f / 20.f)}, {-80.f, 0.f}, {-100.f, 0.f}, {NAN, 0.f}};
  // The gain is 10^(db / 20), so -20 gives 0.1. From -80 down it is cut to silence, as it is for
  // NaN, while -79.9 still follows the formula.
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-5f) << c.db;
}

TEST(AudioMixerTest, ExposedLevelsByName) {
  AudioMixer m;
  int changes = 0;
  m.changed.Subscribe([&] { ++changes; });
  float v = 1.f;
  for (const char* name : {"MasterVolume", "MusicVolume", "SoundEffectVolume"}) {
    ASSERT_TRUE(m.GetFloat(name, v)) << name;
    EXPECT_EQ(v, 0.f);
  }
  EXPECT_TRUE(m.SetFloat("MusicVolume", -80.f));
  EXPECT_TRUE(m.GetFloat("MusicVolume", v));
  EXPECT_EQ(v, -80.f);
  // A marker value: a failed GetFloat must leave its output alone.
  v = 7.f;
  EXPECT_FALSE(m.SetFloat("Music", -10.f));  // a group name is not a parameter
  EXPECT_FALSE(m.GetFloat("VoiceVolume", v));
  EXPECT_EQ(v, 7.f);
  EXPECT_EQ(changes, 1);
}

TEST(AudioMixerTest, GroupsPlayUnderTheMaster) {
  AudioMixer m;
  m.SetFloat("MasterVolume", -6.0206f);
  m.SetFloat("SoundEffectVolume", -20.f);
  EXPECT_NEAR(m.GroupGain("Master"), 0.5f, 1e-5f);
  // 0.1 for the group times 0.5 for the master.
  EXPECT_NEAR(m.GroupGain("SoundEffect"), 0.05f, 1e-5f);
  EXPECT_NEAR(m.GroupGain("Music"), 0.5f, 1e-5f);
  EXPECT_NEAR(m.GroupGain("Nope"), 0.5f, 1e-5f);  // unknown groups play as Master
  m.SetFloat("MusicVolume", -80.f);
  EXPECT_EQ(m.GroupGain("Music"), 0.f);
  m.SetFloat("MasterVolume", -80.f);
  EXPECT_EQ(m.GroupGain("SoundEffect"), 0.f);
}

}  // namespace
