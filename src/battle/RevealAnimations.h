#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

// The got-card and got-item reveals: the gained card or item shows big, then flies off. Each
// plays its clip when shown; the clip's "MoveEnd" event at its end finishes the gain and hides
// the reveal, which is shown again for the next one.

// Shared by both reveals: the clip of the state, played from its start each time it shows.
class RevealAnimation : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  virtual void MoveEnd() = 0;
  // False when the clip failed to load: nothing would end the reveal, so callers give at once.
  bool HasClip() const { return animator_ != nullptr; }

 protected:
  virtual const char* State() const = 0;

 private:
  engine::Animator* animator_ = nullptr;
};

// A card joined the lineup; the end pops the top bar's lineup button.
class GetCardAnimation : public RevealAnimation {
 public:
  static constexpr const char* kState = "GetCardAnimation";

  template <class V>
  void Visit(V&) {}

  void MoveEnd() override;

 protected:
  const char* State() const override { return kState; }
};

// A relic (Type 0) or consumable (Type 1) was taken from its offer; the end hands it over.
class GetItemAnimation : public RevealAnimation {
 public:
  static constexpr const char* kState = "GetItemAnimation";

  int Type = 0;

  template <class V>
  void Visit(V& v) {
    v("Type", Type);
  }

  void MoveEnd() override;

 protected:
  const char* State() const override { return kState; }
};

// The taken item goes to the player through its offer (relic 0, consumable 1); without the
// offer's screen nothing can be given and a line says so.
void EndItemOffer(int type);
