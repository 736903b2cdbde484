#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/ChapterOneRun.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

constexpr int kVampire = 7;  // 吸血药剂, a consumable for a friend; the seed's consumable offer shows it first
constexpr int kRelic = 6;    // 士兵军号, first in the seed's relic offer
constexpr int kDragon = 14;

// What the run save holds between sessions.
struct Saved {
  int gold;
  std::vector<engine::Vector2> relics, consumables;
  int hearts;
  int relicOffers;  // SelectSacredEnterTime
};

// Chapter 1 on seed 7, one map room a game session, with the hero, the young dragon and the heavy
// guard and one vampiric potion in the bag; the run save is read after every session.
class ChapterRewardsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartChapterOneRun(data, script, [](PlayerLevelData& run) {
      run.PlayerConsumablesList = {{static_cast<float>(kVampire), 1.f}};
    }));
  }
  void TearDown() override {
    std::filesystem::remove_all(data);
    std::filesystem::remove(script);
  }
  GameRun Play(const Steps& s) {
    std::ofstream(script) << s.text();
    return RunGame("--headless --scene ChapterSelect --frames 20000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  }
  PlayerLevelData Run() const {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(ChapterOneSave(data), run), engine::LoadResult::Ok);
    return run;
  }
  void Expect(const Saved& want, const std::string& out) const {
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.GoldSet, want.gold) << out;
    EXPECT_EQ(run.PlayerSacredList, want.relics) << out;
    EXPECT_EQ(run.PlayerConsumablesList, want.consumables) << out;
    EXPECT_EQ(run.PlayerCurrentHpSet, want.hearts) << out;
    EXPECT_EQ(run.SelectSacredEnterTime, want.relicOffers) << out;
  }
  // Chapter 1, the save prompt's "继续游戏" and the room; one card from the hand (at x)
  // onto the front tile and the start.
  static Steps OneCardInto(const std::string& room, int cardX) {
    Steps s;
    s.Chapter(1).ContinueRun().Press(room);
    s.PlaceCard(cardX, 431, 346, 300);
    return s.Do("click Button", 20);
  }

  const std::string data = TempPath("data_chapter_rewards");
  const std::string script = TempPath("chapter_rewards.txt");
};

}  // namespace

// The first battle room with moves on the field, its relic, consumable and copy rewards and the card;
// the potion onto a friend in the next battle, the second of its kind refused; a loss through "继续"
// that costs a heart; then, at the last heart, a loss ends the run: the save is gone and the game-over
// button leads back to the chapters.
TEST_F(ChapterRewardsRun, PicksAPotionALossAndTheLastHeartAreInTheRunSave) {
  const std::vector<engine::Vector2> relic = {{static_cast<float>(kRelic), 1.f}};
  Expect({100, {}, {{static_cast<float>(kVampire), 1.f}}, 3, 0}, "the start");

  {
    SCOPED_TRACE("the first room: move, swap, back to the hand, won; the picks and the card");
    Steps s = IntoTheFirstRoom();
    MoveSwapAndBackToTheHand(s);
    s.Do("click Button", 20).Press("继续");
    s.Press("Item0").Press("EnterBtn").Press("Item0").Press("EnterBtn");  // the relic, then the consumable
    s.Press("OfferCard1").Press("EnterBtn").Do("wait Room1_0").Do("quit");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* line : {"单位移动: 重甲卫士", "单位交换: ", "单位回到手牌: 重甲卫士", "打开 Victory"})
      EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    ASSERT_NE(r.out.find("Victory 奖励: 金币 20 随机圣物 1 随机消耗品 1 复制随从 1"), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("SelectSacred Item0: " + std::to_string(kRelic) + " "), std::string::npos)
        << "the seed draws another relic offer\n" << r.out;
    ASSERT_NE(r.out.find("SelectConsumables Item0: " + std::to_string(kVampire) + " "), std::string::npos)
        << "the seed draws another consumable offer\n" << r.out;
    Expect({120, relic, {{static_cast<float>(kVampire), 2.f}}, 3, 1}, r.out);
    // The copy is of a placed unit that is no hero: one of the dragon, besides the offer's card.
    const std::vector<int> cards = Run().PlayerCardList;
    EXPECT_EQ(cards.size(), 5u);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), kDragon), 2) << r.out;
  }
  {
    SCOPED_TRACE("the elite room: the potion onto the guard, the second refused");
    // Five cards in the hand, the rightmost first: the wolf, a dragon, the guard in front, the other
    // dragon and the hero; then the bar's potion onto the guard twice (the ray starts 60 pixels above
    // the pointer).
    Steps s;
    s.Chapter(1).ContinueRun().Press("Room1_1");
    s.PlaceCard(835, 480, 410, 300).PlaceCard(755, 446, 287).PlaceCard(675, 431, 346);
    s.PlaceCard(595, 372, 316).PlaceCard(515, 300, 400);
    for (int i = 0; i < 2; ++i) s.Drag(48, 42, 431, 381).Do("move 700 660", 20);
    s.Do("click Button", 20).Press("继续").Press("OfferCard0").Press("EnterBtn").Do("wait Room2_0").Do("quit");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t used = r.out.find("使用道具成功");
    ASSERT_NE(used, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("同一种药水只能对同一个单位生效一次哦", used), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("使用道具成功", used + 1), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("打开 Victory"), std::string::npos) << r.out;
    Expect({140, relic, {{static_cast<float>(kVampire), 1.f}}, 3, 1}, r.out);
  }
  {
    SCOPED_TRACE("an ordinary room lost by the hero alone, left through 继续");
    Steps s = OneCardInto("Room2_0", 115);  // the hero, leftmost of six cards
    s.Press("继续").Do("wait Room3_0").Do("quit");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("打开 Lose"), std::string::npos) << r.out;
    Expect({145, relic, {{static_cast<float>(kVampire), 1.f}}, 2, 1}, r.out);
  }
  {
    SCOPED_TRACE("a loss at the last heart");
    PlayerLevelData run = Run();
    run.PlayerCurrentHpSet = 1;
    ASSERT_TRUE(engine::Files::SaveJsonFile(ChapterOneSave(data), run));
    Steps s = OneCardInto("Room3_0", 115);
    s.Press("返回章节").Do("wait Chapter1").Do("quit");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("生命耗尽，游戏结束"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene ChapterSelect,"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(ChapterOneSave(data)));
  }
}
