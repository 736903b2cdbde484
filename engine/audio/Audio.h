#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The process's audio: one mixer and one backend. Until Open is called (and after Close) the
// backend is silent, so tests and tools need no set-up.
class Audio {
 public:
  // Headless runs are silent. Otherwise SDL2_mixer is tried; when no device opens, one log line
  // and the game goes on silent. Returns true when sound reaches a device.
  static bool Open(bool headless);
  static void Close();

  static AudioBackend& backend();
  static AudioMixer& mixer();
  // Replaces the backend (tests). Playing voices are dropped by their sources on their next call.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);

  // The clock voices are timed by: the current world's real (unscaled) time, 0 without a world.
  // Sounds ignore the time scale, as they would on a device.
  static double Now();
};

}  // namespace engine
