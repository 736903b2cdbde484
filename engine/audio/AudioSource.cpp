/*
 * Plays one main clip and any number of overlapping one-shots per source. Whether a voice is
 * playing is worked out from its start time, the clip length and Audio::Now, never asked of the
 * backend, which only receives commands. Every living source is in a shared list, through which
 * mixer changes reach all voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"

namespace engine {

namespace {
// Sources listen to the mixer as one group, so a level change reaches every voice at once.
std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> list;
  return list;
}
}  // namespace

void AudioSource::RefreshAllGains() {
  for (AudioSource* s : Sources()) s->ApplyGains();
}

AudioSource::AudioSource() {
  // A static local, so only the first source constructed subscribes; one subscription then serves
  // the whole list.
  static const auto subscribed = Audio::mixer().changed.Subscribe(&AudioSource::RefreshAllGains);
  (void)subscribed;
  Sources().push_back(this);
}

AudioSource::~AudioSource() {
  // Also reached when a world is torn down without callbacks: no voice may outlive its source.
  if (hasMain_) StopVoice(main_);
  for (Voice& v : shots_) StopVoice(v);
  std::erase(Sources(), this);
}

bool AudioSource::Voice::Playing(double now) const {
  // The sign of pausedAt is the paused flag, which is why -1 stands for running: 0 is a valid
  // time.
  if (!clip || pausedAt >= 0.0) return false;
  if (loop) return clip->length() > 0.f;
  // Frame times are summed in double; a microsecond of slack keeps whole-frame lengths exact.
  return now - start < static_cast<double>(clip->length()) - 1e-6;
}

float AudioSource::effectiveGain() const {
  if (mute) return 0.f;
  // clamp would let NaN through, so it is turned into silence first.
  float v = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  return v * Audio::mixer().GroupGain(outputAudioMixerGroup);
}

void AudioSource::StartVoice(Voice& v, float scale) {
  // The scale is kept with the voice so that ApplyGains can later recompute the gain without
  // losing it.
  v.scale = scale;
  v.start = Audio::Now();
  v.pausedAt = -1.0;
  v.id = Audio::backend().Play(v.clip, v.loop, effectiveGain() * v.scale);
}

void AudioSource::StopVoice(Voice& v) {
  if (v.id) Audio::backend().Stop(v.id);
  v.id = 0;
  v.clip.reset();
  v.pausedAt = -1.0;
}

void AudioSource::Reap() {
  const double now = Audio::Now();
  std::erase_if(shots_, [&](Voice& v) {
    // A paused voice does not count as playing but must survive, or UnPause would have nothing to
    // resume.
    if (v.pausedAt >= 0.0 || v.Playing(now)) return false;
    StopVoice(v);
    return true;
  });
}

void AudioSource::Play() {
  // The old voice is cut before the clip is checked, so Play with no clip acts as a stop for the
  // main voice.
  if (hasMain_) StopVoice(main_);
  hasMain_ = false;
  if (!clip) return;
  if (!Audio::mixer().HasGroup(outputAudioMixerGroup))
    audio_detail::Log("unknown mixer group '" + outputAudioMixerGroup + "'; playing through Master");
  main_.clip = clip;
  main_.loop = loop;
  StartVoice(main_, 1.f);
  hasMain_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot) {
    audio_detail::Log("PlayOneShot without a clip on " + (gameObject() ? name() : std::string("?")));
    return;
  }
  // Finished one-shots are cleared out here, which keeps the list from growing with each shot.
  Reap();
  Voice v;
  v.clip = std::move(shot);
  v.loop = false;
  StartVoice(v, std::max(volumeScale, 0.f));
  shots_.push_back(std::move(v));
}

void AudioSource::Stop() {
  if (hasMain_) StopVoice(main_);
  hasMain_ = false;
  for (Voice& v : shots_) StopVoice(v);
  shots_.clear();
}

void AudioSource::Pause() {
  const double now = Audio::Now();
  auto pause = [&](Voice& v) {
    // Skips voices already paused, so a second Pause does not overwrite the first pause time.
    if (!v.Playing(now)) return;
    v.pausedAt = now;
    Audio::backend().Pause(v.id);
  };
  if (hasMain_) pause(main_);
  for (Voice& v : shots_) pause(v);
}

void AudioSource::UnPause() {
  const double now = Audio::Now();
  auto resume = [&](Voice& v) {
    if (v.pausedAt < 0.0) return;
    // Shifts the start by the length of the pause. Started at 3, paused at 5 and resumed at 9, it
    // becomes 7, so the offset is still 2.
    v.start += now - v.pausedAt;
    v.pausedAt = -1.0;
    Audio::backend().Resume(v.id);
  };
  if (hasMain_) resume(main_);
  for (Voice& v : shots_) resume(v);
}

bool AudioSource::isPlaying() const {
  const double now = Audio::Now();
  // hasMain_ stays set after a clip runs out by itself, so the time check is needed as well.
  if (hasMain_ && main_.Playing(now)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](const Voice& v) { return v.Playing(now); });
}

float AudioSource::time() const {
  if (!hasMain_ || !main_.clip) return 0.f;
  // While paused, time is frozen at the moment of the pause.
  const double now = main_.pausedAt >= 0.0 ? main_.pausedAt : Audio::Now();
  const double len = main_.clip->length();
  double t = now - main_.start;
  if (len <= 0.0) return 0.f;
  // Wraps the elapsed time: 6 s into a loop of 2.5 s reads 1.
  if (main_.loop) return static_cast<float>(std::fmod(t, len));
  return t < len ? static_cast<float>(t) : 0.f;
}

int AudioSource::voiceCount() const {
  const double now = Audio::Now();
  int n = hasMain_ && (main_.Playing(now) || main_.pausedAt >= 0.0) ? 1 : 0;
  for (const Voice& v : shots_) n += (v.Playing(now) || v.pausedAt >= 0.0) ? 1 : 0;
  return n;
}

void AudioSource::ApplyGains() {
  const float g = effectiveGain();
  if (hasMain_ && main_.id) Audio::backend().SetGain(main_.id, g);
  for (const Voice& v : shots_)
    if (v.id) Audio::backend().SetGain(v.id, g * v.scale);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
