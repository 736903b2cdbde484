#include "units/PoolDictionary.h"

#include "engine/data/Assets.h"

std::string TemplateObjectName(const std::string& templ) {
  if (const engine::ordered_json* j = engine::Assets::ReadJson("templates/" + templ + ".json"))
    if (j->is_object())
      if (auto it = j->find("name"); it != j->end() && it->is_string()) return it->get<std::string>();
  return templ;
}
