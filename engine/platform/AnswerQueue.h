#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// Answers of platform services wait here and are delivered on a later frame, on the main thread,
// so a caller never sees its callback run inside the call that asked. Main thread only.
class AnswerQueue {
 public:
  static void Post(std::function<void()> answer);
  // Delivers every answer posted on an earlier frame of the current world, in posting order.
  // Answers posted while delivering wait for a later frame too.
  static void Pump();
  static std::size_t pending();
  static void Clear();
};

// Delivers the answers once a frame, after LateUpdate.
class PlatformSystem : public System {
 public:
  void AfterLateUpdate() override { AnswerQueue::Pump(); }
};

}  // namespace engine
