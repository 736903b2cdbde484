#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// The game's known sound keys and their files under content/sounds/. Keys from outside (scene data,
// saves) are looked up here and never turned into a path themselves.
class SoundCatalogue {
 public:
  struct Entry {
    std::string_view key;
    std::string_view file;  // relative to the content folder
    bool music;
  };
  static const std::vector<Entry>& Entries();
  static const Entry* Find(std::string_view key);
};

// Loads catalogue clips from one content folder on first use and keeps them.
class SoundBank {
 public:
  explicit SoundBank(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
  // Null (with a log line) for an unknown key or an unreadable file.
  std::shared_ptr<AudioClip> Get(std::string_view key);

 private:
  std::filesystem::path contentDir_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
