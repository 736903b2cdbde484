#pragma once
#include "engine/core/World.h"

namespace engine {

// Keeps the device in step with the sources: volumes set as fields during the frame are applied
// after LateUpdate.
class AudioSystem : public System {
 public:
  void AfterLateUpdate() override;
};

}  // namespace engine
