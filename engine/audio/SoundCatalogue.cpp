#include "engine/audio/SoundCatalogue.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"

namespace engine {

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

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view key) {
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  const SoundCatalogue::Entry* e = SoundCatalogue::Find(key);
  if (!e) {
    audio_detail::Log("unknown sound '" + std::string(key) + "'");
    return nullptr;
  }
  auto clip = AudioClip::LoadWav(contentDir_ / std::filesystem::path(std::string(e->file)), std::string(e->key));
  if (clip) clips_.emplace(std::string(key), clip);
  return clip;
}

}  // namespace engine
