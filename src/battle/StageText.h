#pragma once
#include "engine/core/Component.h"

// A caption that slides in and fades out on its object's Animator; the clip's "Hide" event, at its
// end, takes it off the screen. The battle manager sets the text and plays the clip.
class StageText : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  void Awake() override;
  // An Animator added after the caption is not there at its Awake: it is looked for again here.
  void Start() override;
  void Hide();

 private:
  // Hooks the Animator up; false when the object has none.
  bool Bind();
  bool bound_ = false;
};
