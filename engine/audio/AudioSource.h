#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips through a mixer group. Timing is kept here, in real time (Audio::Now), so isPlaying
// is the same with a device or silent. Disabling the source or deactivating its object stops it;
// with playOnAwake it plays its clip each time it becomes enabled.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.f;                          // 0..1
  std::string outputAudioMixerGroup = "Master";  // "Master", "Music" or "SoundEffect"
  bool playOnAwake = true;
  bool mute = false;

  // Plays `clip` from the start (a voice already playing is cut).
  void Play();
  void Stop();           // the clip and every one-shot
  void Pause();          // the clip and every one-shot; UnPause goes on where they were
  void UnPause();
  // Plays a clip once beside whatever plays; one-shots overlap freely.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.f);

  // True while the clip or a one-shot is playing (not while paused).
  bool isPlaying() const;
  // Seconds into the clip (0 when it is not playing).
  float time() const;
  // volume x group level x master level (0 when muted).
  float effectiveGain() const;
  int voiceCount() const;

  // Pushes the current gains to the backend; the mixer calls it on every level change.
  void ApplyGains();
  // Every source; volume set as a field is heard from here on (the audio system calls it each frame).
  static void RefreshAllGains();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    AudioBackend::VoiceId id = 0;
    double start = 0.0;     // Now() at which offset 0 would have played
    double pausedAt = -1.0;  // Now() when paused, -1 when running
    bool loop = false;
    float scale = 1.f;
    bool Playing(double now) const;
  };
  void StartVoice(Voice& v, float scale);
  void StopVoice(Voice& v);
  void Reap();

  Voice main_;
  bool hasMain_ = false;
  std::vector<Voice> shots_;
};

}  // namespace engine
