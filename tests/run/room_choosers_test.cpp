/*
 * Drives the unknown-room chooser and the shop-or-altar chooser in a started chapter scene, from
 * arrival at a room to the battle, panel or screen that follows. For unknown rooms, Offer first
 * fixes the templates and the random draws; ArriveAt then builds a small map and walks the marker
 * to its first room, which opens the chooser and uses those draws up. OnSelect on an entry
 * followed by EnterSelect commits a choice. Results are read from the room's EndIconIndex, the
 * manager's event queue, which objects are active, and the static list StandInScreen::Calls, which
 * SetUp empties for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "engine/data/Log.h"
#include "run/RoomIcon.h"
#include "run/SelectTransactionRoomContrl.h"
#include "run/SelectUnknownRoomContrl.h"
#include "run/SelectRoomMerchant.h"
#include "run/UIMap.h"

using Names = std::vector<std::string>;

namespace {

const std::string kEntry = "widgets/UnknownRoom_";

// Makes three layers of one room each: the room under test, a normal battle and the final boss.
// Only the first room's type varies, so the icon at (0, 0) is the one under test whatever type is
// passed.
std::shared_ptr<RoomLibConfig> OneRoomMap(ROOM_TYPE first) {
  auto m = std::make_shared<RoomLibConfig>();
  m->IconRootNum = 3;
  m->StartPoint = 0;
  m->StartPointSprite = "emoji/🚩";
  for (auto [row, type] : std::vector<std::pair<int, ROOM_TYPE>>{
           {1, first}, {0, ROOM_TYPE::BATTLE_NORMAL}, {1, ROOM_TYPE::BATTLE_FINAL_BOSS}}) {
    RoomData r;
    r.Type = r.RoomIcon = type;
    r.ColumnPos = row;
    RoomDataList layer;
    layer.RoomDataArray.push_back(r);
    m->LevelRoomData.push_back(layer);
    // Keyed by type, so each type on this map has a background. When first is itself BATTLE_NORMAL
    // the same entry is simply written twice.
    m->RoomIconBack[type] = "ui/circle";
  }
  return m;
}

}  // namespace

// A chapter scene with its real choosers; the map shows a first layer of one unknown room, and
// the marker has walked there, which shows the unknown-room chooser.
class RoomChoosersTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Set ahead of StartScene because the casts below need the concrete chooser classes: with any
    // other type behind the manager's pointers they give null and the ASSERT stops the test.
    realRoomChoosers = true;
    root->IsTestMode = true;  // a quiet scene: nothing queued
    StartScene();
    root->IsTestMode = false;
    map = sceneRoot->transform()->Find("Screens/Map")->gameObject()->GetComponent<UIMap>();
    chooser = dynamic_cast<SelectUnknownRoomContrl*>(manager->SelectUnknownRoomUI.get());
    shops = dynamic_cast<SelectTransactionRoomContrl*>(manager->selectTransactionRoomUI.get());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these three
    // pointers without checking them again.
    ASSERT_TRUE(map && chooser && shops);
    // The list is static and outlives a fixture, so calls from an earlier test or from starting
    // the scene would otherwise show up in the comparisons.
    StandInScreen::Calls.clear();
  }
  // Can be called again within a test, as the shop and altar loop does: it swaps in a new
  // configuration and has the map build itself from it before the marker sets out.
  void ArriveAt(ROOM_TYPE type) {
    manager->currentRoomConfig = OneRoomMap(type);
    map->Init();
    map->Open(UI_CLOSE_EVENT::关闭);
    map->goNextRoom();
    HidePreparation();
    Icon()->SelectRoom();
    // The walk is spread over frames, so this steps until the marker stands on the target icon and
    // gives up after 90 frames, 1.5 s at 60 frames a second.
    for (int i = 0; i < 90 && map->CurrentRoomIcon.get() != Icon(); ++i) world.Step();
    ASSERT_EQ(map->CurrentRoomIcon.get(), Icon());
  }
  RoomIcon* Icon() const { return map->Icon(0, 0); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // The templates of the kinds, drawn by the given indices in turn.
  void Offer(const std::vector<std::string>& kinds, std::vector<int> draws) {
    chooser->RoomPrefabList.clear();
    for (const std::string& k : kinds) chooser->RoomPrefabList.push_back(kEntry + k);
    // Held by a shared_ptr because the lambda is stored in a copyable function object: copies of
    // it then use up one common list of draws instead of each restarting from the first.
    auto left = std::make_shared<std::vector<int>>(std::move(draws));
    chooser->Draw = [left](int count) {
      const int at = left->empty() ? 0 : left->front();
      if (!left->empty()) left->erase(left->begin());
      // An index past the remaining candidates, or a list that has run out, becomes 0, so a test
      // needs to spell out only the draws it cares about.
      return at < count ? at : 0;
    };
  }
  Names Offered() const {
    Names names;
    for (SelectUnknownRoomBase* e : chooser->Entries()) names.push_back(e->gameObject()->name());
    return names;
  }
  // Null when the kind was not offered. Tests that call OnSelect on the result directly must
  // therefore have put that kind in Offer.
  SelectUnknownRoomBase* Entry(UNKNOWN_ROOM_TYPE kind) const {
    for (SelectUnknownRoomBase* e : chooser->Entries())
      if (e->UnknownRoomType == kind) return e;
    return nullptr;
  }
  bool EnterOn() const { return chooser->EnterBtn->interactable; }
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
  bool FrameShown() const { return chooser->SelectBack->gameObject()->activeSelf(); }
  engine::GameObject* Panel(UNKNOWN_ROOM_TYPE kind) const { return chooser->EventPanel(kind); }

  UIMap* map = nullptr;
  SelectUnknownRoomContrl* chooser = nullptr;
  SelectTransactionRoomContrl* shops = nullptr;
};

struct OfferCase {
  const char* label;
  std::vector<std::string> kinds;
  std::vector<int> draws;
  Names offered;
  bool logsShort;
};

TEST_F(RoomChoosersTest, OffersDistinctKindsInTheOrderDrawn) {
  // A drawn template leaves the pool, so each index counts within what remains. In "five", 4 takes
  // MYSTERIOUS_MERCHANT (UnknownRoom7); 1 in the four left is BATTLE_ONE (UnknownRoom2); 1 in the
  // three left is TREASURE_CHEST (UnknownRoom3).
  const std::vector<OfferCase> cases = {
      {"three", {"BATTLE_IMAGE", "RECRUIT", "SUPPLY_TOWN"}, {2, 0, 0}, {"UnknownRoom8", "UnknownRoom1", "UnknownRoom4"}, false},
      {"five",
       {"BATTLE_IMAGE", "BATTLE_ONE", "TREASURE_CHEST", "RECRUIT", "MYSTERIOUS_MERCHANT"},
       {4, 1, 1},
       {"UnknownRoom7", "UnknownRoom2", "UnknownRoom3"},
       false},
      {"two", {"BATTLE_ONE", "RECRUIT"}, {1, 0}, {"UnknownRoom4", "UnknownRoom2"}, true},
      // A template that is missing or not an entry is skipped; the next draw fills its place.
      {"broken", {"NOPE", "BATTLE_ONE", "RECRUIT", "SUPPLY_TOWN"}, {0, 0, 0, 0}, {"UnknownRoom2", "UnknownRoom4", "UnknownRoom8"}, false},
  };
  for (const OfferCase& c : cases) {
    Offer(c.kinds, c.draws);
    // A new capture for each case, so the warning about too few kinds in "two" cannot satisfy or
    // spoil the check of another row.
    engine::Log::Capture log;
    chooser->Open(UI_CLOSE_EVENT::关闭);
    Frames(1);  // the last offer's entries go at the end of the frame
    EXPECT_EQ(Offered(), c.offered) << c.label;
    EXPECT_EQ(log.Contains("少于 3"), c.logsShort) << c.label;
    // Counts the children in the scene as well as the entries the chooser lists, so entries of the
    // previous offer that stayed under ListRoot would be noticed.
    EXPECT_EQ(chooser->ListRoot->transform()->childCount(), static_cast<int>(c.offered.size())) << c.label;
  }
}

TEST_F(RoomChoosersTest, EnterTakesOnlyASelectionAndIsOffAgainAfterEachChoice) {
  // Three zeros take the kinds in the order written, since each draw removes the front one. The
  // offer must be set before ArriveAt, which opens the chooser.
  Offer({"RECRUIT", "DISCOVERING_REMAINS", "SUPPLY_TOWN"}, {0, 0, 0});
  ArriveAt(ROOM_TYPE::UNKNOWN);
  ASSERT_TRUE(chooser->gameObject()->activeSelf());
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::SELECT);
  EXPECT_TRUE(Shown(chooser->SelectUI));
  EXPECT_FALSE(EnterOn());
  EXPECT_FALSE(FrameShown());
  chooser->EnterSelect();  // nothing selected: nothing happens
  // -1 marks a room not yet stamped; entering an event kind sets it to 0, as the tests below
  // check.
  EXPECT_EQ(Icon()->RoomData.EndIconIndex, -1);
  EXPECT_TRUE(Shown(chooser->SelectUI));

  SelectUnknownRoomBase* remains = Entry(UNKNOWN_ROOM_TYPE::DISCOVERING_REMAINS);
  ASSERT_NE(remains, nullptr);
  remains->OnSelect();
  EXPECT_TRUE(EnterOn());
  EXPECT_TRUE(FrameShown());
  EXPECT_EQ(chooser->GetCurrentItem(), remains);
  chooser->EnterSelect();
  // Committing drops the selection too, so a second Enter would find nothing to act on.
  EXPECT_EQ(chooser->GetCurrentItem(), nullptr);
  EXPECT_FALSE(EnterOn());
}

TEST_F(RoomChoosersTest, ABattleKindClosesTheMapAndTheChooserAndRunsItsBattleUnstamped) {
  Offer({"BATTLE_ONE", "RECRUIT", "SUPPLY_TOWN"}, {0, 0, 0});
  ArriveAt(ROOM_TYPE::UNKNOWN);
  Entry(UNKNOWN_ROOM_TYPE::BATTLE_ONE)->OnSelect();
  chooser->EnterSelect();
  EXPECT_EQ(manager->UnknownRoomType, UNKNOWN_ROOM_TYPE::BATTLE_ONE);
  EXPECT_FALSE(MapShown());
  EXPECT_FALSE(chooser->gameObject()->activeSelf());
  EXPECT_EQ(Icon()->RoomData.EndIconIndex, -1);  // the battle's end stamps it
  EXPECT_TRUE(manager->EventsQueue.empty());     // TO_BATTLE was taken
  EXPECT_TRUE(PreparationShown());
  EXPECT_EQ(StandInScreen::Calls, Names{});
}

TEST_F(RoomChoosersTest, AnEventKindStampsTheRoomAndShowsItsPanelOverTheMap) {
  Offer({"BATTLE_ONE", "RECRUIT", "SUPPLY_TOWN"}, {1, 0, 0});
  ArriveAt(ROOM_TYPE::UNKNOWN);
  Entry(UNKNOWN_ROOM_TYPE::RECRUIT)->OnSelect();
  chooser->EnterSelect();
  // An event kind stamps the room at once on Enter, whereas a battle kind leaves the stamp to the
  // end of the battle.
  EXPECT_EQ(Icon()->RoomData.EndIconIndex, 0);
  EXPECT_TRUE(MapShown());
  EXPECT_TRUE(chooser->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(chooser->SelectUI));
  ASSERT_NE(Panel(UNKNOWN_ROOM_TYPE::RECRUIT), nullptr);
  EXPECT_TRUE(Panel(UNKNOWN_ROOM_TYPE::RECRUIT)->activeSelf());
  EXPECT_FALSE(Panel(UNKNOWN_ROOM_TYPE::SUPPLY_TOWN)->activeSelf());
  // Only a battle kind is handed to the manager through UnknownRoomType; an event is run by its
  // panel, so the field stays at NULL_ and no step is queued.
  EXPECT_EQ(manager->UnknownRoomType, UNKNOWN_ROOM_TYPE::NULL_);
  EXPECT_TRUE(manager->EventsQueue.empty());
}

TEST_F(RoomChoosersTest, AKindWithoutAPanelIsRefusedAndTheChooserStays) {
  // Takes away the panel but not the template, so the kind is still offered and selectable and the
  // refusal has to come from EnterSelect.
  std::erase_if(chooser->EventDic, [](const EventRoomEntry& e) { return e.key == UNKNOWN_ROOM_TYPE::SUPPLY_TOWN; });
  Offer({"BATTLE_ONE", "RECRUIT", "SUPPLY_TOWN"}, {2, 0, 0});
  ArriveAt(ROOM_TYPE::UNKNOWN);
  engine::Log::Capture log;
  Entry(UNKNOWN_ROOM_TYPE::SUPPLY_TOWN)->OnSelect();
  chooser->EnterSelect();
  EXPECT_TRUE(log.Contains("类型 8 没有事件面板"));
  EXPECT_EQ(Icon()->RoomData.EndIconIndex, -1);
  EXPECT_TRUE(Shown(chooser->SelectUI));
  // The refusal also clears the way for a new choice: Enter is off until another entry is
  // selected.
  EXPECT_FALSE(EnterOn());
  // Another kind can still be taken.
  Entry(UNKNOWN_ROOM_TYPE::RECRUIT)->OnSelect();
  chooser->EnterSelect();
  EXPECT_EQ(Icon()->RoomData.EndIconIndex, 0);
  EXPECT_TRUE(Panel(UNKNOWN_ROOM_TYPE::RECRUIT)->activeSelf());
}

TEST_F(RoomChoosersTest, LeavingEndsTheEventATenthOfASecondLaterWithACardOfferThenTheMap) {
  Offer({"BATTLE_ONE", "MYSTERIOUS_MERCHANT", "SUPPLY_TOWN"}, {1, 0, 0});
  ArriveAt(ROOM_TYPE::UNKNOWN);
  Entry(UNKNOWN_ROOM_TYPE::MYSTERIOUS_MERCHANT)->OnSelect();
  chooser->EnterSelect();
  engine::GameObject* panel = Panel(UNKNOWN_ROOM_TYPE::MYSTERIOUS_MERCHANT);
  auto* merchant = panel->GetComponent<SelectRoomMerchant>();
  ASSERT_TRUE(merchant && merchant->ExitBtn);
  EXPECT_EQ(merchant->ExitBtn->gameObject()->name(), "LeaveBtn");
  // Capturing starts before the click so that the count of closing lines further down covers the
  // first end as well as the ignored one.
  engine::Log::Capture log;
  merchant->ExitBtn->onClick.Invoke();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(chooser->EndPending());
  chooser->EndEvent(0.1f);  // a second end while the first waits is ignored
  EXPECT_TRUE(log.Contains("忽略"));
  Frames(5);  // 0.083 s
  EXPECT_EQ(StandInScreen::Calls, Names{});
  EXPECT_TRUE(manager->EventsQueue.empty());
  // The delay is 0.1 s: after five frames it is still running, and by the seventh it has passed.
  // Checking on both sides shows that the end is neither immediate nor late.
  Frames(2);  // 0.117 s
  EXPECT_EQ(StandInScreen::Calls, Names{"SelectCard"});
  EXPECT_FALSE(chooser->gameObject()->activeSelf());
  EXPECT_FALSE(chooser->EndPending());
  EXPECT_EQ(log.Count("关闭事件"), 1u);
  // The card offer has already been opened, so the one step left is the move to the next room. It
  // waits until the card screen is closed.
  ASSERT_EQ(manager->EventsQueue.size(), 1u);
  EXPECT_EQ(manager->EventsQueue.front().EventType, SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  Frames(30);
  EXPECT_EQ(StandInScreen::Calls, Names{"SelectCard"});  // the ignored end queued nothing more
  Screen("SelectCard")->UICloseEvent();
  EXPECT_TRUE(MapShown());
  EXPECT_TRUE(manager->EventsQueue.empty());
}

TEST_F(RoomChoosersTest, TheShopOrAltarChooserTurnsTheRoomIntoItsType) {
  ASSERT_EQ(shops->Entries().size(), 2u);
  EXPECT_EQ(shops->Entries()[0]->gameObject()->name(), "TransactionRoom3");
  EXPECT_EQ(shops->Entries()[1]->gameObject()->name(), "TransactionRoom4");
  for (auto [type, screen] : std::vector<std::pair<ROOM_TYPE, const char*>>{{ROOM_TYPE::SHOP, "Shop"}, {ROOM_TYPE::ALTAR, "Altar"}}) {
    StandInScreen::Calls.clear();
    // The room starts as a normal battle, so a SHOP or ALTAR type found at the end can only have
    // come from the chooser.
    ArriveAt(ROOM_TYPE::BATTLE_NORMAL);
    Frames(70);  // the battle room's step runs; the map closes
    // Leftover steps from the battle room would be taken before the shop's or altar's own, and
    // would break the check for an empty queue at the end.
    manager->EventsQueue.clear();
    // Open again, or the later check that entering hides the map would pass without anything
    // having closed it.
    map->Open(UI_CLOSE_EVENT::关闭);
    manager->openSelectShop();
    ASSERT_TRUE(shops->gameObject()->activeSelf()) << screen;
    EXPECT_FALSE(shops->EnterBtn->interactable) << screen;
    shops->EnterSelect();  // nothing selected
    EXPECT_EQ(StandInScreen::Calls, Names{}) << screen;
    for (SelectTransactionRoomBase* e : shops->Entries())
      if (e->RoomType == type) e->OnSelect();
    EXPECT_TRUE(shops->EnterBtn->interactable) << screen;
    shops->EnterSelect();
    EXPECT_EQ(manager->currentRoomData.Type, type) << screen;
    EXPECT_EQ(Called(), Names{screen}) << screen;
    EXPECT_FALSE(MapShown()) << screen;
    EXPECT_FALSE(shops->gameObject()->activeSelf()) << screen;
    EXPECT_EQ(shops->GetCurrentItem(), nullptr) << screen;
    EXPECT_TRUE(manager->EventsQueue.empty()) << screen;
  }
}

// Enter takes one queued step: the one already waiting opens, the shop's waits behind it.
TEST_F(RoomChoosersTest, TheShopOrAltarEnterTakesOneStep) {
  ArriveAt(ROOM_TYPE::BATTLE_NORMAL);
  Frames(70);
  manager->EventsQueue.clear();
  map->Open(UI_CLOSE_EVENT::关闭);
  manager->openSelectShop();
  // Queued before Enter adds its own step, so the queue becomes GET_RANDOM_CARD, ENTER_SHOP. Enter
  // takes the front one, and closing the card screen takes the other.
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  StandInScreen::Calls.clear();
  shops->Entries()[0]->OnSelect();
  shops->EnterSelect();
  EXPECT_EQ(StandInScreen::Calls, Names{"SelectCard"});
  ASSERT_EQ(manager->EventsQueue.size(), 1u);
  EXPECT_EQ(manager->EventsQueue.front().EventType, SYS_EVENT_TYPE::ENTER_SHOP);
  Screen("SelectCard")->UICloseEvent();
  EXPECT_EQ(StandInScreen::Calls, (Names{"SelectCard", "Shop"}));
  EXPECT_TRUE(manager->EventsQueue.empty());
}

TEST_F(RoomChoosersTest, TheShopOrAltarChooserRefusesOtherTypes) {
  engine::Log::Capture log;
  // One usable template, one whose entry is of the other chooser's kind and one that does not
  // exist: one entry results, with a logged line for each of the two rejected.
  shops->RoomPrefabList = {"widgets/TransactionRoom_SHOP", "widgets/UnknownRoom_RECRUIT", "widgets/NOPE"};
  shops->Init();
  Frames(1);
  ASSERT_EQ(shops->Entries().size(), 1u);
  EXPECT_EQ(log.Count("缺失"), 2u);
  // An entry whose type was changed after it was made leads nowhere either.
  SelectTransactionRoomBase* entry = shops->Entries()[0];
  entry->RoomType = ROOM_TYPE::BATTLE_NORMAL;
  manager->openSelectShop();
  entry->OnSelect();
  shops->EnterSelect();
  EXPECT_TRUE(log.Contains("不是商店或祭坛"));
  EXPECT_TRUE(manager->EventsQueue.empty());
  // A refused choice leaves the chooser open with nothing queued and no screen called.
  EXPECT_TRUE(shops->gameObject()->activeSelf());
  EXPECT_EQ(StandInScreen::Calls, Names{});
}
