#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::AfterLateUpdate() {
  // Nothing to tell a silent backend.
  if (Audio::backend().audible()) AudioSource::RefreshAllGains();
}

}  // namespace engine
