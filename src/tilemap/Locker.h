#pragma once

namespace tilemap {

// A counted lock: locked while more locks than unlocks were taken.
struct Locker {
  int Value = 0;
  void Lock() { ++Value; }
  void Unlock() { --Value; }
  bool Locked() const { return Value > 0; }
  // As a condition: a locker that exists and is locked.
  static bool Holds(const Locker* locker) { return locker && locker->Locked(); }
};

}  // namespace tilemap
