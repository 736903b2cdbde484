/*
 * Keeps one music source and swaps its clip on request. Keyed requests look in SystemBGMList,
 * which must be filled from the catalogue first; PlayNamedOr tries a content file and falls back
 * to the key. Both routes end in PlaySound, which leaves the source alone while the same clip is
 * still playing.
 */
#include "core/SystemPlayBgm.h"

#include "core/GameLog.h"
#include "core/SystemPlaySE.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

void SystemPlayBgm::Awake() {
  Instance = this;
  m_AudioSource = GetComponent<engine::AudioSource>();
  if (!m_AudioSource)
    m_AudioSource = gameObject()->AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
      s.playOnAwake = false;
      s.loop = true;
      s.outputAudioMixerGroup = "Music";
    });
}

void SystemPlayBgm::OnDestroy() {
  // A player destroyed after another has registered itself must not clear the newer registration.
  if (Instance.get() == this) Instance.reset();
}

engine::AudioSource* SystemPlayBgm::source() const { return m_AudioSource.get(); }

void SystemPlayBgm::FillFromCatalogue(engine::SoundBank& bank) {
  for (const engine::SoundCatalogue::Entry& e : engine::SoundCatalogue::Entries())
    if (e.music) SystemBGMList[std::string(e.key)] = bank.Get(e.key);
}

void SystemPlayBgm::PlaySystemBgm(std::string_view key) {
  auto it = SystemBGMList.find(key);
  if (it == SystemBGMList.end()) {
    GameLog("没有找到对应的BGM");
    return;
  }
  // FillFromCatalogue stores a key even when its clip is unset, so a known key without a clip is
  // told apart from an unknown one.
  if (!it->second) return sound_detail::LogOnce("music has no clip", key);
  PlaySound(it->second);
}

void SystemPlayBgm::PlaySound(const Clip& clip) {
  engine::AudioSource* s = source();
  if (!clip) return sound_detail::LogOnce("music has no clip", "");
  // Only music that still plays goes on: after Stop the same clip would otherwise stay silent.
  if (!s || (s->clip == clip && s->isPlaying())) return;
  s->clip = clip;
  s->loop = true;
  s->Play();
}

void SystemPlayBgm::Stop() {
  if (engine::AudioSource* s = source()) s->Stop();
}

void SystemPlayBgm::PlayNamedOr(std::string_view clipName, std::string_view key) {
  SystemPlayBgm* player = Instance.get();
  if (!player) return sound_detail::LogOnce("no music player for", clipName.empty() ? key : clipName);
  if (!clipName.empty()) {
    const std::string file = "sounds/" + std::string(clipName) + ".wav";
    // The store knows its files; a name from a map never becomes a path outside it.
    if (engine::Assets::PathOf(file))
      if (Clip clip = player->bank_.GetFile(file)) return player->PlaySound(clip);
    // Reached when the store lacks the file and when the file gives no clip; the keyed music then
    // plays instead.
    sound_detail::LogOnce("no music clip", clipName);
  }
  player->PlaySystemBgm(key);
}

void AddSoundPlayers(engine::GameObject& root) {
  // Shared by both fills and gone after this call; the lists keep their clips alive through shared
  // pointers.
  engine::SoundBank bank;
  engine::NewObject("SystemPlaySE", root.transform())->AddComponent<SystemPlaySE>()->FillFromCatalogue(bank);
  engine::NewObject("SystemPlayBgm", root.transform())->AddComponent<SystemPlayBgm>()->FillFromCatalogue(bank);
}
