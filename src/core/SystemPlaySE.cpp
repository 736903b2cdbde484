/*
 * Plays sound effects by two routes. Catalogue keys become one-shots on the shared source, so they
 * can overlap, while other clips get a child object with its own source, kept in SingleSfxList by
 * clip name and restarted on the next request. Play chooses the route from the name, and failed
 * lookups end in LogOnce, which the music player uses too.
 */
#include "core/SystemPlaySE.h"

#include <filesystem>
#include <set>

#include "core/GameLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace sound_detail {
void LogOnce(std::string_view what, std::string_view name) {
  static std::set<std::string, std::less<>> said;
  std::string line = std::string(what) + ": " + std::string(name);
  // The set lives as long as the program, so a repeated pair of reason and name stays silent even
  // after a player is rebuilt.
  if (!said.insert(line).second) return;
  GameLog(line);
}
}  // namespace sound_detail

namespace {
engine::AudioSource* EffectSource(engine::GameObject& go) {
  return go.AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
    s.playOnAwake = false;
    s.outputAudioMixerGroup = "SoundEffect";
  });
}
}  // namespace

void SystemPlaySE::Awake() {
  Instance = this;
  m_AudioSource = GetComponent<engine::AudioSource>();
  if (!m_AudioSource) m_AudioSource = EffectSource(*gameObject());
  if (!SfxItemTemp) {
    // Kept inactive: it only lends its settings to the voices made from it.
    engine::GameObject* temp = engine::NewObject("SfxItemTemp", transform());
    SfxItemTemp = EffectSource(*temp);
    temp->SetActive(false);
  }
}

void SystemPlaySE::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

engine::AudioSource* SystemPlaySE::source() const { return m_AudioSource.get(); }

void SystemPlaySE::FillFromCatalogue(engine::SoundBank& bank) {
  for (const engine::SoundCatalogue::Entry& e : engine::SoundCatalogue::Entries())
    if (!e.music) SystemSoundList[std::string(e.key)] = bank.Get(e.key);
}

void SystemPlaySE::PlaySystemSound(std::string_view key) {
  auto it = SystemSoundList.find(key);
  if (it == SystemSoundList.end()) return sound_detail::LogOnce("no such sound effect", key);
  if (!it->second) return sound_detail::LogOnce("sound effect has no clip", key);
  if (engine::AudioSource* s = source()) s->PlayOneShot(it->second);
}

void SystemPlaySE::PlaySingleSound(const Clip& clip) {
  if (!clip) return sound_detail::LogOnce("single sound has no clip", "");
  // Voices are found by clip name, so two clips with the same name share one and the later cuts
  // off the earlier. An entry whose source is gone counts as missing and is replaced below.
  if (auto it = SingleSfxList.find(clip->name()); it != SingleSfxList.end() && it->second) {
    it->second->clip = clip;
    it->second->Play();
    return;
  }
  engine::AudioSource* temp = SfxItemTemp.get();
  engine::GameObject* go = engine::NewObject(clip->name(), transform());
  engine::AudioSource* voice = go->AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
    s.playOnAwake = false;
    s.outputAudioMixerGroup = temp ? temp->outputAudioMixerGroup : "SoundEffect";
    // Copied once, when the voice is made; a later change to the main source's volume does not
    // reach existing voices.
    s.volume = source() ? source()->volume : 1.f;
    s.clip = clip;
  });
  voice->Play();
  SingleSfxList[clip->name()] = voice;
}

void SystemPlaySE::Play(std::string_view name) {
  if (name.empty()) return;
  // A catalogue key absent from the list, such as one for music, also goes this way and is logged
  // as unknown instead of being tried as a file.
  if (SystemSoundList.count(name) || engine::SoundCatalogue::Find(name)) return PlaySystemSound(name);
  // Anything else names a clip file of the content; the store refuses paths it does not hold. A
  // clip the bank already gave came from the store's current files, so it needs no asking again.
  Clip clip = bank_.LoadedFile(name);
  if (!clip && engine::Assets::Exists(name)) clip = bank_.GetFile(name);
  if (!clip) return sound_detail::LogOnce("no clip file", name);
  PlaySingleSound(clip);
}

void SystemPlaySE::PlayAny(std::string_view name) {
  if (SystemPlaySE* player = Instance.get()) return player->Play(name);
  if (!name.empty()) sound_detail::LogOnce("no sound player for", name);
}

void PlaySound::OnEnable() {
  SystemPlaySE* player = SystemPlaySE::Instance.get();
  // A direct clip is logged under one fixed text, so all such objects share a single log line.
  if (!player) return sound_detail::LogOnce("no sound player for", IsSystemSound ? SystemSoundName : "a clip");
  if (IsSystemSound)
    player->PlaySystemSound(SystemSoundName);
  else
    player->PlaySingleSound(EffectSound);
}
