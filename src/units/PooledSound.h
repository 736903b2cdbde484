#pragma once
#include <functional>
#include <string>

// Plays the one-shot sound of a pooled bullet or effect by clip name. The sound players install
// the call (the sound-effect player's single sound); until then pooled items stay silent.
struct PooledSound {
  static inline std::function<void(const std::string&)> PlaySingleSound;
  static void Play(const std::string& clip) {
    if (!clip.empty() && PlaySingleSound) PlaySingleSound(clip);
  }
};
