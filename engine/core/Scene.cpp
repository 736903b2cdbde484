#include "engine/core/Scene.h"

#include <iostream>

namespace engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  if (!builders_.count(name)) order_.push_back(name);
  builders_[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    std::cerr << "[scene] unknown scene '" << name << "'; known scenes:";
    for (const auto& n : order_) std::cerr << " " << n;
    std::cerr << "\n";
    return false;
  }
  pending_ = name;
  return true;
}

}  // namespace engine
