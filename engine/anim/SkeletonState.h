#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

// One animation on a track: the current one or one queued behind it.
struct TrackEntry {
  int track = 0;
  std::string animation;
  bool loop = false;
  bool missing = false;     // the skeleton has no such animation: it completes on the next update
  float timeScale = 1.f;
  double delay = 0.0;       // queued: seconds of the previous entry's track time before this starts
  double trackTime = 0.0;
  double duration = 0.0;
  const SkeletonAnimationData* data = nullptr;

  // Per-entry callbacks, called before the state's events of the same kind.
  std::function<void(TrackEntry&)> onStart, onEnd, onComplete;
  std::function<void(TrackEntry&, const SkeletonEventData&)> onEvent;

  // Time within the animation (wraps for a loop, holds at the end otherwise).
  double animationTime() const;

 private:
  friend class AnimationState;
  std::shared_ptr<TrackEntry> next;
  std::shared_ptr<const SkeletonData> keep;  // `data` points into it
  std::int64_t loopsCompleted = 0;
  bool begun = false;
  bool ended = false;
};

// Tracks of animations on one skeleton, as skeletal runtimes have them. Callbacks are queued while
// the state advances and delivered in order afterwards (and at once for SetAnimation and friends),
// so a callback may freely set or queue animations.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}
  // Entries are shared with callers; a copy would drive the same entries twice.
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  void SetData(std::shared_ptr<const SkeletonData> data);  // clears every track
  const SkeletonData* data() const { return data_.get(); }

  // Replaces the track's animation at once (the old one ends, queued ones are dropped).
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues an animation. delay > 0: seconds after the previous entry started; delay <= 0: at the
  // end of the previous entry's current loop, plus delay. On an empty track it starts after delay.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  TrackEntry* GetCurrent(int track) const;
  // The current animation's name, or "" when the track is empty.
  const std::string& currentName(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Scales every track; 0 freezes the skeleton (except the completion of missing animations).
  float timeScale = 1.f;

  // Advances by seconds of the owner's clock (before timeScale).
  void Update(float deltaTime);

  Event<TrackEntry&> onStart, onEnd, onComplete;
  Event<TrackEntry&, const SkeletonEventData&> onEvent;

 private:
  enum class Kind { Start, End, Complete, Fire };
  struct Pending {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    const SkeletonEventData* event;
  };
  std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
  void EnsureTrack(int track);
  void Advance(TrackEntry& e, const std::shared_ptr<TrackEntry>& self, double delta);
  void Queue(Kind k, const std::shared_ptr<TrackEntry>& e, const SkeletonEventData* ev = nullptr);
  void EndEntry(const std::shared_ptr<TrackEntry>& e);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Pending> queue_;
  bool draining_ = false;
};

}  // namespace engine
