#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// The chapter's opening dialogue, and the place of its choice's option that gives 30 gold.
constexpr const char* kStartDialogue = "第1章_开场";
constexpr int kGoldOption = 1;
constexpr int kStartGold = 100;

// Chapter 1 on a map whose first room is an unknown room (then the boss), whose chooser offers the
// four event kinds at once: the recruit turntable, the remains, the merchant and the supply town. A
// first session takes the hero and leaves on the map; every event is then played from that same run
// save in a session of its own, so each starts from the same gold and hand.
class EventRoomsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(data);
    CopyContentWithChapterOneMap(content, "EventRooms_Map");
    const std::string scene = content + "/templates/scenes/Chapter1.json";
    const auto fourEvents = [](nlohmann::ordered_json& fields) {
      fields["roomNumber"] = 4;
      fields["RoomPrefabList"] = {"widgets/UnknownRoom_RECRUIT", "widgets/UnknownRoom_DISCOVERING_REMAINS",
                                  "widgets/UnknownRoom_MYSTERIOUS_MERCHANT", "widgets/UnknownRoom_SUPPLY_TOWN"};
    };
    ASSERT_TRUE(EditSceneComponent(scene, "Screens/SelectUnknownRoom", "SelectUnknownRoomContrl", fourEvents));
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove_all(content);
    fs::remove(script);
    fs::remove(startSave);
  }
  GameRun Play(Steps steps) {
    std::ofstream(script) << steps.Do("quit").text();
    return RunGame("--headless --scene ChapterSelect --frames 20000 --seed 7 --script " + script + " --data-dir " + data + " --content " + content,
                   "", true);
  }
  std::string SavePath() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }
  PlayerLevelData Run() const {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(SavePath(), run), engine::LoadResult::Ok);
    return run;
  }
  // The hero taken, the start dialogue pressed through with its gold taken (the option is pressed
  // again on every later press, which must grant nothing more); the run save kept aside for the events.
  void StartRun() {
    Steps s;
    s.Chapter(1).HeroGuide().Press("Hero1001").Press("HeroEnterBtn").Dialogue(24, kGoldOption);
    s.Do("wait Room0_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("打开 Dialogue ") + kStartDialogue), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(SavePath())) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.GoldSet, kStartGold + 30) << r.out;
    EXPECT_EQ(run.PlayerCardList, std::vector<int>{1001});
    EXPECT_TRUE(run.PlayerSacredList.empty());
    EXPECT_TRUE(run.PlayerConsumablesList.empty());
    EXPECT_EQ(run.PlayerCurrentHpSet, run.PlayerHpMax);
    fs::copy_file(SavePath(), startSave, fs::copy_options::overwrite_existing);
  }
  // Back to the run as the hero left it (with `hearts` hearts), then into the unknown room and the
  // event of `kind`.
  Steps IntoEvent(int kind, int hearts) {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(startSave, run), engine::LoadResult::Ok);
    run.PlayerCurrentHpSet = hearts;
    EXPECT_TRUE(engine::Files::SaveJsonFile(SavePath(), run));
    Steps s;
    s.Chapter(1).ContinueRun().Press("Room0_0");
    s.Press("UnknownRoom" + std::to_string(kind)).Press("RoomEnterBtn");
    return s;
  }
  // The card offer that ends every event, its second card taken. The map stays shown behind the
  // event, so its rooms take clicks all along: the offer's close is given a moment instead of a wait.
  static void TakeTheOffer(Steps& s) { s.Press("OfferCard1").Press("EnterBtn").Do("move 5 5", 240); }
  // The card the offer that ends the event gave (its reveal's line after the event's close); 0 if none.
  static int OfferedCard(const std::string& out) {
    std::smatch m;
    const std::size_t closed = out.find("关闭事件");
    if (closed == std::string::npos) return 0;
    const std::string after = out.substr(closed);
    return std::regex_search(after, m, std::regex("获得卡牌: \\S+ \\((\\d+)\\)")) ? std::stoi(m[1]) : 0;
  }
  // The event entered and ended, then one card offer; the room is stamped and the run goes on.
  void ExpectEndedWithAnOffer(int kind, const GameRun& r, const PlayerLevelData& start) const {
    EXPECT_NE(r.out.find("未知房间: 事件 " + std::to_string(kind)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("关闭事件"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "进入随机卡牌画面"), 1) << r.out;
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.currentRoomPos, (engine::Vector2{0, 0})) << r.out;
    ASSERT_FALSE(run.PlayerCardList.empty());
    EXPECT_EQ(run.PlayerCardList[0], start.PlayerCardList[0]);
  }

  const std::string data = TempPath("data_event_rooms");
  const std::string content = TempPath("content_event_rooms");
  const std::string script = TempPath("event_rooms.txt");
  const std::string startSave = TempPath("event_rooms_start.json");
};

TEST_F(EventRoomsRun, TheStartDialoguesGoldThenEachOfTheFourEventsEndsInACardOffer) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  const PlayerLevelData start = Run();

  // How each event is played, what it logs and what it leaves in the run save besides the offer's
  // card; seed 7 fixes the draws (the turntable's rank, price and card, the merchant's item, the
  // dig's zones).
  using Items = std::vector<engine::Vector2>;
  struct Event {
    int kind;
    std::function<void(Steps&)> play;
    std::vector<std::string> lines;
    int hearts;              // the run's hearts before it
    int gold;                // gained (spent when below 0)
    std::vector<int> cards;  // gained before the offer's
    Items relics, consumables;
    int heartsAfter;
  };
  const int full = start.PlayerHpMax;
  const std::vector<Event> events = {
      // The turntable stops on a rare rank at 3 gold and recruits the fire mage.
      {4, [](Steps& s) { s.Press("StartBtn").Press("RecruitBtn"); }, {"招募: 品质 1 价格 3"}, full, -3, {9}, {}, {},
       full},
      // Started, then three digs timed on the shovel's sweep: they hit a small gold and the relic
      // zone; the row is collected (the gold as coins) and the panel fades out.
      {6,
       [](Steps& s) { s.Press("StartBtn").Press("ExploreBtn").Do("click ExploreBtn", 126).Do("click ExploreBtn", 90); },
       {"探索结束", "界面消失"}, full, 1, {}, {{10.f, 1.f}}, {}, full},
      // The merchant's roll offers the consumable 17.
      {7, [](Steps& s) { s.Press("BuyBtn"); }, {"神秘商人: 购买消耗品 17 花费 3"}, full, -3, {}, {}, {{17.f, 1.f}}, full},
      // The town sells one heart to a run a heart short.
      {8, [](Steps& s) { s.Press("SupplyBtn"); }, {"补给小镇: 生命 2 -> 3"}, full - 1, -3, {}, {}, {}, full},
  };
  for (const Event& e : events) {
    SCOPED_TRACE("event " + std::to_string(e.kind));
    Steps s = IntoEvent(e.kind, e.hearts);
    e.play(s);
    TakeTheOffer(s);
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    ExpectEndedWithAnOffer(e.kind, r, start);
    const int offered = OfferedCard(r.out);
    ASSERT_GT(offered, 0) << r.out;
    std::vector<int> cards = start.PlayerCardList;
    cards.insert(cards.end(), e.cards.begin(), e.cards.end());
    cards.push_back(offered);
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.PlayerCardList, cards) << "the seed draws other cards\n" << r.out;
    EXPECT_EQ(run.GoldSet, start.GoldSet + e.gold) << r.out;
    for (const std::string& line : e.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(run.PlayerSacredList, e.relics) << r.out;
    EXPECT_EQ(run.PlayerConsumablesList, e.consumables) << r.out;
    EXPECT_EQ(run.PlayerCurrentHpSet, e.heartsAfter) << r.out;
  }
}

}  // namespace
