#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Where voices are heard. Voice ids are never reused; 0 means "not playing". Whether a voice is
// still playing is tracked by the sources themselves, so every backend behaves alike.
class AudioBackend {
 public:
  using VoiceId = std::uint64_t;
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // True when sound reaches a device.
  virtual bool audible() const = 0;
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;

 protected:
  // Shared by all backends, so a voice of a replaced backend never matches a new one.
  static VoiceId NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
  }
};

// Plays nothing: headless runs, and any run without an audio device.
class SilentBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool audible() const override { return false; }
  VoiceId Play(const std::shared_ptr<const AudioClip>&, bool, float) override { return NextVoiceId(); }
  void Stop(VoiceId) override {}
  void Pause(VoiceId) override {}
  void Resume(VoiceId) override {}
  void SetGain(VoiceId, float) override {}
};

// SDL2_mixer on the default device (or the one SDL_AUDIODRIVER names). Null with a reason in
// `error` when no device opens.
std::unique_ptr<AudioBackend> MakeSdlMixerBackend(std::string* error);

}  // namespace engine
