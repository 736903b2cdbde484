#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/SoundCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's looping music through the mixer's "Music" group; the music already playing never
// restarts. Sits on the persistent root.
class SystemPlayBgm : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static inline engine::Ref<SystemPlayBgm> Instance;

  std::map<std::string, Clip, std::less<>> SystemBGMList;

  // The keyed music; a missing key logs and the current music goes on.
  void PlaySystemBgm(std::string_view key);
  void PlaySound(const Clip& clip);
  void Stop();

  void FillFromCatalogue(engine::SoundBank& bank);
  engine::AudioSource* source() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> m_AudioSource;
};

// Both players with the catalogue's clips, on the given (persistent) object.
void AddSoundPlayers(engine::GameObject& root);
