#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// The chapter's opening dialogue.
constexpr const char* kStartDialogue = "第1章_开场";

// Chapter 1 on a map whose first room is an unknown room (then the boss), whose chooser offers the
// four event kinds at once: the recruit turntable, the remains, the merchant and the supply town. A
// first session takes the hero and leaves on the map; every event is then played from that same run
// save in a session of its own, so each starts from the same gold, hand and hearts.
class EventRoomsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(data);
    CopyContentWithChapterOneMap(content, "EventRooms_Map");
    const std::string scene = content + "/templates/scenes/Chapter1.json";
    ASSERT_TRUE(EditSceneComponent(scene, "AreaContrl", "AreaContrl",
                                   [](nlohmann::ordered_json& fields) { fields["StartDialogue"] = kStartDialogue; }));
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
    return RunGame("--headless --frames 20000 --seed 7 --script " + script + " --data-dir " + data + " --content " + content,
                   "", true);
  }
  std::string SavePath() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }
  PlayerLevelData Run() const {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(SavePath(), run), engine::LoadResult::Ok);
    return run;
  }
  // The hero taken, the start dialogue pressed through; the run save kept aside for the events.
  void StartRun() {
    Steps s;
    s.Press("章节1").PickHero().Do("wait Room0_0");
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("打开 Dialogue ") + kStartDialogue), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(SavePath())) << r.out;
    fs::copy_file(SavePath(), startSave, fs::copy_options::overwrite_existing);
  }
  // Back to the run as the hero left it, then into the unknown room and the event of `kind`.
  Steps IntoEvent(int kind) {
    fs::copy_file(startSave, SavePath(), fs::copy_options::overwrite_existing);
    Steps s;
    s.Press("章节1").Press("继续").Press("Room0_0");
    s.Press("UnknownRoom" + std::to_string(kind)).Press("RoomEnterBtn");
    return s;
  }
  // The card offer that ends every event, its second card taken. The map stays shown behind the
  // event, so its rooms take clicks all along: the offer's close is given a moment instead of a wait.
  static void TakeTheOffer(Steps& s) { s.Press("OfferCard1").Press("EnterBtn").Do("move 5 5", 240); }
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

TEST_F(EventRoomsRun, TheChooserOffersTheFourEventsAndEachEndsInACardOffer) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  const PlayerLevelData start = Run();
  EXPECT_EQ(start.PlayerCardList, std::vector<int>{1001});
  ASSERT_GT(start.GoldSet, 6);  // every price of the turntable is below it

  // What each event is played with, and what it leaves in the save besides the offer's card.
  struct Event {
    int kind;
    std::vector<std::string> presses;
    int gold;          // spent
    std::size_t cards;  // recruited
    bool item;         // the merchant's relic or consumable
  };
  const std::vector<Event> events = {
      {4, {"StartBtn", "RecruitBtn"}, -1, 1, false},  // the drawn price, read from the log
      {6, {"继续"}, 0, 0, false},
      {7, {"BuyBtn"}, 3, 0, true},
      {8, {"SupplyBtn"}, 3, 0, false},
  };
  for (const Event& e : events) {
    SCOPED_TRACE("event " + std::to_string(e.kind));
    Steps s = IntoEvent(e.kind);
    for (const std::string& name : e.presses) s.Press(name);
    TakeTheOffer(s);
    const GameRun r = Play(s);
    ASSERT_EQ(r.code, 0) << r.out;
    ExpectEndedWithAnOffer(e.kind, r, start);
    int spent = e.gold;
    if (spent < 0) {
      const std::size_t drawn = r.out.find("招募: 品质 ");
      ASSERT_NE(drawn, std::string::npos) << r.out;
      spent = std::stoi(r.out.substr(r.out.find("价格 ", drawn) + std::string("价格 ").size()));
      EXPECT_NE(r.out.find("获得卡牌"), std::string::npos) << r.out;
    }
    const PlayerLevelData run = Run();
    EXPECT_EQ(run.PlayerCardList.size(), start.PlayerCardList.size() + 1 + e.cards) << r.out;
    EXPECT_EQ(run.GoldSet, start.GoldSet - spent) << r.out;
    // The merchant's offer is the relic or the consumable, by its roll.
    const std::size_t items = run.PlayerSacredList.size() + run.PlayerConsumablesList.size();
    EXPECT_EQ(items, start.PlayerSacredList.size() + start.PlayerConsumablesList.size() + (e.item ? 1 : 0)) << r.out;
    if (e.item) {
      const bool relic = r.out.find("神秘商人: 购买圣物 39 花费 3") != std::string::npos;
      const bool poison = r.out.find("神秘商人: 购买消耗品 17 花费 3") != std::string::npos;
      EXPECT_NE(relic, poison) << r.out;
    }
    // The town's heart fills at most to the maximum: the run starts at full hearts.
    EXPECT_EQ(run.PlayerCurrentHpSet, std::min(start.PlayerCurrentHpSet + (e.kind == 8 ? 1 : 0), start.PlayerHpMax))
        << r.out;
  }
}

}  // namespace
