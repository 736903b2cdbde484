#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../battle/support/BattleFixture.h"
#include "engine/ui/Button.h"
#include "run/ChapterGetReward.h"
#include "run/UIWorldSelect.h"
#include "run/WorldIcon.h"
#include "widgets/CardBase.h"
#include "widgets/RewardPopups.h"

namespace {

// Chapter selection with its reward panel from the content template; the fixture's units 1 to 4
// stand for the chapters' units.
class ChapterRewardTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    root->AreaSceanName = {{0, "Chapter1"}, {1, "Chapter2"}, {2, "Chapter3"}, {3, "Chapter4"}, {4, "Chapter5"}};
    root->FigureRankSprite = {{RANK::NORMAL, "widgets/CardBase_NORMAL"}, {RANK::RARE, "widgets/CardBase_RARE"},
                              {RANK::EPIC, "widgets/CardBase_EPIC"}, {RANK::LEGEND, "widgets/CardBase_LEGEND"}};
    root->GeneralRewardIconDic.insert_or_assign(REWARD::钻石, "emoji/💎");
    engine::GameObject* scene = engine::Instantiate(UIWorldSelect::kSceneTemplate);
    ASSERT_NE(scene, nullptr);
    world.Step();
    panel = scene->GetComponent<UIWorldSelect>()->GetReward.get();
    ASSERT_NE(panel, nullptr);
    icon = engine::NewObject("Icon")->AddComponent<WorldIcon>();
  }
  void Chapter(int sceneID, std::vector<int> cards, std::vector<RewardData> rewards = {{REWARD::钻石, 100}}) {
    icon->sceneID = sceneID;
    icon->CardList = std::move(cards);
    icon->ItemList = std::move(rewards);
  }
  std::vector<CardBase*> Cards() const {
    std::vector<CardBase*> out;
    for (engine::Transform* holder : panel->GetCardRoot->transform()->children())
      if (!holder->gameObject()->destroyRequested())
        for (engine::Transform* c : holder->children())
          if (auto* card = c->gameObject()->GetComponent<CardBase>()) out.push_back(card);
    return out;
  }
  nlohmann::json GlobalFile() const {
    std::ifstream in(sl->GlobalGameDataPath);
    return nlohmann::json::parse(in, nullptr, false);
  }
  PlayerGlobalData& Global() { return sl->playerGlobalData; }

  ChapterGetReward* panel = nullptr;
  WorldIcon* icon = nullptr;
};

// Up to two cards keep the background 492 wide; from three on it is 159 a card plus 80. The
// cards are shown at 0.4 and the rewards as "x" + amount.
TEST_F(ChapterRewardTest, TheBackgroundFitsTheCardsAndTheRewardsShowTheirAmounts) {
  struct Case {
    int cards;
    float half;
  };
  for (const Case& c : {Case{0, 246.f}, Case{2, 246.f}, Case{3, 278.5f}, Case{4, 358.f}}) {
    SCOPED_TRACE(c.cards);
    std::vector<int> ids;
    for (int i = 0; i < c.cards; ++i) ids.push_back(1 + i);
    Chapter(0, ids, {{REWARD::钻石, 120}});
    panel->GetData(icon);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->Back->offsetMin().x, -c.half);
    EXPECT_FLOAT_EQ(panel->Back->offsetMax().x, c.half);
    EXPECT_FLOAT_EQ(ChapterGetReward::BackHalfWidth(c.cards), c.half);
    const std::vector<CardBase*> cards = Cards();
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.cards));
    for (CardBase* card : cards) EXPECT_FLOAT_EQ(card->transform()->localScale().x, 0.4f);
    EXPECT_EQ(panel->CardList, ids);
    ASSERT_EQ(panel->ItemList.size(), 1u) << "the last chapter's widgets are gone";
    EXPECT_EQ(panel->ItemList[0]->Number->text, "x120");
    EXPECT_EQ(panel->ItemList[0]->Image->sprite, "emoji/💎");
    world.Step();
  }
  // A unit the library lacks is left out.
  Chapter(0, {1, 77});
  panel->GetData(icon);
  EXPECT_EQ(Cards().size(), 1u);
}

// The claim button: taken, ready once cleared, otherwise locked; a chapter outside the global
// progress lists is locked.
TEST_F(ChapterRewardTest, TheClaimButtonFollowsTheClearAndTheClaimedFlag) {
  struct Case {
    const char* name;
    int sceneID;
    CHAPTER_TYPE type;
    bool claimed;
    std::size_t rewardEntries;
    const char* text;
    bool on;
  };
  const std::vector<Case> cases = {
      {"claimed", 1, CHAPTER_TYPE::CLEAR, true, 5, "已领取奖励", false},
      {"cleared", 1, CHAPTER_TYPE::CLEAR, false, 5, "领取奖励", true},
      {"started", 1, CHAPTER_TYPE::UNLOCK_START, false, 5, "通关后领取", false},
      {"past the lists", 7, CHAPTER_TYPE::CLEAR, false, 5, "通关后领取", false},
      {"past the reward flags", 1, CHAPTER_TYPE::CLEAR, false, 1, "通关后领取", false},
      {"negative", -1, CHAPTER_TYPE::CLEAR, false, 5, "通关后领取", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Global().ChapterTypes.assign(5, c.type);
    Global().ChapterReward.assign(c.rewardEntries, c.claimed);
    Chapter(c.sceneID, {1});
    panel->GetData(icon);
    EXPECT_EQ(panel->BtnText->text, c.text);
    EXPECT_EQ(panel->Btn->interactable, c.on);
  }
}

// A claim pays the diamonds, sets the flag, writes the global file, counts the chapter's point
// (none for scene 6), sends a spark per card and hides; a second claim pays nothing.
TEST_F(ChapterRewardTest, AClaimPaysSavesTheFlagAndCountsItsPointOnce) {
  root->UseTap = true;
  GameRoot::Diamond.SetValue(30);
  Global().ChapterTypes.assign(7, CHAPTER_TYPE::CLEAR);
  Global().ChapterReward.assign(7, false);
  auto& points = Global().pointCheckList;
  std::fill(points.begin(), points.end(), 0);

  Chapter(1, {1, 2}, {{REWARD::钻石, 100}, {REWARD::金币, 50}});
  // The chapter's button redraws its mark after the claim.
  engine::GameObject* taken = engine::NewObject("Taken");
  taken->SetActive(false);
  icon->GetRewardComplete = taken;
  panel->GetData(icon);
  engine::Transform* parent = panel->transform()->parent();
  // Paying and the point check may each write the global file: the flag must already be set.
  bool flaggedWhenPaid = false;
  GameRoot::Diamond.OnValueChanged.Subscribe(panel, [&](int) { flaggedWhenPaid = Global().ChapterReward[1]; });
  panel->GetReward();
  EXPECT_TRUE(flaggedWhenPaid);
  EXPECT_EQ(GameRoot::Diamond.Value(), 130);
  EXPECT_TRUE(Global().ChapterReward[1]);
  EXPECT_EQ(points[36], 1);
  EXPECT_TRUE(taken->activeSelf());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  int sparks = 0;
  for (engine::Transform* t : parent->children())
    if (auto* spark = t->gameObject()->GetComponent<GetRewardEffect>()) {
      ++sparks;
      EXPECT_TRUE(spark->MoveToTarget);
      EXPECT_EQ(spark->Target.get(), panel->FigureIllustratedGuideBtn.get());
    }
  EXPECT_EQ(sparks, 2);
  nlohmann::json saved = GlobalFile();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["Diamond"], 130);
  EXPECT_EQ(saved["ChapterReward"][1], true);

  panel->GetData(icon);
  EXPECT_EQ(panel->BtnText->text, "已领取奖励");
  panel->GetReward();
  EXPECT_EQ(GameRoot::Diamond.Value(), 130) << "claimed once";

  // Scene 6 counts no point; a list without diamonds changes no currency but still saves the flag.
  Chapter(6, {});
  icon->ItemList.clear();
  panel->GetData(icon);
  panel->GetReward();
  EXPECT_EQ(GameRoot::Diamond.Value(), 130);
  EXPECT_TRUE(Global().ChapterReward[6]);
  EXPECT_EQ(points[41], 0);
  EXPECT_EQ(std::count(points.begin(), points.end(), 1), 1);
  EXPECT_EQ(GlobalFile()["ChapterReward"][6], true);

  // A reward whose widget failed to build is still paid: the chapter is marked claimed either way.
  Global().ChapterReward[2] = false;
  Chapter(2, {}, {{REWARD::钻石, 40}});
  panel->ItemPrefab = "widgets/NoSuchRewardItem";
  panel->GetData(icon);
  EXPECT_TRUE(panel->ItemList.empty());
  panel->GetReward();
  EXPECT_EQ(GameRoot::Diamond.Value(), 170);
  EXPECT_TRUE(Global().ChapterReward[2]);
}

}  // namespace
