#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: 16-bit samples, interleaved when there is more than one channel. Clips are shared
// assets; sources hold them by shared_ptr.
class AudioClip {
 public:
  // Reads a PCM WAV file (8 or 16 bits, mono or stereo); null with a log line when it cannot.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path, std::string name);
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                std::vector<std::int16_t> samples);
  // A silent clip of the given length, for tests and placeholders.
  static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int frequency = 22050);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  float length() const {
    return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.f;
  }
  // Unique per clip for the life of the process (backends key their caches by it).
  std::uint64_t id() const { return id_; }

 private:
  AudioClip();
  std::string name_;
  int frequency_ = 0;
  int channels_ = 1;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace engine
