#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/FixtureContent.h"
#include "support/GameProcess.h"
#include "support/RunLog.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// A shelf tag as the shop logged it when it stocked its shelves (a discount's line last).
struct ShelfTag {
  int id = 0;
  int price = 0;
};
ShelfTag Tag(const std::string& out, const std::string& tag) {
  ShelfTag t;
  std::smatch m;
  if (std::regex_search(out, m, std::regex("Shop " + tag + ": (\\d+) \\S+ 价格 (\\d+)"))) {
    t.id = std::stoi(m[1]);
    t.price = std::stoi(m[2]);
  }
  if (std::regex_search(out, m, std::regex("Shop 打折 " + tag + ": (\\d+)"))) t.price = std::stoi(m[1]);
  return t;
}

// Chapter 1 on a map whose first layers are a shop, two altars and two unknown rooms (then the boss),
// one room a game session: each session quits on the map after its room and the next continues from
// the title, so the run save is read after every room. The unknown-room chooser draws its three
// kinds from the chest, the recruit and the supply town, so every visit offers all three.
class RoomsBetweenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(data);
    CopyContentWithChapterOneMap(content, "RoomsBetween_Map");
    ASSERT_TRUE(EditSceneComponent(content + "/templates/scenes/Chapter1.json", "Screens/SelectUnknownRoom",
                                   "SelectUnknownRoomContrl", [](nlohmann::ordered_json& fields) {
                                     fields["RoomPrefabList"] = {"widgets/UnknownRoom_TREASURE_CHEST",
                                                                 "widgets/UnknownRoom_RECRUIT",
                                                                 "widgets/UnknownRoom_SUPPLY_TOWN"};
                                   }));
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove_all(content);
    fs::remove(script);
  }
  // Chapter 1 and the save prompt's "继续游戏", then the session's own steps.
  static Steps Continue() {
    Steps s;
    s.Chapter(1).ContinueRun();
    return s;
  }
  GameRun Play(Steps steps) {
    std::ofstream(script) << steps.Do("quit").text();
    return RunGame("--headless --scene ChapterSelect --frames 60000 --seed 7 --script " + script + " --data-dir " + data + " --content " + content,
                   "", true);
  }
  PlayerLevelData Run() const {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(data + "/storyLevelGameSave/Chapter1_Save.json", run), engine::LoadResult::Ok);
    return run;
  }

  const std::string data = TempPath("data_rooms_between");
  const std::string content = TempPath("content_rooms_between");
  const std::string script = TempPath("rooms_between.txt");
};

TEST_F(RoomsBetweenRun, TheHeroTheShopTheAltarsAndTheUnknownRooms) {
  // 1. The second hero of the pool, one of its skill slots tapped, then Enter: the first map visit
  // saves the run with the hero as its first card.
  {
    Steps s;
    s.Chapter(1).HeroGuide().Press("Hero1001").Press("HeroSkill1").Press("HeroEnterBtn").Dialogue().Do("wait Room0_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.PlayerHeroID, 1001);
    EXPECT_EQ(run.PlayerCardList, std::vector<int>{1001});
    EXPECT_EQ(run.currentRoomConfig, "Chapter1_Map");
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{-1, 0}));
  }
  const PlayerLevelData start = Run();

  // 2. The shop: a relic and a consumable bought, then a relic too dear for the gold left. What the
  // shelves hold and cost is read from the shop's own lines.
  {
    Steps s = Continue();
    s.Press("Room0_0").Press("ShopSacred0").Press("ShopBuyBtn").Press("ShopItem2").Press("ShopBuyBtn");
    s.Press("ShopSacred1").Press("ShopBuyBtn").Do("move 5 5", 10).Press("ShopCloseBtn").Do("wait Room1_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    const ShelfTag relic = Tag(r.out, "ShopSacred0"), potion = Tag(r.out, "ShopItem2"), dear = Tag(r.out, "ShopSacred1");
    ASSERT_TRUE(relic.id && potion.id && dear.id) << r.out;
    const int left = start.GoldSet - relic.price - potion.price;
    ASSERT_LT(left, dear.price) << "the seed's shelves changed: pick another tag that is too dear\n" << r.out;
    EXPECT_NE(r.out.find("购买圣物 " + std::to_string(relic.id) + " x1 花费 " + std::to_string(relic.price)), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("购买消耗品 " + std::to_string(potion.id) + " 花费 " + std::to_string(potion.price)),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("金币不足 " + std::to_string(dear.price) + " > " + std::to_string(left)), std::string::npos) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.GoldSet, left);
    EXPECT_EQ(run.PlayerSacredList, (std::vector<engine::Vector2>{{static_cast<float>(relic.id), 1.f}}));
    EXPECT_EQ(run.PlayerConsumablesList, (std::vector<engine::Vector2>{{static_cast<float>(potion.id), 1.f}}));
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{0, 0}));
  }

  // 3. The first altar: a rare recruit for 3 gold, its card offer, the card. The second: a card
  // sacrificed (the lineup opens in altar mode; the card tapped, then its sacrifice button) for two
  // card offers, then the map.
  {
    const PlayerLevelData before = Run();
    Steps s = Continue();
    s.Press("Room1_0").Press("RecruitRare").Press("OfferCard1").Press("EnterBtn").Do("wait Room2_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("祭坛: 招募 3 金币"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("进入随机卡牌画面"), std::string::npos) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.GoldSet, before.GoldSet - 3);
    EXPECT_EQ(run.PlayerCardList.size(), before.PlayerCardList.size() + 1);
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{1, 0}));
  }
  {
    const PlayerLevelData before = Run();
    Steps s = Continue();
    s.Press("Room2_0").Press("Sacrifice").Do("wait CardBase_HERO_FOREST");
    // The recruited card, whatever its rank (a name absent from the lineup is skipped).
    for (const char* rank : {"NORMAL", "RARE", "EPIC", "LEGEND"}) s.Do(std::string("click CardBase_") + rank, 5);
    s.Press("SacrificeBtn").Press("OfferCard1").Press("EnterBtn").Do("move 5 5", 30).Press("OfferCard2").Press("EnterBtn");
    s.Do("wait Room3_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("祭坛: 献祭"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "进入随机卡牌画面"), 2) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.GoldSet, before.GoldSet);
    EXPECT_EQ(run.PlayerCardList.size(), before.PlayerCardList.size() + 1);  // one gone, two taken
    EXPECT_EQ(run.PlayerCardList[0], 1001);
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{2, 0}));
  }

  // 4. The first unknown room: the recruit turntable started and stopped, its card recruited when the
  // gold exceeds the price (only then does the recruit button show) or left otherwise, then the card
  // offer that ends every event, then the map.
  const PlayerLevelData beforeEvent = Run();
  {
    Steps s = Continue();
    s.Press("Room3_0").Press("UnknownRoom4").Press("RoomEnterBtn").Press("StartBtn");
    s.Do("wait RecruitBtn|LeaveBtn").Do("click RecruitBtn", 0).Do("click LeaveBtn", 0);
    // The map stays shown behind the event, so its rooms take clicks all along: the next visit is
    // given a moment instead of a wait.
    // (On this seed the offer's second card pairs with the recruited one and waits for an evolution
    // choice, so the first is taken.)
    s.Press("OfferCard0").Press("EnterBtn").Do("move 5 5", 240);
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("未知房间: 事件 4"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("关闭事件"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "进入随机卡牌画面"), 1) << r.out;
    const std::size_t drawn = r.out.find("招募: 品质 ");
    ASSERT_NE(drawn, std::string::npos) << r.out;
    const int price = std::stoi(r.out.substr(r.out.find("价格 ", drawn) + std::string("价格 ").size()));
    const bool recruited = price < beforeEvent.GoldSet;
    EXPECT_EQ(r.out.find("招募: 无法招募"), std::string::npos) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{3, 0}));
    // The offer's card, and the recruited one before it.
    ASSERT_EQ(run.PlayerCardList.size(), beforeEvent.PlayerCardList.size() + (recruited ? 2 : 1)) << r.out;
    EXPECT_EQ(run.PlayerCardList[0], 1001);
    EXPECT_EQ(run.GoldSet, beforeEvent.GoldSet - (recruited ? price : 0));
  }

  // The second: the treasure chest starts a countdown battle; the hero card (the first of the hand,
  // whose cards sit 160 apart about x 515) is placed and the fight started, and it ends by the chest
  // breaking or the time running out, which costs no heart.
  {
    const int cards = static_cast<int>(Run().PlayerCardList.size());
    Steps s = Continue();
    s.Press("Room4_0").Press("UnknownRoom3").Press("RoomEnterBtn");
    s.PlaceCard(515 - 80 * (cards - 1), 431, 346, 200).Press("Button");
    for (int i = 0; i < 4; ++i) s.Do("wait 继续|SkipBtn|OfferCard1|Room5_0").Do("click 继续", 0).Do("click SkipBtn", 0).Do("click OfferCard1", 0).Do("click EnterBtn", 2);
    s.Do("wait Room5_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("未知房间: 战斗 3"), std::string::npos) << r.out;
    // The chest stands on the enemy side with 320 HP per lineup card.
    EXPECT_NE(r.out.find("宝箱 MHP " + std::to_string(320 * cards) + " "), std::string::npos) << r.out;
    const bool broken = r.out.find("宝箱房间奖励") != std::string::npos;
    const bool timeUp = r.out.find("时间到") != std::string::npos;
    EXPECT_TRUE(broken || timeUp) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{4, 0}));
    EXPECT_EQ(run.PlayerCurrentHpSet, start.PlayerCurrentHpSet);
  }
}

}  // namespace
