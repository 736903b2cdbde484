#pragma once
#include <map>
#include <string>

// The part of the sound mixer the game root drives: exposed levels by name, in decibels
// ("MasterVolume", "MusicVolume", "SoundEffectVolume"). The engine's mixer implements it once it
// lands; until then MemoryMixer keeps the levels so settings round-trip.
class AudioMixerLink {
 public:
  virtual ~AudioMixerLink() = default;
  // False when the mixer has no such level.
  virtual bool SetFloat(const std::string& name, float dB) = 0;
  virtual bool GetFloat(const std::string& name, float& dB) const = 0;
};

// Levels held in memory; every name is accepted.
class MemoryMixer : public AudioMixerLink {
 public:
  bool SetFloat(const std::string& name, float dB) override {
    levels_[name] = dB;
    return true;
  }
  bool GetFloat(const std::string& name, float& dB) const override {
    auto it = levels_.find(name);
    if (it == levels_.end()) return false;
    dB = it->second;
    return true;
  }

 private:
  std::map<std::string, float> levels_;
};
