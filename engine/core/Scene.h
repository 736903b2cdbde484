#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A loaded scene: a name and the objects created while it was built or active.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

using SceneBuilder = std::function<void()>;

// Scenes are builder functions registered by name. LoadScene takes effect at the end of the
// current frame: every object not kept with DontDestroyOnLoad is destroyed, then the new scene
// is built, its objects created in the order the builder creates them.
class SceneManager {
 public:
  void Register(const std::string& name, SceneBuilder builder);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  // Known scene names in registration order.
  const std::vector<std::string>& Names() const { return order_; }

  // Returns false (and logs the known names) for an unknown scene.
  bool LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return active_; }
  bool loadPending() const { return !pending_.empty(); }

 private:
  friend class World;
  std::map<std::string, SceneBuilder> builders_;
  std::vector<std::string> order_;
  std::string pending_;
  std::string active_;
};

}  // namespace engine
