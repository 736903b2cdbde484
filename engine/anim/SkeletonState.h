#pragma once
#include <algorithm>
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
  // Advance for the common step that fires, completes and queues nothing: moves the entry's time
  // and returns true, or leaves it untouched and returns false for Advance to do the step.
  static bool PlayOn(TrackEntry& e, double delta);
  // The rest of a track's update: delays, missing animations, the step Advance does, hand-overs.
  void UpdateTrack(std::size_t i, double scaled, bool played);
  void Queue(Kind k, const std::shared_ptr<TrackEntry>& e, const SkeletonEventData* ev = nullptr);
  void EndEntry(const std::shared_ptr<TrackEntry>& e);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Pending> queue_;
  bool draining_ = false;
};

// Kept in the header so that the update loop steps a track without a call.
inline bool AnimationState::PlayOn(TrackEntry& e, double delta) {
  if (!e.begun) return false;
  if (delta <= 0.0) return true;
  const double t0 = e.trackTime;
  const double t1 = t0 + delta;
  double from = t0, to = t1;
  if (!e.loop) {
    if (e.loopsCompleted > 0) {
      e.trackTime = t1;
      return true;
    }
    if (t1 >= e.duration) return false;
  } else {
    const double base = static_cast<double>(e.loopsCompleted) * e.duration;
    if (!(t1 < base + e.duration)) return false;
    from = std::max(0.0, t0 - base);
    to = t1 - base;
  }
  if (e.data)
    for (const SkeletonEventData& ev : e.data->events) {
      const double t = ev.time;
      if (!(t <= from) && !(t > to)) return false;
    }
  e.trackTime = t1;
  return true;
}

}  // namespace engine
