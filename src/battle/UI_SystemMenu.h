#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "core/PlayerRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class GameRoot;

// The templates of the menu and of its "菜单" button, for the scenes built in code.
inline constexpr const char* kSystemMenuTemplate = "screens/SystemMenu";
inline constexpr const char* kSystemMenuButtonTemplate = "widgets/SystemMenuButton";

// The settings menu: the music and sound-effect switches, the only sound controls of the game. Each
// click is saved at once. It pauses nothing.
class UI_SystemMenu : public engine::Component, public IRunScreen {
 public:
  engine::Ref<engine::Image> MusicSwith;
  // [0] on, [1] off.
  std::vector<std::string> MusicSwithImage;
  engine::Ref<engine::Image> SoundEffectSwith;
  std::vector<std::string> SoundEffectSwithImage;

  template <class V>
  void Visit(V& v) {
    v("MusicSwith", MusicSwith);
    v("MusicSwithImage", MusicSwithImage);
    v("SoundEffectSwith", SoundEffectSwith);
    v("SoundEffectSwithImage", SoundEffectSwithImage);
  }

  // The name of the menu's close button under the menu.
  static constexpr const char* kCloseButton = "Panel/关闭";

  void Awake() override;
  void Start() override;
  void Open(UI_CLOSE_EVENT) override;
  bool Shown() const;

  void MusicSwithClick();
  void SoundEffectSwithClick();
  void Close();
  void MusicVolumeSet();
  void SoundEffectVolumeSet();

 private:
  void ShowSwitch(bool ::SystemSetting::*on, engine::Image* image, const std::vector<std::string>& sprites,
                  void (GameRoot::*apply)());
  void Flip(bool ::SystemSetting::*on, void (UI_SystemMenu::*show)());
};

// Escape, the desktop's back key, on the object of the button that opens the menu: it closes the menu
// when shown, else presses that button. Updates run only while the button is shown, so where the button
// is hidden (the tutorial, an open lineup) the key does nothing.
class SystemMenuKey : public engine::Component {
 public:
  // The button's click opens the menu itself; off where the button already leads there (the top bar).
  bool OpensMenu = false;

  template <class V>
  void Visit(V& v) {
    v("OpensMenu", OpensMenu);
  }

  void Awake() override;
  void Update() override;
};
