#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {

namespace {
AnimSystem* g_current = nullptr;

// Construction order, which is the order things advance in (deterministic from frame to frame).
std::vector<Animated*>& Registry() {
  static std::vector<Animated*> items;
  return items;
}
}  // namespace

Animated::Animated() { Registry().push_back(this); }

Animated::~Animated() {
  auto& items = Registry();
  auto it = std::find(items.begin(), items.end(), this);
  if (it != items.end()) items.erase(it);
}

AnimSystem::AnimSystem() : previous_(g_current) { g_current = this; }

AnimSystem::~AnimSystem() {
  if (g_current == this) g_current = previous_;
}

AnimSystem* AnimSystem::Current() { return g_current; }

void AnimSystem::AfterLateUpdate() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

void AnimSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  // A snapshot: components made by callbacks start next frame. Nothing is deleted during this
  // phase (destruction waits for the frame end), so the pointers stay valid.
  // The snapshot's buffer is kept from frame to frame; an advance inside one (a callback stepping
  // a world) finds it taken and makes its own.
  static std::vector<Animated*> spare;
  std::vector<Animated*> items = std::move(spare);
  spare.clear();
  items.assign(Registry().begin(), Registry().end());
  for (Animated* a : items) {
    if (!a->component_) a->component_ = dynamic_cast<Component*>(a);
    Component* c = a->component_;
    if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
    a->Advance(deltaTime, unscaledDeltaTime);
  }
  items.clear();
  spare = std::move(items);
  AdvanceTweens(deltaTime, unscaledDeltaTime);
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
