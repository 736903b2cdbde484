#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The game's mixer: groups "Master", "Music" and "SoundEffect", each with an exposed level in
// decibels ("MasterVolume", "MusicVolume", "SoundEffectVolume"; 0 dB on start). -80 dB or below is
// off. A source's gain is its volume x its group's level x the master level.
class AudioMixer {
 public:
  static constexpr float kOffDb = -80.f;

  AudioMixer();

  // False for an unknown parameter name (nothing changes).
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;
  // Back to 0 dB.
  void Reset();

  // Linear gain of a group including the master level; an unknown group plays as "Master".
  float GroupGain(std::string_view group) const;
  bool HasGroup(std::string_view group) const;

  // 10^(dB/20), 0 at or below -80 dB.
  static float DbToGain(float decibels);

  // Raised after a level changes.
  Event<> changed;

 private:
  struct Group {
    std::string name;
    std::string parameter;
    float decibels = 0.f;
  };
  const Group* Find(std::string_view group) const;
  std::vector<Group> groups_;  // [0] is the master
};

}  // namespace engine
