/*
 * Plays voices on a fixed set of SDL_mixer channels. Play converts the clip to the device's
 * format, or takes it from the cache, starts it on a free channel and records the link between
 * voice and channel both ways. Later commands look the channel up through that link and do nothing
 * if it has passed to another voice. Open must succeed before anything is played.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

int ToMixVolume(float gain) {
  // Written as a negation so that NaN gives 0 too.
  if (!(gain > 0.f)) return 0;
  // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64; gains above 1 are capped.
  return static_cast<int>(std::lround(std::min(gain, 1.f) * MIX_MAX_VOLUME));
}

// Effects and music alike play on mixer channels; music is simply a looping chunk.
class SdlMixerBackend : public AudioBackend {
 public:
  ~SdlMixerBackend() override {
    // After a failed Open there is nothing to shut down, as Open has undone its own steps.
    if (!opened_) return;
    // Channels halt first because they read from the chunks, and chunks are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
      *error = SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
      *error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannels);
    int channels = 0;
    // The device may have opened with other settings than those asked for; clips are converted to
    // what it reports.
    Mix_QuerySpec(&rate_, &format_, &channels);
    channels_ = channels;
    owner_.assign(kChannels, 0);
    opened_ = true;
    return true;
  }

  const char* name() const override { return "sdl-mixer"; }
  bool audible() const override { return true; }

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
    VoiceId id = NextVoiceId();
    // An id is returned even when nothing can be heard, so the source times the voice as usual.
    if (!clip) return id;
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return id;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return id;  // every channel busy: this sound is dropped
    // The channel is known only once playback has begun. Setting the volume also replaces what the
    // channel's previous voice left behind.
    Mix_Volume(ch, ToMixVolume(gain));
    owner_[static_cast<std::size_t>(ch)] = id;
    channelOf_[id] = ch;
    return id;
  }
  void Stop(VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) Mix_HaltChannel(ch);
    channelOf_.erase(v);
  }
  void Pause(VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) Mix_Pause(ch);
  }
  void Resume(VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) Mix_Resume(ch);
  }
  void SetGain(VoiceId v, float gain) override {
    if (int ch = Channel(v); ch >= 0) Mix_Volume(ch, ToMixVolume(gain));
  }

 private:
  struct Cached {
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
  };

  // The channel still playing this voice, or -1 once another voice took it over.
  int Channel(VoiceId v) {
    auto it = channelOf_.find(v);
    if (it == channelOf_.end()) return -1;
    int ch = it->second;
    // A voice that ends by itself leaves its map entry behind. Once the channel is reused the
    // owner differs, and the stale entry is dropped, so an old id cannot stop or change a newer
    // sound.
    if (owner_[static_cast<std::size_t>(ch)] != v) {
      channelOf_.erase(it);
      return -1;
    }
    return ch;
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second.chunk;
    const auto& s = clip.samples();
    if (s.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
      audio_detail::Log(std::string("cannot convert ") + clip.name() + ": " + SDL_GetError());
      return nullptr;
    }
    Cached c;
    const std::size_t bytes = s.size() * sizeof(std::int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input.
    c.data.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.data.data(), s.data(), bytes);
    cvt.buf = c.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      audio_detail::Log(std::string("cannot convert ") + clip.name() + ": " + SDL_GetError());
      return nullptr;
    }
    const Uint32 len = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
    // The chunk points into this buffer without copying it, so the buffer has to live as long as
    // the chunk.
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), len);
    if (!c.chunk) return nullptr;
    Mix_Chunk* out = c.chunk;
    // Moving the vector hands over its heap block unchanged, so the chunk's pointer stays valid
    // inside the map.
    chunks_.emplace(clip.id(), std::move(c));
    return out;
  }

  bool opened_ = false;
  int rate_ = 0;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::vector<VoiceId> owner_;
  std::unordered_map<VoiceId, int> channelOf_;
  std::unordered_map<std::uint64_t, Cached> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlMixerBackend(std::string* error) {
  auto b = std::make_unique<SdlMixerBackend>();
  std::string why;
  // On failure the half-made backend is destroyed here and the caller gets null, with the reason
  // if it asked for one.
  if (!b->Open(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  return b;
}

}  // namespace engine
