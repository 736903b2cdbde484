#pragma once
#include <string>

#include "engine/core/Component.h"

// A button that leaves for another scene, with the normal click sound. The shop and tap buttons
// differ only in the sound they click with.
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

 protected:
  virtual const char* ClickSound() const { return "NormalButton"; }
};

class UI_Button_Shop : public UI_ButtonContrl {
 protected:
  const char* ClickSound() const override { return "ShopBuy"; }
};

class UI_Button_Tap : public UI_ButtonContrl {
 protected:
  const char* ClickSound() const override { return "Tap"; }
};
