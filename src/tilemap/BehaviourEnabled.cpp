/*
 * Each update copies the combined enabled state of the sources onto the target, and does nothing
 * while the target is gone.
 */
#include "tilemap/BehaviourEnabled.h"

namespace tilemap {

bool BehaviourEnabled::SourcesEnabled() const {
  const bool all = Logic == Operator::ALL;
  for (const engine::Ref<engine::Component>& source : Sources) {
    const engine::Component* c = source.get();
    if (!c) continue;
    // The first source that differs from all settles the answer: an enabled one under ANY, a
    // disabled one under ALL.
    if (c->enabled() != all) return !all;
  }
  return all;
}

void BehaviourEnabled::Update() {
  if (engine::Component* target = Target.get()) target->SetEnabled(SourcesEnabled());
}

}  // namespace tilemap
