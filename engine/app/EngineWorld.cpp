/*
 * Builds the world with the chosen systems and takes it apart again. The constructor registers
 * component types, then creates each requested system and adds it to the world by raw pointer,
 * while the unique_ptr members keep ownership. The destructor removes and frees them in reverse.
 */
#include "engine/app/EngineWorld.h"

#include "engine/anim/AnimRegistry.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

EngineWorld::EngineWorld(const EngineSystems& systems) {
  RegisterUIComponents();
  RegisterAnimComponents();
  RegisterPhysicsComponents();
  // Without a renderer neither the passes nor the render system exist, and render() returns null.
  if (systems.renderer) {
    render_ = std::make_unique<RenderSystem>(*systems.renderer);
    worldPass_ = std::make_unique<WorldPass>();
    canvasPass_ = std::make_unique<CanvasPass>();
    // Passes are added in drawing order, so the canvas comes out on top of the world.
    render_->AddPass(worldPass_.get());
    render_->AddPass(canvasPass_.get());
    world_.AddSystem(render_.get());
  }
  if (systems.physics) {
    physics_ = std::make_unique<PhysicsSystem>();
    world_.AddSystem(physics_.get());
  }
  if (systems.audio) {
    audio_ = std::make_unique<AudioSystem>();
    world_.AddSystem(audio_.get());
  }
  if (systems.platform) {
    platform_ = std::make_unique<PlatformSystem>();
    world_.AddSystem(platform_.get());
  }
  if (systems.anim) {
    anim_ = std::make_unique<AnimSystem>();
    world_.AddSystem(anim_.get());
  }
}

EngineWorld::~EngineWorld() {
  // Last in, first out, each leaving the world before it goes.
  if (anim_) world_.RemoveSystem(anim_.get());
  anim_.reset();
  if (platform_) world_.RemoveSystem(platform_.get());
  platform_.reset();
  if (audio_) world_.RemoveSystem(audio_.get());
  audio_.reset();
  if (physics_) world_.RemoveSystem(physics_.get());
  physics_.reset();
  if (render_) world_.RemoveSystem(render_.get());
  render_.reset();
  // The render system holds raw pointers to the passes, so they are freed after it.
  canvasPass_.reset();
  worldPass_.reset();
}

}  // namespace engine
