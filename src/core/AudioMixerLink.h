#pragma once
#include <map>
#include <string>
#include <string_view>

// The part of the sound mixer the game root drives: exposed levels by name, in decibels
// ("MasterVolume", "MusicVolume", "SoundEffectVolume"). The calls are those of the engine's
// AudioMixer, so an adapter over it is one line each; until it is connected MemoryMixer keeps the
// levels.
class AudioMixerLink {
 public:
  virtual ~AudioMixerLink() = default;
  // False when the mixer has no such level.
  virtual bool SetFloat(std::string_view name, float dB) = 0;
  virtual bool GetFloat(std::string_view name, float& dB) const = 0;
};

// Levels held in memory; every name is accepted.
class MemoryMixer : public AudioMixerLink {
 public:
  bool SetFloat(std::string_view name, float dB) override {
    levels_[std::string(name)] = dB;
    return true;
  }
  bool GetFloat(std::string_view name, float& dB) const override {
    auto it = levels_.find(name);
    if (it == levels_.end()) return false;
    dB = it->second;
    return true;
  }

 private:
  std::map<std::string, float, std::less<>> levels_;
};
