/*
 * Stores scene builders by name and checks load requests, leaving one pending name for World to
 * build from.
 */
#include "engine/core/Scene.h"

#include "engine/data/Log.h"

namespace engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  // Registering a name again replaces its builder but keeps its first place, so Names() holds no
  // duplicates.
  if (!builders_.count(name)) order_.push_back(name);
  builders_[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    std::string known;
    for (const auto& n : order_) known += " " + n;
    Log::Error("[scene] unknown scene '", name, "'; known scenes:", known);
    return false;
  }
  // A later request in the same frame overwrites this one.
  pending_ = name;
  return true;
}

}  // namespace engine
