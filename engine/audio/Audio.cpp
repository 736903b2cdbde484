/*
 * Holds the process-wide sound backend and mixer as function-local statics, built on first use.
 * The backend slot is never null: it starts silent, and opening, closing or replacing it puts
 * another object there. Replacing it destroys the old backend, so references from backend() must
 * not be kept across such calls.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Backend() {
  static std::unique_ptr<AudioBackend> b = std::make_unique<SilentBackend>();
  return b;
}
}  // namespace

bool Audio::Open(bool headless) {
  if (headless) {
    Backend() = std::make_unique<SilentBackend>();
    return false;
  }
  std::string error;
  if (auto b = MakeSdlMixerBackend(&error)) {
    Backend() = std::move(b);
    return true;
  }
  audio_detail::Log("no audio device (" + error + "); playing silently");
  Backend() = std::make_unique<SilentBackend>();
  return false;
}

void Audio::Close() { Backend() = std::make_unique<SilentBackend>(); }

AudioBackend& Audio::backend() { return *Backend(); }

AudioMixer& Audio::mixer() {
  static AudioMixer m;
  return m;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  Backend() = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

double Audio::Now() { return World::HasCurrent() ? World::Current().clock().unscaledTime : 0.0; }

}  // namespace engine
