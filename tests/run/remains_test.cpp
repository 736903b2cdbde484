#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "engine/data/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "run/GetItemShowPrefab.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/SelectRoomRemains.h"
#include "run/SelectRoomRemainsExploreContrl.h"
#include "run/SelectRoomRemainsGetItemPrefab.h"
#include "run/SelectRoomRemainsShovel.h"
#include "run/SelectRoomRemainsTriggerItemPrefab.h"
#include "run/SelectUnknownRoomContrl.h"

using Contrl = SelectRoomRemainsExploreContrl;

// A chapter scene with its real unknown-room chooser, the remains panel shown from it. The shovel
// stands still far off the bar, so only the contacts a test hands it count.
class RemainsTest : public BattleFixture {
 protected:
  // Contacts and the coins' flight.
  RemainsTest() : BattleFixture({nullptr, true, false, false, true}) {}
  void SetUp() override {
    BattleFixture::SetUp();
    realRoomChoosers = true;
    root->IsTestMode = true;  // a quiet scene: nothing queued
    for (const char* name : {"Success", "GreatSuccess", "Error"})
      root->SystemUIPrefab.insert_or_assign(name, std::string("widgets/SystemUI_") + name);
    root->GeneralRewardIconDic.insert_or_assign(REWARD::金币, "emoji/🪙");
    ItemRankTemplates();
    StartScene();
    root->IsTestMode = false;
    chooser = dynamic_cast<SelectUnknownRoomContrl*>(manager->SelectUnknownRoomUI.get());
    ASSERT_NE(chooser, nullptr);
    manager->PlayerHeroID = 1001;
    SacredConfig relic = Relic(2, RANK::RARE, SACRED_EXECUTE_TYPE::BATTLE_READY_2);
    relic.Name = "挖到的圣物";
    // Whatever rank a dig draws.
    manager->ListSacredNormal = manager->ListSacredRare = manager->ListSacredEpic = manager->ListSacredLegend = {relic};
    ConsumablesConfig potion = root->ConsumablesLibConfig.dic[1];
    potion.Name = "挖到的药水";
    manager->ListNormal = manager->ListRare = manager->ListEpic = manager->ListLegend = {potion};
    chooser->gameObject()->SetActive(true);
    chooser->HideSelectUI();
    panelObject = chooser->EventPanel(UNKNOWN_ROOM_TYPE::DISCOVERING_REMAINS);
    ASSERT_NE(panelObject, nullptr);
    panel = panelObject->GetComponent<SelectRoomRemains>();
    ASSERT_NE(panel, nullptr);
    explore = panel->ExploreContrl.get();
    ASSERT_NE(explore, nullptr);
  }
  void Show() {
    panelObject->SetActive(true);
    world.Step();
  }
  void Start() {
    Show();
    explore->GameStart();
    explore->ShovelCurrentMoveSpeed = 0.f;
    explore->ShovelObj->transform()->SetLocalPosition({5000.f, 0.f, 0.f});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.f)) + 1); }
  SelectRoomRemainsShovel* Shovel() const { return explore->Shovel.get(); }
  // The zone whose reward is of the kind and number range; great or not.
  SelectRoomRemainsTriggerItemPrefab* Zone(bool great) const {
    for (SelectRoomRemainsTriggerItemPrefab* z : explore->Zones())
      if (z->GreateReward == great) return z;
    return nullptr;
  }
  static engine::Collider2D* ColliderOf(SelectRoomRemainsTriggerItemPrefab* zone) {
    return zone ? zone->Bar->gameObject()->GetComponent<engine::BoxCollider2D>() : nullptr;
  }
  // A dig that the fake trigger lands on the zone (great or the small gold one).
  void DigInto(bool great) {
    explore->PushExploreBtn();
    Shovel()->OnTriggerEnter2D(ColliderOf(Zone(great)));
  }
  std::vector<std::string> Popups(const char* name) const {
    std::vector<std::string> out;
    for (engine::Transform* t : explore->TriggerBarBaseRoot->children())
      if (t->gameObject()->name() == name && !t->gameObject()->destroyRequested())
        if (auto* p = t->gameObject()->GetComponent<GetItemShowPrefab>(); p && p->Text) out.push_back(p->Text->text);
    return out;
  }
  std::string Counter() const { return explore->ExploreTimeText->text; }
  int Relics() const {
    int n = 0;
    if (LineupContrl* lineup = LineupContrl::Current())
      for (engine::Vector2 item : lineup->GlobalSacredList->Items()) n += static_cast<int>(item.y);
    return n;
  }

  SelectUnknownRoomContrl* chooser = nullptr;
  engine::GameObject* panelObject = nullptr;
  SelectRoomRemains* panel = nullptr;
  Contrl* explore = nullptr;
};

struct ZoneCase {
  int digsDone;
  std::vector<std::pair<REWARD, bool>> zones;  // kind and great, in order
  int minNumber, maxNumber;                     // of the great zone
};

TEST_F(RemainsTest, EachDigLaysTheGoldZoneAndTheSpecialZoneOfItsCount) {
  const std::vector<ZoneCase> cases = {
      {0, {{REWARD::金币, false}, {REWARD::金币, true}}, 3, 4},
      {1, {{REWARD::金币, false}, {REWARD::随机消耗品, true}}, 1, 1},
      {2, {{REWARD::金币, false}, {REWARD::随机圣物, true}}, 1, 1},
      {3, {{REWARD::金币, false}}, 0, 0},
  };
  Show();
  const float half = explore->TriggerBarBaseWidth / 2.f;
  for (const ZoneCase& c : cases)
    for (int round = 0; round < 20; ++round) {  // the places and the big gold are drawn
      explore->ExploreTime(c.digsDone);
      explore->CreateTriggerBar();
      const std::vector<SelectRoomRemainsTriggerItemPrefab*> zones = explore->Zones();
      ASSERT_EQ(zones.size(), c.zones.size()) << "dig " << c.digsDone;
      for (std::size_t i = 0; i < zones.size(); ++i) {
        const SelectRoomRemainsTriggerItemPrefab* z = zones[i];
        EXPECT_EQ(z->RewardData.type, c.zones[i].first) << "dig " << c.digsDone;
        EXPECT_EQ(z->GreateReward, c.zones[i].second) << "dig " << c.digsDone;
        if (z->GreateReward) {
          EXPECT_GE(z->RewardData.number, c.minNumber);
          EXPECT_LE(z->RewardData.number, c.maxNumber);
        } else {
          EXPECT_EQ(z->RewardData.number, 1);
        }
        // Inside the bar, at its width.
        const float width = z->Bar->transform()->localScale().x * 100.f;
        EXPECT_LE(std::fabs(z->transform()->localPosition().x) + width / 2.f, half + 0.01f);
      }
    }
}

TEST_F(RemainsTest, GoldMergesInTheRowWhileEachPopupShowsOnlyWhatWasDug) {
  Start();
  const int gold = BattleManager::Gold.Value();
  SelectRoomRemainsTriggerItemPrefab* big = Zone(true);
  const int bigNumber = big->RewardData.number;
  DigInto(true);
  EXPECT_EQ(Popups("SystemUI_GreatSuccess").size(), 1u);
  EXPECT_EQ(Popups("GetItemShowPrefab"), std::vector<std::string>{"x" + std::to_string(bigNumber)});
  Seconds(Contrl::kCheckWait);
  DigInto(false);  // the small gold zone of the second dig
  ASSERT_EQ(explore->Rewards().size(), 1u);
  EXPECT_EQ(explore->Rewards()[0]->RewardData.number, bigNumber + 1);
  EXPECT_EQ(explore->Rewards()[0]->Text->text, "x" + std::to_string(bigNumber + 1));
  EXPECT_EQ(Popups("SystemUI_Success").size(), 1u);
  const std::vector<std::string> got = Popups("GetItemShowPrefab");
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "x1");
  // Gold is paid only when collected; a relic at the moment of its hit.
  Seconds(Contrl::kCheckWait);
  const int relics = Relics();
  DigInto(true);
  EXPECT_EQ(Relics(), relics + 1);
  EXPECT_EQ(explore->Rewards().size(), 2u);
  EXPECT_EQ(Popups("GetItemShowPrefab").back(), "挖到的圣物");
  EXPECT_EQ(BattleManager::Gold.Value(), gold);
}

TEST_F(RemainsTest, ADigThatTouchesNothingIsAMissAfterTheWindow) {
  Start();
  explore->PushExploreBtn();
  EXPECT_EQ(Counter(), "x2");
  Frames(4);  // within 0.1 s
  EXPECT_TRUE(Popups("SystemUI_Error").empty());
  EXPECT_TRUE(Shovel()->Get);
  // A second press inside the window spends another dig and restarts the window.
  explore->PushExploreBtn();
  EXPECT_EQ(Counter(), "x1");
  Frames(4);
  EXPECT_TRUE(Popups("SystemUI_Error").empty());
  Frames(4);
  EXPECT_EQ(Popups("SystemUI_Error").size(), 1u);
  EXPECT_FALSE(Shovel()->Get);
  EXPECT_FALSE(Shovel()->TriggerBox->enabled());
  EXPECT_FALSE(explore->gameStart);
  // The shovel stands still until the next zones, and a press meanwhile digs nothing.
  explore->PushExploreBtn();
  EXPECT_EQ(Counter(), "x1");
  Seconds(Contrl::kCheckWait);
  EXPECT_TRUE(explore->gameStart);
  EXPECT_TRUE(explore->Rewards().empty());
}

TEST_F(RemainsTest, ContactsCountOnlyDuringADigAndOncePerDig) {
  Start();
  // Before any dig the shovel's contact counts for nothing.
  Shovel()->OnTriggerEnter2D(ColliderOf(Zone(false)));
  EXPECT_TRUE(explore->Rewards().empty());
  // Two zones met in one step pay once, and no miss follows.
  explore->PushExploreBtn();
  Shovel()->OnTriggerEnter2D(ColliderOf(Zone(true)));
  Shovel()->OnTriggerEnter2D(ColliderOf(Zone(false)));
  ASSERT_EQ(explore->Rewards().size(), 1u);
  EXPECT_EQ(explore->Rewards()[0]->RewardData.number, Zone(true)->RewardData.number);
  Frames(10);
  EXPECT_TRUE(Popups("SystemUI_Error").empty());
  EXPECT_EQ(Popups("SystemUI_GreatSuccess").size(), 1u);
  EXPECT_TRUE(Popups("SystemUI_Success").empty());
}

TEST_F(RemainsTest, TheShovelsTriggerMeetsTheZoneUnderIt) {
  Start();
  SelectRoomRemainsTriggerItemPrefab* big = Zone(true);
  ASSERT_TRUE(big && Zone(false));
  const int number = big->RewardData.number;
  const float x = big->transform()->localPosition().x;
  // Zones are laid at random and may overlap; the gold one goes to the far end so only the great
  // zone lies under the shovel, whatever the generator drew before.
  const float goldRoom = (explore->TriggerBarBaseWidth - explore->TriggerBarWidth.at("金币")) / 2.f;
  engine::Transform* gold = Zone(false)->transform();
  gold->SetLocalPosition({x < 0.f ? goldRoom : -goldRoom, gold->localPosition().y, gold->localPosition().z});
  explore->ShovelObj->transform()->SetLocalPosition({x, 0.f, 0.f});
  Frames(1);
  ASSERT_TRUE(explore->Rewards().empty());  // the trigger box is off until a dig
  explore->PushExploreBtn();
  Frames(2);
  ASSERT_EQ(explore->Rewards().size(), 1u);
  EXPECT_EQ(explore->Rewards()[0]->RewardData.number, number);
}

TEST_F(RemainsTest, TheLastDigEndsTheGameThenTheRowIsCollectedAndThePanelFadesOut) {
  Start();
  LineupContrl* lineup = LineupContrl::Current();
  ASSERT_NE(lineup, nullptr);
  const int gold = BattleManager::Gold.Value();
  const int bigNumber = Zone(true)->RewardData.number;
  engine::Log::Capture log;
  DigInto(true);
  Seconds(Contrl::kCheckWait);
  DigInto(true);  // the consumable
  Seconds(Contrl::kCheckWait);
  DigInto(false);  // gold again: merged into the first
  EXPECT_EQ(Counter(), "x0");
  ASSERT_EQ(explore->Rewards().size(), 2u);
  engine::Ref<SelectRoomRemainsGetItemPrefab> coins = explore->Rewards()[0];
  engine::Ref<SelectRoomRemainsGetItemPrefab> potion = explore->Rewards()[1];
  Frames(60);
  EXPECT_FALSE(log.Contains("探索结束"));
  Frames(14);  // 1.2 s after the last dig
  EXPECT_EQ(log.Count("探索结束"), 1u);
  EXPECT_FALSE(explore->gameStart);
  Frames(2);  // the first reward at once: gold as coins
  EXPECT_FALSE(coins);
  EXPECT_TRUE(potion && !potion->MoveToTarget);
  Frames(36);  // the second 0.6 s later, flying to the lineup button
  ASSERT_TRUE(potion);
  EXPECT_TRUE(potion->MoveToTarget);
  EXPECT_FALSE(log.Contains("界面消失"));
  Frames(40);  // 2 x 0.6 s
  EXPECT_EQ(log.Count("界面消失"), 1u);
  EXPECT_TRUE(explore->PlayEnd);
  Seconds(2.f);  // the coins land and the rewards reach the top bar
  EXPECT_EQ(BattleManager::Gold.Value(), gold + bigNumber + 1);
  EXPECT_FALSE(potion);
  // The fade took a second, then the panel went and ended the event once.
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_FALSE(explore->PlayEnd);
  EXPECT_EQ(log.Count("关闭事件"), 1u);
  EXPECT_FALSE(log.Contains("事件已在结束"));
}

TEST_F(RemainsTest, AFreshVisitRemovesEverythingOfTheLastOne) {
  Start();
  DigInto(true);
  Seconds(Contrl::kCheckWait);
  DigInto(true);
  Seconds(Contrl::kCheckWait);
  DigInto(true);
  Seconds(Contrl::kCheckWait + Contrl::kCollectStep);  // the consumable in flight
  ASSERT_EQ(explore->Rewards().size(), 2u);
  ASSERT_TRUE(explore->Rewards()[0]->MoveToTarget);
  panelObject->SetActive(false);
  Show();
  Frames(1);
  EXPECT_TRUE(explore->Rewards().empty());
  EXPECT_TRUE(explore->Zones().empty());
  EXPECT_EQ(Counter(), "x3");
  EXPECT_FALSE(explore->gameStart);
  EXPECT_FALSE(explore->ShovelObj->activeSelf());
  EXPECT_TRUE(explore->startButton->activeSelf());
  EXPECT_FLOAT_EQ(explore->GroupFader->alpha, 1.f);
  EXPECT_TRUE(explore->HeroAnimationView);
}

TEST_F(RemainsTest, AMissingZoneTemplateOrWidthOrHeroIsSkippedWithALine) {
  explore->TriggerBarPrefab.erase("大金币");
  explore->TriggerBarWidth.erase("金币");
  manager->PlayerHeroID = 4242;
  engine::Log::Capture log;
  Start();
  EXPECT_TRUE(log.Contains("不显示英雄"));
  EXPECT_FALSE(explore->HeroAnimationView);
  EXPECT_TRUE(explore->Zones().empty());
  EXPECT_EQ(log.Count("没有模板或宽度"), 2u);
  // The dig still plays: a miss.
  explore->PushExploreBtn();
  Seconds(0.2f);
  EXPECT_EQ(Popups("SystemUI_Error").size(), 1u);
}

struct PopupCase {
  float friction;
  int frames;
  bool gone;
  bool faded;  // some opacity lost
};

// The popup alone: a canvas, its fader and its flight, frame by frame.
TEST_F(RemainsTest, ThePopupSlowsByItsFrictionAndFadesOnceStill) {
  const std::vector<PopupCase> cases = {
      {0.f, 600, false, false},   // never slows, never fades
      {-1.f, 600, false, false},  // clamped to 0
      {0.1f, 30, false, false},   // still slowing
      {0.1f, 60 + 60, true, true},
      {1.f, 30, false, true},  // stops at once, half faded
      {1.f, 62, true, true},
      {5.f, 62, true, true},  // clamped to 1
  };
  for (const PopupCase& c : cases) {
    engine::GameObject* go = engine::Instantiate("widgets/GetItemShowPrefab");
    ASSERT_NE(go, nullptr);
    auto* popup = go->GetComponent<GetItemShowPrefab>();
    popup->friction = c.friction;
    engine::Ref<GetItemShowPrefab> alive = popup;
    Frames(1);
    const float speed = popup->YSpeed;
    EXPECT_GE(speed, 0.f);
    Frames(c.frames - 1);
    EXPECT_EQ(!alive, c.gone) << c.friction << " after " << c.frames;
    if (alive) {
      EXPECT_EQ(alive->GroupFader->alpha < 1.f, c.faded) << c.friction << " after " << c.frames;
      if (c.friction <= 0.f) {
        EXPECT_FLOAT_EQ(alive->YSpeed, speed);
      }
    }
    if (alive) engine::Destroy(alive->gameObject());
    Frames(1);
  }
}
