#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The title's start button: off until the sign-in flow (or its absence) lets the player in, then
// into the hall for a player who finished the tutorial and into the tutorial run for a new one.
class TitleController : public engine::Component {
 public:
  static inline engine::Ref<TitleController> Instance;

  engine::Ref<engine::Button> StartGameBtn;
  engine::Ref<engine::Text> StartTipText;  // shown while the start button is on

  template <class V>
  void Visit(V& v) {
    v("StartGameBtn", StartGameBtn);
    v("StartTipText", StartTipText);
  }

  void Awake() override;
  void OnDestroy() override;

  // Non-zero turns the start button and its tip on, zero turns both off.
  void SetStartType(int type);
  void StartGame();

  // The tutorial run as a new player starts it: its save path in the story folder, nothing
  // loaded, mode TUTORIAL, then the tutorial scene. False when that scene cannot be loaded.
  static bool StartTutorialRun();

 private:
  // A scene that cannot be entered yet: the tip says so and the player stays on the title.
  void Unavailable(const std::string& scene);
};
