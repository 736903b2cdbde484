#pragma once

namespace engine {

// Registers the motion component types that templates may name (once, at start-up, after
// RegisterUIComponents): SkeletonGraphic.
void RegisterAnimComponents();

}  // namespace engine
