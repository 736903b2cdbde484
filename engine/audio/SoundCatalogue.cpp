#include "engine/audio/SoundCatalogue.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

// A clip is decoded once for the process: each game root makes its banks afresh, and a clip does
// not change while the content stays. Keyed by the file and the name the clip carries; a new
// content generation (another root, a cleared store) drops what was decoded before. Failures are
// not kept, so each asks (and logs) again as a bank would. Banks may load from more than one
// thread, so the table is locked, through the decode too.
std::shared_ptr<AudioClip> DecodeOnce(const std::string& file, std::string name) {
  static std::mutex lock;
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<AudioClip>> clips;
  static std::uint64_t generation = 0;
  const std::scoped_lock hold(lock);
  if (const std::uint64_t now = Assets::Generation(); now != generation) {
    clips.clear();
    generation = now;
  }
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::absolute(file, error);
  std::pair<std::string, std::string> key{error ? file : resolved.lexically_normal().string(), name};
  if (auto it = clips.find(key); it != clips.end()) return it->second;
  std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(file, std::move(name));
  if (clip) clips.emplace(std::move(key), clip);
  return clip;
}

}  // namespace

const std::vector<SoundCatalogue::Entry>& SoundCatalogue::Entries() {
  static const std::vector<Entry> entries = {
      {"ShopBuy", "sounds/shop_buy.wav", false},
      {"AddHP", "sounds/add_hp.wav", false},
      {"LostHp", "sounds/lost_hp.wav", false},
      {"NormalButton", "sounds/normal_button.wav", false},
      {"Tap", "sounds/tap.wav", false},
      {"Win", "sounds/win.wav", false},
      {"Lose", "sounds/lose.wav", false},
      {"GetItem", "sounds/get_item.wav", false},
      {"获得卡牌", "sounds/get_card.wav", false},
      {"BgmTitle", "sounds/bgm_title.wav", true},
      {"BgmMap", "sounds/bgm_map.wav", true},
      {"BgmBattle", "sounds/bgm_battle.wav", true},
      {"BgmAltar", "sounds/bgm_altar.wav", true},
      {"BgmShop", "sounds/bgm_shop.wav", true},
  };
  return entries;
}

const SoundCatalogue::Entry* SoundCatalogue::Find(std::string_view key) {
  for (const Entry& e : Entries())
    if (e.key == key) return &e;
  return nullptr;
}

void SoundBank::Refresh() {
  if (const std::uint64_t now = Assets::Generation(); now != generation_) {
    clips_.clear();
    files_.clear();
    generation_ = now;
  }
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view key) {
  Refresh();
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  const SoundCatalogue::Entry* e = SoundCatalogue::Find(key);
  if (!e) {
    audio_detail::Log("unknown sound '" + std::string(key) + "'");
    return nullptr;
  }
  auto clip = Load(e->file, std::string(e->key));
  if (clip) clips_.emplace(std::string(key), clip);
  return clip;
}

std::shared_ptr<AudioClip> SoundBank::GetFile(std::string_view contentPath) {
  if (auto clip = LoadedFile(contentPath)) return clip;
  auto clip = Load(contentPath, std::filesystem::path(std::string(contentPath)).stem().string());
  if (clip) files_.emplace(std::string(contentPath), clip);
  return clip;
}

std::shared_ptr<AudioClip> SoundBank::LoadedFile(std::string_view contentPath) {
  Refresh();
  auto it = files_.find(contentPath);
  return it != files_.end() ? it->second : nullptr;
}

std::shared_ptr<AudioClip> SoundBank::Load(std::string_view contentPath, std::string name) {
  if (contentDir_.empty()) {
    std::optional<std::string> full = Assets::PathOf(contentPath);
    if (!full) {
      audio_detail::Log("no sound file '" + std::string(contentPath) + "' in the content");
      return nullptr;
    }
    return DecodeOnce(*full, std::move(name));
  }
  // A given folder: the path may not leave it.
  std::optional<std::string> full = Files::Join(contentDir_.string(), contentPath);
  if (!full) {
    audio_detail::Log("refused sound path '" + std::string(contentPath) + "'");
    return nullptr;
  }
  return DecodeOnce(*full, std::move(name));
}

}  // namespace engine
