#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Loads clips on first use and keeps them while the content generation stays: from the content
// store (Assets), or from a given content folder.
class SoundBank {
 public:
  SoundBank() = default;
  explicit SoundBank(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
  // A catalogue key; null (with a log line) for an unknown key or an unreadable file.
  std::shared_ptr<AudioClip> Get(std::string_view key);
  // A WAV file by its content path ("sounds/bgm_map.wav"), as content records name clips; only
  // files the content store knows. The clip is named after the file, without folder or extension.
  std::shared_ptr<AudioClip> GetFile(std::string_view contentPath);
  // The clip GetFile gave for the path from the current content; null if it gave none. Loads and
  // logs nothing, so a sound played over and over is one lookup.
  std::shared_ptr<AudioClip> LoadedFile(std::string_view contentPath);

 private:
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::shared_ptr<AudioClip> Load(std::string_view contentPath, std::string name);
  // Drops what an earlier content generation loaded.
  void Refresh();
  std::filesystem::path contentDir_;  // empty: the content store
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;  // by catalogue key
  std::unordered_map<std::string, std::shared_ptr<AudioClip>, PathHash, std::equal_to<>> files_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
