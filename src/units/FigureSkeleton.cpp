/*
 * Adapts the engine's skeletal animation to the interface that the unit and its states use. Make
 * adds the component and runs Setup, which finds or adds the engine animation, hands it the loaded
 * data and relays its events by name. Until Setup has run, playback requests are dropped, the time
 * scale reads 1 and the current animation name is empty.
 */
#include "units/FigureSkeleton.h"

#include "core/GameLog.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"

void FigureSkeleton::Setup(const std::string& dataName) {
  animation_ = GetComponent<engine::SkeletonAnimation>();
  if (!animation_) animation_ = gameObject()->AddComponent<engine::SkeletonAnimation>();
  std::shared_ptr<const engine::SkeletonData> data = dataName.empty() ? nullptr : engine::SkeletonData::Load(dataName);
  if (!data) GameLog("单位骨骼不存在：" + dataName);
  else animation_->SetSkeletonData(std::move(data));
  animation_->state().onEvent.Subscribe(
      this, [this](engine::TrackEntry&, const engine::SkeletonEventData& e) { event_.Invoke(e.name); });
}

void FigureSkeleton::SetAnimation(int track, const std::string& name, bool loop) {
  if (animation_) animation_->state().SetAnimation(track, name, loop);
}

// Searches the events of every animation, not just the one playing, and matches the exact name;
// false while there is no skeleton data.
bool FigureSkeleton::HasEvent(const std::string& name) const {
  const engine::SkeletonData* data = animation_ ? animation_->skeletonData() : nullptr;
  if (!data) return false;
  for (const engine::SkeletonAnimationData& a : data->animations)
    for (const engine::SkeletonEventData& e : a.events)
      if (e.name == name) return true;
  return false;
}

void FigureSkeleton::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (animation_) animation_->state().AddAnimation(track, name, loop, delay);
}

void FigureSkeleton::SetTimeScale(float scale) {
  if (animation_) animation_->SetTimeScale(scale);
}

float FigureSkeleton::TimeScale() const { return animation_ ? animation_->timeScale() : 1.f; }

std::string FigureSkeleton::CurrentAnimation(int track) const {
  return animation_ ? animation_->state().currentName(track) : std::string();
}

IFigureSkeleton* FigureSkeleton::Make(engine::GameObject& body, const std::string& dataName) {
  auto* skeleton = body.AddComponent<FigureSkeleton>();
  // Setup has to follow AddComponent, because it looks for the engine animation on the object this
  // component sits on.
  skeleton->Setup(dataName);
  return skeleton;
}
