#pragma once
#include <string>

#include "engine/core/Component.h"

// A button that leaves for another scene, with the normal click sound.
class UI_ButtonContrl : public engine::Component {
 public:
  std::string TargetScene;

  template <class V>
  void Visit(V& v) {
    v("TargetScene", TargetScene);
  }

  void Awake() override;
  void ChangeScene();
  void PlayClickSound();
};
