/*
 * Runs the settings menu's two sound switches and the key that opens and closes the menu. A click
 * flips a flag in the saved settings, redraws the switch, applies the volume through GameRoot and
 * then saves; both switches share this path by passing member pointers. The menu keeps no copy of
 * the flags, so each opening reads them afresh.
 */
#include "battle/UI_SystemMenu.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace {

engine::Button* ButtonOf(engine::Component* c) { return c ? c->gameObject()->GetComponent<engine::Button>() : nullptr; }

SystemSL* Saves() {
  GameRoot* root = GameRoot::Instance.get();
  return root ? root->SystemSl.get() : nullptr;
}

}  // namespace

void UI_SystemMenu::Awake() {
  if (engine::Button* b = ButtonOf(MusicSwith.get())) b->onClick.Subscribe(this, [this] { MusicSwithClick(); });
  if (engine::Button* b = ButtonOf(SoundEffectSwith.get())) b->onClick.Subscribe(this, [this] { SoundEffectSwithClick(); });
  // Looked up by its path under the menu; if the object or its Button is absent, nothing is
  // subscribed.
  if (engine::Transform* close = transform()->Find(kCloseButton))
    if (auto* b = close->gameObject()->GetComponent<engine::Button>()) b->onClick.Subscribe(this, [this] { Close(); });
}

void UI_SystemMenu::Start() {
  // Besides drawing the switches, these two calls apply the saved volumes, because ShowSwitch does
  // both.
  MusicVolumeSet();
  SoundEffectVolumeSet();
}

void UI_SystemMenu::Open(UI_CLOSE_EVENT) {
  gameObject()->SetActive(true);
  // Shown again after a change elsewhere (another scene's menu, the test panel): the switches say so.
  MusicVolumeSet();
  SoundEffectVolumeSet();
}

// A menu that is active itself but sits under a hidden parent counts as not shown.
bool UI_SystemMenu::Shown() const { return gameObject()->activeInHierarchy(); }

void UI_SystemMenu::Close() { gameObject()->SetActive(false); }

void UI_SystemMenu::ShowSwitch(bool ::SystemSetting::*on, engine::Image* image, const std::vector<std::string>& sprites,
                               void (GameRoot::*apply)()) {
  SystemSL* saves = Saves();
  if (!saves) return;
  const std::size_t index = saves->SystemSetting.*on ? 0 : 1;
  if (image && index < sprites.size()) image->sprite = sprites[index];
  // Runs even when the image or its sprite is missing, so the sound follows the setting whatever
  // the menu can draw.
  if (GameRoot* root = GameRoot::Instance.get()) (root->*apply)();
}

void UI_SystemMenu::Flip(bool ::SystemSetting::*on, void (UI_SystemMenu::*show)()) {
  SystemSL* saves = Saves();
  if (!saves) return GameLog("没有存档系统，声音开关未保存");
  // Flipped before the redraw, which reads the flag back from the settings to choose the sprite
  // and the volume.
  saves->SystemSetting.*on = !(saves->SystemSetting.*on);
  (this->*show)();
  saves->SaveSystemSetting();
}

void UI_SystemMenu::MusicVolumeSet() {
  ShowSwitch(&::SystemSetting::MusicSwitch, MusicSwith.get(), MusicSwithImage, &GameRoot::MusicVolumeSet);
}

void UI_SystemMenu::SoundEffectVolumeSet() {
  ShowSwitch(&::SystemSetting::SoundEffectSwitch, SoundEffectSwith.get(), SoundEffectSwithImage,
             &GameRoot::SoundEffectVolumeSet);
}

void UI_SystemMenu::MusicSwithClick() { Flip(&::SystemSetting::MusicSwitch, &UI_SystemMenu::MusicVolumeSet); }

void UI_SystemMenu::SoundEffectSwithClick() {
  Flip(&::SystemSetting::SoundEffectSwitch, &UI_SystemMenu::SoundEffectVolumeSet);
}

namespace {

// One menu a scene; it is hidden when built, so look among the inactive too.
UI_SystemMenu* SceneMenu() { return engine::FindObjectOfType<UI_SystemMenu>(true); }

}  // namespace

void SystemMenuKey::Awake() {
  if (!OpensMenu) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.Subscribe(this, [] {
      // The menu is searched for at each click, not kept from Awake, so it need not exist when the
      // button wakes.
      if (UI_SystemMenu* menu = SceneMenu()) return menu->Open(UI_CLOSE_EVENT::关闭);
      GameLog("这个场景没有设置菜单");
    });
}

void SystemMenuKey::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  UI_SystemMenu* menu = SceneMenu();
  // Returns here, or the same key press would go on to press the button and open the menu again.
  if (menu && menu->Shown()) return menu->Close();
  // Goes through the button's own click, so the key does whatever is subscribed there, even where
  // OpensMenu is off.
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Invoke();
}
