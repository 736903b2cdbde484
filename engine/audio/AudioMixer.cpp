/*
 * Keeps a decibel level for each mixer group and turns it into linear gain on request. Levels are
 * set by parameter name but gains are asked for by group name, two separate sets of strings. Each
 * successful set, and a reset, raises the changed event, even if the value is the same.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
  groups_ = {{"Master", "MasterVolume", 0.f}, {"Music", "MusicVolume", 0.f}, {"SoundEffect", "SoundEffectVolume", 0.f}};
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  for (Group& g : groups_)
    if (g.parameter == name) {
      g.decibels = decibels;
      changed.Invoke();
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  for (const Group& g : groups_)
    if (g.parameter == name) {
      decibels = g.decibels;
      return true;
    }
  return false;
}

void AudioMixer::Reset() {
  for (Group& g : groups_) g.decibels = 0.f;
  changed.Invoke();
}

float AudioMixer::DbToGain(float decibels) {
  // NaN counts as off as well.
  if (!(decibels > kOffDb)) return 0.f;
  // 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
  return std::pow(10.f, decibels / 20.f);
}

const AudioMixer::Group* AudioMixer::Find(std::string_view group) const {
  for (const Group& g : groups_)
    if (g.name == group) return &g;
  return nullptr;
}

bool AudioMixer::HasGroup(std::string_view group) const { return Find(group) != nullptr; }

float AudioMixer::GroupGain(std::string_view group) const {
  const Group* master = &groups_[0];
  const Group* g = Find(group);
  float gain = DbToGain(master->decibels);
  // The master is skipped here so that its level is not applied twice. With Music and Master both
  // at -20 dB the result is 0.1 x 0.1 = 0.01.
  if (g && g != master) gain *= DbToGain(g->decibels);
  return gain;
}

}  // namespace engine
