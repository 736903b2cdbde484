#include "units/PoolDictionary.h"

#include <cstdint>
#include <unordered_map>

#include "engine/data/Assets.h"

namespace {

std::string ReadTemplateObjectName(const std::string& templ) {
  if (const engine::ordered_json* j = engine::Assets::ReadJson("templates/" + templ + ".json"))
    if (j->is_object())
      if (auto it = j->find("name"); it != j->end() && it->is_string()) return it->get<std::string>();
  return templ;
}

}  // namespace

std::string TemplateObjectName(const std::string& templ) {
  // Asked for every pooled effect and bullet taken: the names read are kept until the content
  // that gave them may have changed.
  static std::unordered_map<std::string, std::string> names;
  static std::uint64_t generation = 0;
  if (generation != engine::Assets::Generation()) {
    names.clear();
    generation = engine::Assets::Generation();
  }
  if (auto it = names.find(templ); it != names.end()) return it->second;
  return names.emplace(templ, ReadTemplateObjectName(templ)).first->second;
}
