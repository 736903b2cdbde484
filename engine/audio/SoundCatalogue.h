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

// Loads clips on first use and keeps them: from the content store (Assets), or from a given
// content folder.
class SoundBank {
 public:
  SoundBank() = default;
  explicit SoundBank(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
  // A catalogue key; null (with a log line) for an unknown key or an unreadable file.
  std::shared_ptr<AudioClip> Get(std::string_view key);
  // A WAV file by its content path ("sounds/bgm_map.wav"), as content records name clips; only
  // files the content store knows. The clip is named after the file, without folder or extension.
  std::shared_ptr<AudioClip> GetFile(std::string_view contentPath);

 private:
  std::shared_ptr<AudioClip> Load(std::string_view contentPath, std::string name);
  std::filesystem::path contentDir_;  // empty: the content store
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
