/*
 * Builds immutable-in-use sound clips, either from samples in memory or by decoding a WAV file.
 * LoadWav reads the whole file, walks its chunks to find the format and the sample bytes, converts
 * these to 16-bit and hands them to FromSamples, through which silent clips pass too. Failures are
 * logged and give null.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioLog.h"
#include "engine/data/Log.h"

namespace engine {

namespace audio_detail {
void Log(std::string_view line) { engine::Log::Warn("[audio] ", line); }
}  // namespace audio_detail

namespace {
// Atomic, so clips made on several threads at once still get distinct ids.
std::atomic<std::uint64_t> g_nextClipId{1};

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

AudioClip::AudioClip() : id_(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples) {
  auto c = std::shared_ptr<AudioClip>(new AudioClip());
  c->name_ = std::move(name);
  c->frequency_ = frequency;
  c->channels_ = channels < 1 ? 1 : channels;
  c->samples_ = std::move(samples);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency) {
  // Adding 0.5 rounds to the nearest frame: 0.5 s at 22050 Hz gives 11025 samples. Zero, negative
  // and NaN lengths all give an empty clip.
  std::size_t n = seconds > 0.f ? static_cast<std::size_t>(seconds * static_cast<float>(frequency) + 0.5f) : 0;
  return FromSamples(std::move(name), frequency, 1, std::vector<std::int16_t>(n, 0));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    audio_detail::Log("cannot open sound " + path.string());
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto bad = [&](const char* why) {
    audio_detail::Log("cannot read sound " + path.string() + ": " + why);
    return std::shared_ptr<AudioClip>();
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return bad("not a WAV file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t pos = 12;
  // Eight bytes are the chunk's tag and size; with fewer left there is no further chunk. This test
  // also keeps the subtraction below from wrapping round.
  while (pos + 8 <= bytes.size()) {
    const unsigned char* h = bytes.data() + pos;
    std::size_t size = U32(h + 4);
    std::size_t body = pos + 8;
    if (size > bytes.size() - body) size = bytes.size() - body;  // a truncated last chunk keeps what is there
    if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16) {
      format = U16(bytes.data() + body);
      channels = U16(bytes.data() + body + 2);
      rate = static_cast<int>(U32(bytes.data() + body + 4));
      bits = U16(bytes.data() + body + 14);
    } else if (std::memcmp(h, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = size;
    }
    // Chunks are padded to an even length and the pad byte is not counted in the size: a 5-byte
    // body is followed by the next header 6 bytes on.
    pos = body + size + (size & 1);
  }
  if (format != 1) return bad("not plain PCM");
  if (channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16)) return bad("unsupported format");
  if (!data) return bad("no sample data");
  std::vector<std::int16_t> samples;
  if (bits == 16) {
    samples.resize(dataSize / 2);
    // Samples are assembled byte by byte, so neither alignment nor the machine's byte order
    // matters. An odd last byte was already dropped by the halving.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data + 2 * i));
  } else {
    samples.resize(dataSize);
    // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (std::size_t i = 0; i < dataSize; ++i) samples[i] = static_cast<std::int16_t>((data[i] - 128) << 8);
  }
  // Drops an incomplete last frame: 7 stereo samples become 6.
  std::size_t whole = samples.size() - samples.size() % static_cast<std::size_t>(channels);
  samples.resize(whole);
  return FromSamples(std::move(name), rate, channels, std::move(samples));
}

}  // namespace engine
