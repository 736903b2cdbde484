#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/SoundCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's sound effects: overlapping one-shots by key, and one restartable voice per clip name.
// Sits on the persistent root; its sources play through the mixer's "SoundEffect" group.
class SystemPlaySE : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static inline engine::Ref<SystemPlaySE> Instance;

  std::map<std::string, Clip, std::less<>> SystemSoundList;
  engine::Ref<engine::AudioSource> SfxItemTemp;  // the settings every single voice is made with
  std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> SingleSfxList;

  // A one-shot of the keyed clip; an unknown key or an unset clip plays nothing.
  void PlaySystemSound(std::string_view key);
  // The clip on its own voice: played again, it restarts rather than overlapping.
  void PlaySingleSound(const Clip& clip);
  // A key of the list as a one-shot, anything else as a content clip file on its own voice.
  void Play(std::string_view name);
  // Through the player if there is one; without one nothing plays.
  static void PlayAny(std::string_view name);

  // The catalogue's effect keys with their clips (a clip that cannot load stays unset).
  void FillFromCatalogue(engine::SoundBank& bank);

  engine::AudioSource* source() const;
  engine::SoundBank& bank() { return bank_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> m_AudioSource;
  engine::SoundBank bank_;
};

// Plays a sound each time its object is enabled.
class PlaySound : public engine::Component {
 public:
  bool IsSystemSound = false;
  std::string SystemSoundName;  // a key of the effect list
  std::shared_ptr<const engine::AudioClip> EffectSound;

  void OnEnable() override;
};

namespace sound_detail {
// A failed call's line, written once per reason and name so a missing attack clip does not flood
// the log.
void LogOnce(std::string_view what, std::string_view name);
}  // namespace sound_detail
