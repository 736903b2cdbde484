#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GlobalUI.h"
#include "battle/UI_SystemMenu.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "run/UIWorldSelect.h"
#include "support/BattleFixture.h"

namespace {

class SystemMenuTest : public BattleFixture {
 protected:
  UI_SystemMenu* Menu() const { return engine::FindObjectOfType<UI_SystemMenu>(true); }
  void Escape() {
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    world.Step();
    engine::Input::Reset();
    world.Step();
  }
  float Music() const {
    float db = 1234;
    EXPECT_TRUE(root->audioMixer->GetFloat("MusicVolume", db));
    return db;
  }
  std::string SettingFile() const { return engine::Files::ReadText(sl->SystemSettingPath).value_or(""); }
};

// The music switch: off is -80 dB, the off picture and the file written at once; on is the stored
// volume again. The sound-effect switch likewise.
TEST_F(SystemMenuTest, EachSwitchSetsTheMixerShowsItsPictureAndIsSavedAtOnce) {
  sl->SystemSetting.MusicVolume = -6;
  engine::GameObject* menuObject = engine::Instantiate(kSystemMenuTemplate);
  ASSERT_NE(menuObject, nullptr);
  UI_SystemMenu* menu = Menu();
  ASSERT_NE(menu, nullptr);
  menu->Open(UI_CLOSE_EVENT::关闭);
  world.Step();
  auto click = [&](const char* name) {
    menuObject->transform()->Find(std::string("Panel/") + name)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  };
  click("MusicSwith");
  EXPECT_EQ(Music(), -80.f);
  EXPECT_EQ(menu->MusicSwith->sprite, menu->MusicSwithImage[1]);
  EXPECT_NE(SettingFile().find(R"("MusicSwitch":false)"), std::string::npos) << SettingFile();
  click("MusicSwith");
  EXPECT_EQ(Music(), -6.f);
  EXPECT_EQ(menu->MusicSwith->sprite, menu->MusicSwithImage[0]);
  EXPECT_NE(SettingFile().find(R"("MusicSwitch":true)"), std::string::npos);
  click("SoundEffectSwith");
  EXPECT_FALSE(sl->SystemSetting.SoundEffectSwitch);
  EXPECT_EQ(menu->SoundEffectSwith->sprite, menu->SoundEffectSwithImage[1]);
  EXPECT_NE(SettingFile().find(R"("SoundEffectSwitch":false)"), std::string::npos);
  click("关闭");
  EXPECT_FALSE(menu->Shown());
}

// Escape toggles the menu wherever its button is shown: the hall, chapter selection (built in code),
// the chapter and tower scenes' top bar, the test battle's own button; in the tutorial the top bar
// hides the button, so nothing opens.
TEST_F(SystemMenuTest, EscapeTogglesTheMenuWhereItsButtonIsShown) {
  struct Row {
    const char* scene;
    GAME_MODE mode;
    bool opens;
  };
  const std::vector<Row> rows = {
      {"scenes/GameHall", GAME_MODE::CHAPTER, true},
      {UIWorldSelect::kScene, GAME_MODE::CHAPTER, true},
      {"scenes/Chapter1", GAME_MODE::CHAPTER, true},
      {"scenes/Battle_Tower", GAME_MODE::TOWER, true},
      {"scenes/Battle_Test", GAME_MODE::CHAPTER, true},
      {"scenes/Chapter1", GAME_MODE::TUTORIAL, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.scene) + (row.mode == GAME_MODE::TUTORIAL ? " tutorial" : ""));
    root->GameMode = row.mode;
    root->IsTestMode = false;  // the test battle's scene sets it
    const bool chapterSelect = std::string(row.scene) == UIWorldSelect::kScene;
    if (chapterSelect) UIWorldSelect::Build();
    engine::GameObject* scene = chapterSelect ? world.Find(row.scene) : engine::Instantiate(row.scene);
    ASSERT_NE(scene, nullptr);
    world.Step();
    if (auto* bar = scene->GetComponentInChildren<GlobalUI>(true); bar && std::string(row.scene) != "scenes/Battle_Test")
      bar->SetEnable();
    if (engine::Transform* test = scene->transform()->Find("Screens/Battle")) {
      if (std::string(row.scene) == "scenes/Battle_Test") {
        test->gameObject()->SetActive(true);
        test->Find("ExitTestBtn")->gameObject()->SetActive(true);  // as a test battle shows it
      }
    }
    UI_SystemMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Escape();
    EXPECT_EQ(menu->Shown(), row.opens);
    Escape();
    EXPECT_FALSE(menu->Shown());
    engine::Destroy(scene);
    world.Step();
  }
}

}  // namespace
