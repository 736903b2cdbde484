/*
 * Ties the names Animator, SkeletonGraphic and HomingEmitter to their component types, so
 * templates can name them once this has run.
 */
#include "engine/anim/AnimRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HomingEmitter.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/data/Template.h"

namespace engine {

void RegisterAnimComponents() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
  ComponentRegistry::Register<HomingEmitter>("HomingEmitter");
}

}  // namespace engine
