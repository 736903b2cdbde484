/*
 * Checks the tower controller in two ways. The enemy buff line is a static function, so a table of
 * cases feeds it levels and buffs without a scene. The other tests start the Battle_Tower scene,
 * choose a floor by writing the zero-based CurrentLevel, call one controller method, and read the
 * result from sprites, texts, log lines and the player record. Entry counts live both in the
 * record in memory and in its saved file, so a test sets the first and reads back the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "core/PlayerRecords.h"
#include "run/TowerContrl.h"

namespace {

struct LineCase {
  const char* label;
  int level;
  std::vector<AttributeData> buffs;
  std::string line;
  // Equals the number of DMG_ADD and MHP_P entries in the row when the level is above 0. An ATK
  // entry adds neither text nor a log line, and a level of 0 or less logs nothing at all.
  std::size_t logged;  // "更新文本：" lines
};

class EnemyLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(EnemyLineTest, TheLineNamesDamageAndHealthTimesTheLevel) {
  const LineCase& c = GetParam();
  engine::Log::Capture log;
  EXPECT_EQ(TowerContrl::EnemyBuffLine(c.level, c.buffs), c.line) << c.label;
  EXPECT_EQ(log.Count("更新文本："), c.logged) << c.label;
  // With nothing logged there is no line to look for. Otherwise the finished line has to be among
  // those logged, which holds for a row with two named buffs as well as for one.
  if (c.logged) {
    EXPECT_TRUE(log.Contains("更新文本：" + c.line)) << c.label;
  }
}

// The separator goes with the entry's place in the list: an unnamed first entry still leaves the
// second its space.
INSTANTIATE_TEST_SUITE_P(
    Tower, EnemyLineTest,
    ::testing::Values(
        LineCase{"level_0", 0, {{ATTRIBUTE::DMG_ADD, 10.f}, {ATTRIBUTE::MHP_P, 5.f}}, "", 0},
        LineCase{"below_0", -1, {{ATTRIBUTE::DMG_ADD, 10.f}}, "", 0},
        LineCase{"level_2", 2, {{ATTRIBUTE::DMG_ADD, 10.f}, {ATTRIBUTE::MHP_P, 5.f}}, "敌方强化:伤害+20% 最大生命值+10%",
                 2},
        LineCase{"unnamed_first", 1, {{ATTRIBUTE::ATK, 3.f}, {ATTRIBUTE::DMG_ADD, 5.f}}, "敌方强化: 伤害+5%", 1},
        LineCase{"fraction", 3, {{ATTRIBUTE::MHP_P, 0.5f}}, "敌方强化:最大生命值+1.5%", 1},
        LineCase{"nothing_named", 2, {{ATTRIBUTE::ATK, 3.f}}, "敌方强化:", 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

// The tower scene's controller and header over a quiet scene.
class TowerTest : public BattleFixture {
 protected:
  // Test mode is set before the scene starts. The ASSERTs then pin the list sizes that the tests
  // index without further checks; a fatal failure here keeps the test body from running at all.
  void SetUp() override {
    BattleFixture::SetUp();
    root->IsTestMode = true;
    StartScene("scenes/Battle_Tower");
    // The fixture's tower pointer and the instance that other code reaches must be the same
    // object, or the tests would change one controller and read another.
    ASSERT_EQ(ITowerContrl::Instance.get(), tower);
    ASSERT_EQ(tower->DoorNumber.size(), 5u);
    ASSERT_EQ(tower->Door.size(), 2u);
    ASSERT_EQ(tower->TitleImageRoot.size(), 2u);
    ASSERT_EQ(tower->Chain.size(), 5u);
    ASSERT_TRUE(tower->TitleNumber && tower->EnemyAttributeBuffText);
  }
  // Reads the file into a fresh record instead of looking at the one in memory, so a count that
  // was raised but never written to disk fails the test.
  std::vector<int> SavedEnterTimes() const {
    PlayerGlobalData g;
    EXPECT_EQ(engine::Files::LoadJsonFile(sl->GlobalGameDataPath, g), engine::LoadResult::Ok);
    return g.TowerEnterTimes;
  }
  // The tally marks under a parent that stay after this frame.
  static std::vector<engine::Transform*> Marks(engine::Transform* parent) {
    std::vector<engine::Transform*> out;
    // A child that is switched off is left out even while it is still attached to the parent.
    for (engine::Transform* t : parent->children())
      if (t->gameObject()->activeSelf()) out.push_back(t);
    return out;
  }
};

TEST_F(TowerTest, TheFirstEntryOfALevelGivesItsFirstDialogueAndLaterOnesALaterDialogue) {
  tower->CurrentLevel = 1;
  // A file written for fewer levels grows with zeros.
  sl->playerGlobalData.TowerEnterTimes = {2};
  // The record has one entry and the floor index is 1, so it grows from {2} to {2, 0}. The count
  // of 0 picks the first-entry dialogue and then becomes 1, giving {2, 1}.
  EXPECT_EQ(tower->GetDialogue(), tower->FirstEnterDialogues[1]);
  EXPECT_EQ(sl->playerGlobalData.TowerEnterTimes, (std::vector<int>{2, 1}));
  EXPECT_EQ(SavedEnterTimes(), (std::vector<int>{2, 1}));
  const std::string later = tower->GetDialogue();
  const std::vector<std::string>& choices = tower->NormalizationEnterDialogues[1];
  // The count is now 1, so the text comes from this floor's list of later dialogues. The test
  // accepts any entry of that list and does not rely on which one is picked.
  EXPECT_NE(std::find(choices.begin(), choices.end(), later), choices.end()) << later;
  EXPECT_EQ(SavedEnterTimes(), (std::vector<int>{2, 2}));
}

TEST_F(TowerTest, ALevelBeyondTheDialogueListsGetsNoneAndSaysSo) {
  // One first-entry dialogue covers floor index 0 only, so index 1 is past the end. The later
  // dialogues do have an entry for index 1, but it is an empty list, which is a separate case with
  // its own log line.
  tower->FirstEnterDialogues.resize(1);
  tower->NormalizationEnterDialogues = {{"再来"}, {}};
  engine::Log::Capture log;
  tower->CurrentLevel = 1;
  EXPECT_EQ(tower->GetDialogue(), "");
  EXPECT_TRUE(log.Contains("FirstEnterDialogues 没有第 2 层"));
  EXPECT_EQ(tower->GetDialogue(), "");
  EXPECT_TRUE(log.Contains("第 2 层没有再次进入的对话"));
  tower->CurrentLevel = 2;
  // A count of 5 skips the first-entry branch, so the missing third list of later dialogues is
  // what gets reported. The count still goes up, from 5 to 6.
  sl->playerGlobalData.TowerEnterTimes = {0, 0, 5};
  EXPECT_EQ(tower->GetDialogue(), "");
  EXPECT_TRUE(log.Contains("NormalizationEnterDialogues 没有第 3 层"));
  // Counted all the same; a count at the top of the range stays there.
  EXPECT_EQ(SavedEnterTimes(), (std::vector<int>{0, 0, 6}));
  // One more than the largest int would be signed overflow, so the count has to stop there.
  sl->playerGlobalData.TowerEnterTimes = {0, 0, std::numeric_limits<int>::max()};
  tower->GetDialogue();
  EXPECT_EQ(SavedEnterTimes(), (std::vector<int>{0, 0, std::numeric_limits<int>::max()}));
}

TEST_F(TowerTest, TheHeaderShowsTheLevelsDoorsChainAndTallyMarks) {
  tower->CurrentLevel = 1;
  tower->UpdateNumber();
  // Door 0 shows the current floor and door 1 the next, so index 1 uses entries 1 and 2 of
  // DoorNumber. Chains are on up to and including the current index, and there is one tally mark
  // more than the index: two here.
  EXPECT_EQ(tower->Door[0]->sprite, tower->DoorNumber[1]);
  EXPECT_EQ(tower->Door[1]->sprite, tower->DoorNumber[2]);
  EXPECT_EQ(tower->TitleNumber->sprite, tower->DoorNumber[1]);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(tower->Chain[i]->activeSelf(), i <= 1) << i;
  EXPECT_EQ(Marks(tower->TitleImageRoot[0].get()).size(), 2u);

  // The last level: no next door; the marks are drawn afresh, the same under both parents.
  engine::Log::Capture log;
  tower->CurrentLevel = 4;
  tower->UpdateNumber();
  EXPECT_TRUE(log.Contains("更新斜杠"));
  EXPECT_EQ(tower->Door[0]->sprite, tower->DoorNumber[4]);
  EXPECT_EQ(tower->Door[1]->sprite, "");
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(tower->Chain[i]->activeSelf()) << i;
  // A frame passes before counting, so marks removed by the redraw are gone. Five are expected; if
  // the two from the first draw had stayed, there would be seven.
  world.Step();
  const auto a = Marks(tower->TitleImageRoot[0].get());
  const auto b = Marks(tower->TitleImageRoot[1].get());
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(b.size(), 5u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const float s = a[i]->localScale().x;
    EXPECT_TRUE(s >= 0.5f && s <= 1.f) << s;
    // Size and turn vary from mark to mark, so only their range is tested, but the same mark under
    // both parents must match exactly.
    EXPECT_EQ(a[i]->localScale(), b[i]->localScale());
    float z = a[i]->localEulerAngles().z;
    // Angles can be read back as 0 to 360, so a turn of -10 may arrive as 350. Folding values
    // above 180 brings it back to -10 before the range is checked.
    if (z > 180.f) z -= 360.f;
    // Allows whole degrees from -30 to 9. The half degree at each end and the small tolerance only
    // absorb rounding in the angle conversion.
    EXPECT_TRUE(z >= -30.5f && z <= 9.5f && std::fabs(z - std::round(z)) < 1e-3f) << z;
    EXPECT_EQ(a[i]->localEulerAngles(), b[i]->localEulerAngles());
  }

  // Beyond the door list: no sprite, with a line.
  tower->CurrentLevel = 5;
  // Index 5 is one past the five door numbers. Both the door and the title must lose the sprite
  // they had from floor index 4, not keep it.
  tower->UpdateNumber();
  EXPECT_EQ(tower->Door[0]->sprite, "");
  EXPECT_EQ(tower->TitleNumber->sprite, "");
  EXPECT_TRUE(log.Contains("DoorNumber 没有第 6 层"));
}

TEST_F(TowerTest, TheLevelsMapIsDrawnAfterTheHeaderAndNoneOutsideTheLevels) {
  tower->CurrentLevel = 1;
  engine::Log::Capture log;
  // UpdateNumber is not called here, so the header's log line checked next can only come from
  // GetAreaConfig itself.
  EXPECT_EQ(tower->GetAreaConfig(), "Tower2_Map");
  EXPECT_TRUE(log.Contains("更新斜杠"));
  EXPECT_EQ(tower->EnemyAttributeBuffText->text, TowerContrl::EnemyBuffLine(1, tower->EnemyTowerBuff));
  // The multiplier at floor index 1 is 1, so the line shows the scene's own buff amounts, in list
  // order.
  EXPECT_EQ(tower->EnemyAttributeBuffText->text, "敌方强化:最大生命值+15% 伤害+10%");
  tower->CurrentLevel = 5;
  EXPECT_EQ(tower->GetAreaConfig(), "");
  EXPECT_TRUE(log.Contains("LevelLibConfigs 没有第 6 层"));
  // Unlike index 5, floor index 0 still has its entry in LevelLibConfigs, but with no rooms to
  // take a map from. The buff text is empty for another reason: level 0 gives an empty line.
  tower->LevelLibConfigs[0].RoomList.clear();
  tower->CurrentLevel = 0;
  EXPECT_EQ(tower->GetAreaConfig(), "");
  EXPECT_TRUE(log.Contains("第 1 层没有地图"));
  EXPECT_EQ(tower->EnemyAttributeBuffText->text, "");
}

// The dialogue step of an empty dialogue is over at once; a named one waits for the player.
TEST_F(TowerTest, AnEmptyDialogueStepClosesAtOnce) {
  root->IsTestMode = false;
  StandInScreen* dialogue = Screen("Dialogue");
  ASSERT_NE(dialogue, nullptr);
  HideMap();
  dialogue->SetDialogue("");
  manager->addEvent(SYS_EVENT_TYPE::DIALOGUE);
  manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  // The events run in the order they were added. The map appears only when the queue gets past the
  // dialogue to the next-room event, so MapShown tells whether the dialogue held the queue.
  manager->executeEvent();
  EXPECT_FALSE(dialogue->gameObject()->activeSelf());
  EXPECT_TRUE(MapShown());
  // The first half left the map shown; without hiding it again, the check at the end would see
  // that old map.
  HideMap();
  dialogue->SetDialogue("塔_第1层_初入");
  manager->addEvent(SYS_EVENT_TYPE::DIALOGUE);
  manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  manager->executeEvent();
  EXPECT_TRUE(dialogue->gameObject()->activeSelf());
  EXPECT_FALSE(MapShown());
}

// The scene's popup shows an engraving's text under its bar item; a tap on its parent closes it.
TEST_F(TowerTest, TheEngravingPopupShowsTheTextAndATapClosesIt) {
  UI_EngravingItemList* panel = tower->EngravingItemList.get();
  ASSERT_TRUE(panel && panel->EngravingInfo);
  // The parent of EngravingInfo is what opens and closes, and it also carries the button that
  // takes the closing tap.
  engine::GameObject* popupRoot = panel->EngravingInfo->parent()->gameObject();
  TowerBars();
  // The popup was taken from the scene's panel before TowerBars ran. Handing it to the list the
  // tower holds now makes a selection in the new bar open the scene's popup.
  tower->EngravingItemList->EngravingInfo = panel->EngravingInfo;
  tower->EngravingPlayerList = {2};
  tower->ShowEngravingBar();
  BattleEngravingList* bar = tower->EngravingItemList->PlayerBattleEngravingList.get();
  ASSERT_EQ(bar->ItemList.size(), 1u);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(popupRoot->activeSelf());
  bar->ItemList[0]->GetComponent<BattleEngravingListItem>()->Select();
  EXPECT_TRUE(popupRoot->activeSelf());
  auto* text = panel->EngravingInfo->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  // The player holds engraving 2 only, so the single bar item must show the introduction stored
  // under key 2.
  EXPECT_EQ(text->text, root->EngravingLibConfig.dic[2].Introduction);
  popupRoot->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(popupRoot->activeSelf());
}

}  // namespace
