#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {

namespace {
AnimSystem* g_current = nullptr;
std::uint64_t g_nextOrder = 0;

// The switched-on Animated, in construction order (deterministic from frame to frame). A pass
// visits those made before it began, each as it is reached: one switched on or off by a callback
// moves the places of the passes under way (a callback may step a world) as it joins or leaves,
// by whether the pass has reached its order.
struct Listed {
  struct Entry {
    Animated* animated;
    Component* component;
    std::uint64_t order;
  };
  struct Pass {
    std::size_t next, end;  // the next entry to visit; the first one made after the pass began
    std::uint64_t reached, madeBefore;  // the entries below `next` and `end` are those below these orders
  };
  std::vector<Entry> entries;
  std::vector<Pass*> passes;

  std::vector<Entry>::iterator Find(std::uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
  }
};

Listed& SwitchedOn() {
  static Listed listed;
  return listed;
}
}  // namespace

Animated::Animated() : order_(g_nextOrder++) {}

Animated::~Animated() { AnimatedOff(); }

void Animated::AnimatedOn(Component* self) {
  if (listed_ || !self) return;
  Listed& list = SwitchedOn();
  list.entries.insert(list.Find(order_), {this, self, order_});
  listed_ = true;
  for (Listed::Pass* pass : list.passes) {
    if (order_ < pass->reached) ++pass->next;
    if (order_ < pass->madeBefore) ++pass->end;
  }
}

void Animated::AnimatedOff() {
  if (!listed_) return;
  listed_ = false;
  Listed& list = SwitchedOn();
  auto at = list.Find(order_);
  if (at == list.entries.end() || at->animated != this) return;
  list.entries.erase(at);
  for (Listed::Pass* pass : list.passes) {
    if (order_ < pass->reached) --pass->next;
    if (order_ < pass->madeBefore) --pass->end;
  }
}

AnimSystem::AnimSystem() : previous_(g_current) { g_current = this; }

AnimSystem::~AnimSystem() {
  if (g_current == this) g_current = previous_;
}

AnimSystem* AnimSystem::Current() { return g_current; }

void AnimSystem::AfterLateUpdate() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

void AnimSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  AdvanceAnimated(deltaTime, unscaledDeltaTime);
  AdvanceTweens(deltaTime, unscaledDeltaTime);
}

void AnimSystem::AdvanceAnimated(float deltaTime, float unscaledDeltaTime) {
  // Components made by callbacks start next frame; one switched on by a callback advances this
  // frame when it comes after the one whose callback it was.
  Listed& list = SwitchedOn();
  Listed::Pass pass{0, list.entries.size(), 0, g_nextOrder};
  list.passes.push_back(&pass);
  struct EndPass {
    Listed& list;
    ~EndPass() { list.passes.pop_back(); }
  } endPass{list};
  while (pass.next < pass.end) {
    const Listed::Entry& at = list.entries[pass.next++];
    Animated* animated = at.animated;
    const Component* component = at.component;
    pass.reached = at.order + 1;
    if (!component->isActiveAndEnabled() || component->destroyRequested()) continue;
    animated->Advance(deltaTime, unscaledDeltaTime);
  }
}

void AnimSystem::AddTween(std::shared_ptr<TweenData> tween) { tweens_.push_back(std::move(tween)); }

std::size_t AnimSystem::activeTweenCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->state == TweenData::State::Running; }));
}

void AnimSystem::AdvanceTweens(float deltaTime, float unscaledDeltaTime) {
  // Tweens started by a callback of this frame begin next frame.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenData> t = tweens_[i];  // kept alive through its callbacks
    if (t->state != TweenData::State::Running) continue;
    t->Step(t->realtime ? unscaledDeltaTime : deltaTime);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->state != TweenData::State::Running; });
}

}  // namespace engine
