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
  // Music named by its clip in the content's sound folder (a map's or a room's), else the keyed
  // music; through the player if there is one.
  static void PlayNamedOr(std::string_view clipName, std::string_view key);

  void FillFromCatalogue(engine::SoundBank& bank);
  engine::AudioSource* source() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> m_AudioSource;
  engine::SoundBank bank_;
};

// Both players with the catalogue's clips, on the given (persistent) object.
void AddSoundPlayers(engine::GameObject& root);
