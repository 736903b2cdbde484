/*
 * Checks the sound fields of one component's JSON and returns a line for each value that is not
 * text or names no playable sound; absent fields and empty names pass.
 */
#include "run/SoundClipChecks.h"

#include <string_view>

#include "engine/audio/SoundCatalogue.h"
#include "engine/data/Assets.h"

namespace {

constexpr std::string_view kFolder = "sounds/";
constexpr std::string_view kExtension = ".wav";

// The effect player plays only the effect keys of the catalogue; a music key would stay silent.
bool IsEffectKey(const std::string& name) {
  const engine::SoundCatalogue::Entry* entry = engine::SoundCatalogue::Find(name);
  return entry && !entry->music;
}

bool IsClipFile(const std::string& name) {
  // The prefix has 7 characters and the extension 4, so a name needs at least 12: "sounds/.wav"
  // has 11 and is refused for having no name between them. The file lookup comes last and runs
  // only for well-formed paths.
  return name.size() > kFolder.size() + kExtension.size() && name.starts_with(kFolder) &&
         name.ends_with(kExtension) && engine::Assets::Exists(name);
}

}  // namespace

std::vector<std::string> SoundClipProblems(const engine::ordered_json& fields) {
  std::vector<std::string> out;
  if (!fields.is_object()) return out;
  for (const char* field : {"AttackSE", "EffectSe", "EffectSound"}) {
    const auto it = fields.find(field);
    if (it == fields.end()) continue;
    if (!it->is_string()) {
      out.push_back(std::string(field) + ": a sound is named by text");
      continue;
    }
    const std::string& name = it->get_ref<const std::string&>();
    if (name.empty() || IsEffectKey(name) || IsClipFile(name)) continue;
    out.push_back(std::string(field) + ": sound '" + name + "' is neither a sound effect key nor a clip file under " +
                  std::string(kFolder));
  }
  return out;
}
