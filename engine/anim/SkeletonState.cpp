/*
 * Runs animation tracks, where one entry plays and later ones wait behind it in a chain of next
 * pointers. Methods that change tracks do not call listeners on the spot: they queue Start, End,
 * Complete and Fire records, and Drain delivers them in order once the tracks are settled. A
 * callback may therefore change the state again; its nested Drain returns at once and the outer
 * one delivers what it queued.
 */
#include "engine/anim/SkeletonState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimLog.h"

namespace engine {

namespace {
// currentName returns a reference, so the string for an idle track must outlive the call.
const std::string kEmpty;
}

// With duration 2 and trackTime 5, a loop gives 1 and a single play gives 2, its last pose.
double TrackEntry::animationTime() const {
  if (duration <= 0.0) return 0.0;
  if (loop) return std::fmod(trackTime, duration);
  return std::min(trackTime, duration);
}

// Tracks go first, since their entries point into the old data.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  ClearTracks();
  data_ = std::move(data);
}

void AnimationState::EnsureTrack(int track) {
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->track = track;
  e->animation = std::string(name);
  e->loop = loop;
  // The entry keeps its own handle because data, and the event pointers queued from it, lead into
  // the skeleton data, which SetData may replace.
  e->keep = data_;
  e->data = data_ ? data_->FindAnimation(name) : nullptr;
  if (e->data) {
    e->duration = e->data->duration;
  } else {
    e->missing = true;
    AnimLog("skeleton " + (data_ ? data_->name : std::string("(none)")) + ": no animation " + e->animation +
            "; it completes at once");
  }
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0) {
    AnimLog("negative track ignored");
    return nullptr;
  }
  EnsureTrack(track);
  auto e = NewEntry(track, name, loop);
  std::shared_ptr<TrackEntry> old = std::move(tracks_[static_cast<std::size_t>(track)]);
  tracks_[static_cast<std::size_t>(track)] = e;
  if (old) {
    old->next.reset();  // queued entries go with it, unstarted
    EndEntry(old);
  }
  // The End of the old entry is queued before this Start, and the new entry is already in its
  // slot, so GetCurrent in either callback returns the new one.
  Queue(Kind::Start, e);
  // Start is normally delivered before the caller gets the entry, so an onStart set on the
  // returned handle comes too late; the state's own onStart sees it.
  Drain();
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (track < 0) {
    AnimLog("negative track ignored");
    return nullptr;
  }
  EnsureTrack(track);
  auto& cur = tracks_[static_cast<std::size_t>(track)];
  if (!cur) {
    auto e = NewEntry(track, name, loop);
    e->delay = std::max(0.f, delay);
    cur = e;
    Queue(Kind::Start, e);
    Drain();
    return e;
  }
  TrackEntry* last = cur.get();
  while (last->next) last = last->next.get();
  auto e = NewEntry(track, name, loop);
  double d = delay;
  if (d <= 0.0) {
    // The end of the previous entry's current loop (its whole length if it has not started).
    double complete = last->duration;
    if (last->duration > 0.0) {
      // A loop of 2 seconds at trackTime 5 ends its current cycle at 2 * (1 + 2) = 6, so a delay
      // of -0.5 starts the new entry at 5.5.
      if (last->loop) complete = last->duration * (1.0 + std::floor(last->trackTime / last->duration));
      else complete = std::max(last->duration, last->trackTime);
    } else {
      complete = last->trackTime;
    }
    d += complete;
  }
  // From here delay is a point on the previous entry's trackTime, not a countdown as it is for the
  // first entry of a track.
  e->delay = std::max(0.0, d);
  last->next = e;
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  // The slot stays, now null, so other tracks keep their indices.
  std::shared_ptr<TrackEntry> old = std::move(tracks_[static_cast<std::size_t>(track)]);
  if (old) {
    old->next.reset();
    EndEntry(old);
  }
  Drain();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    std::shared_ptr<TrackEntry> old = std::move(tracks_[static_cast<std::size_t>(i)]);
    if (old) {
      old->next.reset();
      EndEntry(old);
    }
  }
  tracks_.clear();
  Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].get();
}

const std::string& AnimationState::currentName(int track) const {
  TrackEntry* e = GetCurrent(track);
  return e ? e->animation : kEmpty;
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
  // End is sent at most once per entry.
  if (e->ended) return;
  e->ended = true;
  Queue(Kind::End, e);
}

void AnimationState::Update(float deltaTime) {
  const double scaled = static_cast<double>(deltaTime) * timeScale;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntry* e = tracks_[i].get();
    if (!e) continue;
    // Most frames a track just plays on: nothing fires, completes or takes over, and no handle is copied.
    const bool played = !e->missing && !(e->delay > 0.0) && PlayOn(*e, std::max(0.0, scaled * e->timeScale));
    // played tells UpdateTrack that this frame's time is already applied; adding it again would
    // count it twice.
    if (!played || (e->next && e->trackTime >= e->next->delay)) UpdateTrack(i, scaled, played);
  }
  // Delivered after the loop because a callback may resize tracks_.
  Drain();
}

void AnimationState::UpdateTrack(std::size_t i, double scaled, bool played) {
  std::shared_ptr<TrackEntry> cur = tracks_[i];
  if (cur->missing) {
    // Nothing to play: complete and end now, whatever the time scale, so no one waits forever.
    Queue(Kind::Complete, cur);
    EndEntry(cur);
    std::shared_ptr<TrackEntry> next = cur->next;
    cur->next.reset();
    tracks_[i] = next;
    if (next) {
      next->delay = 0.0;
      Queue(Kind::Start, next);
    }
    return;
  }
  if (!played) {
    double delta = std::max(0.0, scaled * cur->timeScale);
    if (cur->delay > 0.0) {
      cur->delay -= delta;
      if (cur->delay > 0.0) return;
      // Time beyond the delay is played: 0.25 left and a step of 0.75 play 0.5.
      delta = -cur->delay;
      cur->delay = 0.0;
    }
    Advance(*cur, cur, delta);
  }
  // Hand over to queued entries whose start time has come, carrying the time left over.
  for (int guard = 0; guard < 1000 && cur->next && !cur->next->missing && cur->trackTime >= cur->next->delay;
       ++guard) {
    std::shared_ptr<TrackEntry> next = cur->next;
    // If the old entry stands at 2.5 and the next was due at 2, the next begins with 0.5 already
    // played, so chains do not drift with the frame rate.
    double left = cur->trackTime - next->delay;
    cur->next.reset();
    EndEntry(cur);
    next->delay = 0.0;
    tracks_[i] = next;
    Queue(Kind::Start, next);
    cur = next;
    Advance(*cur, cur, left);
  }
  // A queued missing animation takes over at its time and completes on the next update.
  if (cur->next && cur->next->missing && cur->trackTime >= cur->next->delay) {
    std::shared_ptr<TrackEntry> next = cur->next;
    cur->next.reset();
    EndEntry(cur);
    tracks_[i] = next;
    Queue(Kind::Start, next);
  }
}

void AnimationState::Advance(TrackEntry& e, const std::shared_ptr<TrackEntry>& self, double delta) {
  const bool first = !e.begun;
  e.begun = true;
  // The first step goes on even with no time to add, so that events at time 0 fire.
  if (delta <= 0.0 && !first) return;
  const double dur = e.duration;
  const double t0 = e.trackTime;
  const double t1 = t0 + std::max(0.0, delta);
  e.trackTime = t1;
  const std::vector<SkeletonEventData>* events = e.data ? &e.data->events : nullptr;
  // The start is left out because the previous step has already fired it; inclusive takes it in at
  // the first step and at the start of each new cycle.
  auto fire = [&](double from, double to, bool inclusive) {
    if (!events) return;
    for (const SkeletonEventData& ev : *events) {
      double t = ev.time;
      if ((inclusive ? t < from : t <= from) || t > to) continue;
      Queue(Kind::Fire, self, &ev);
    }
  };
  if (!e.loop) {
    // trackTime has already grown above, so a queued entry still becomes due after the clip has
    // finished.
    if (e.loopsCompleted > 0) return;  // finished: holds the last pose
    fire(t0, std::min(t1, dur), first);
    if (t1 >= dur) {
      e.loopsCompleted = 1;
      Queue(Kind::Complete, self);
    }
    return;
  }
  double start = std::max(0.0, t0 - static_cast<double>(e.loopsCompleted) * dur);
  bool inclusive = first;
  // With a 1 second loop at 0.75 and a step of 1.5, this fires events after 0.75 up to 1, then 0
  // to 1, then 0 to 0.25, with a Complete after each of the first two. The guard bounds the work
  // when a cycle is tiny beside the step.
  for (int guard = 0; guard < 100000; ++guard) {
    const double base = static_cast<double>(e.loopsCompleted) * dur;
    const double cycleEnd = base + dur;
    fire(start, std::min(t1, cycleEnd) - base, inclusive);
    if (t1 < cycleEnd) break;
    ++e.loopsCompleted;
    Queue(Kind::Complete, self);
    start = 0.0;
    inclusive = true;
  }
}

void AnimationState::Queue(Kind k, const std::shared_ptr<TrackEntry>& e, const SkeletonEventData* ev) {
  queue_.push_back({k, e, ev});
}

void AnimationState::Drain() {
  if (draining_ || queue_.empty()) return;
  draining_ = true;
  // Index loop: callbacks may queue more.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // Copied, as a callback that queues more may reallocate queue_.
    Pending p = queue_[i];
    TrackEntry& e = *p.entry;
    switch (p.kind) {
      case Kind::Start:
        if (e.onStart) e.onStart(e);
        onStart.Invoke(e);
        break;
      case Kind::End:
        if (e.onEnd) e.onEnd(e);
        onEnd.Invoke(e);
        break;
      case Kind::Complete:
        if (e.onComplete) e.onComplete(e);
        onComplete.Invoke(e);
        break;
      case Kind::Fire:
        if (e.onEvent) e.onEvent(e, *p.event);
        onEvent.Invoke(e, *p.event);
        break;
    }
  }
  queue_.clear();
  draining_ = false;
}

}  // namespace engine
