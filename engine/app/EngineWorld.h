#pragma once
#include <memory>

#include "engine/core/World.h"

namespace engine {

class AnimSystem;
class AudioSystem;
class CanvasPass;
class PhysicsSystem;
class PlatformSystem;
class RenderSystem;
class Renderer;
class WorldPass;

// Which of the engine's systems join the world. The application takes them all; a test names
// the ones it exercises.
struct EngineSystems {
  Renderer* renderer = nullptr;  // drawn through the world and canvas passes when given
  bool physics = false;
  bool audio = false;
  bool platform = false;
  bool anim = false;

  static EngineSystems All(Renderer* renderer) { return {renderer, true, true, true, true}; }
};

// The engine's world and its systems, built the same way for the application, the tests and the
// benches. The engine's component types (UI, animation, physics) are registered first. Systems
// join in this order, which is the order they run in at each point of the frame:
//   render       the world pass, then the canvas pass (phase 6)
//   physics      trigger contacts after each fixed step
//   audio        sound levels after LateUpdate
//   platform     service answers after LateUpdate
//   anim         tweens, animators, skeletons and particles, last after LateUpdate
// Systems go before the world they joined.
class EngineWorld {
 public:
  explicit EngineWorld(const EngineSystems& systems = {});
  ~EngineWorld();
  EngineWorld(const EngineWorld&) = delete;
  EngineWorld& operator=(const EngineWorld&) = delete;

  World& world() { return world_; }
  // Null for a system left out.
  RenderSystem* render() { return render_.get(); }
  PhysicsSystem* physics() { return physics_.get(); }
  AnimSystem* anim() { return anim_.get(); }

 private:
  World world_;
  std::unique_ptr<WorldPass> worldPass_;
  std::unique_ptr<CanvasPass> canvasPass_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PlatformSystem> platform_;
  std::unique_ptr<AnimSystem> anim_;
};

}  // namespace engine
