/*
 * Holds callbacks in one process-wide list, each stamped with the frame it was posted on, until
 * Pump runs on a later frame.
 */
#include "engine/platform/AnswerQueue.h"

#include "engine/data/Log.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

namespace platform_detail {
void Log(std::string_view line) { engine::Log::Warn("[platform] ", line); }
}  // namespace platform_detail

namespace {
struct Item {
  std::int64_t frame;
  std::function<void()> fn;
};
std::vector<Item>& Items() {
  static std::vector<Item> items;
  return items;
}
// Without a world the frame counts as 0, so answers posted then wait for a pump at frame 1 or
// later.
std::int64_t Frame() { return World::HasCurrent() ? World::Current().clock().frameCount : 0; }
}  // namespace

void AnswerQueue::Post(std::function<void()> answer) {
  if (answer) Items().push_back({Frame(), std::move(answer)});
}

void AnswerQueue::Pump() {
  const std::int64_t now = Frame();
  std::vector<Item> due;
  auto& items = Items();
  for (auto it = items.begin(); it != items.end();) {
    // An answer posted on frame 10 stays through a pump on frame 10 and is delivered by one on
    // frame 11.
    if (it->frame < now) {
      due.push_back(std::move(*it));
      it = items.erase(it);
    } else {
      ++it;
    }
  }
  // Runs only after the due answers have left the list, so a callback may call Post or Clear
  // without disturbing the loop above.
  for (Item& i : due) i.fn();
}

std::size_t AnswerQueue::pending() { return Items().size(); }
void AnswerQueue::Clear() { Items().clear(); }

}  // namespace engine
