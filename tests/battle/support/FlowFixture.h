#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/RoomConfigs.h"
#include "core/GlobalCard.h"
#include "BattleFixture.h"
#include "units/Figure.h"
#include "units/UnitsRegistration.h"

// A skill or effect entry with its first three arguments.
inline SkillData Skill(int id, float a1 = 0.f, float a2 = 0.f, float a3 = 0.f) { return SkillData{id, a1, a2, a3, 0.f, 0.f}; }

inline RewardData R(REWARD type, int number) {
  RewardData r;
  r.type = type;
  r.number = number;
  return r;
}

// A quiet Chapter1 scene (started in test mode with no test teams, so the queue stays empty)
// whose battles are built from real units of the fixture's libraries.
class FlowFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    RegisterUnits();
    for (int id : {77, 78}) root->FigureLibConfig.dic[id] = Unit(id, RANK::NORMAL);
    for (auto& [id, c] : root->FigureLibConfig.dic) c.attributeBase.ARANGE = 1;
    root->IsTestMode = true;
    StartScene();
    root->IsTestMode = false;
    StandInScreen::Calls.clear();
    ASSERT_TRUE(manager->LineupCards);
    ASSERT_EQ(manager->EnemyTileList.size(), 22u);
  }

  static constexpr engine::Vector3 kFriendA{-7.5f, 0.f, -2.598076f};
  static constexpr engine::Vector3 kFriendB{-6.f, 0.f, -3.464102f};

  GlobalCard* Card(int id, UNIT_TYPE type, engine::Vector3 pos = {}) {
    GlobalCard* card = manager->LineupCards->AddItem(*root->GetFigureConfig(id));
    card->UnitType = type;
    card->FigurePos = pos;
    return card;
  }
  std::vector<Figure*> Side(TEAM team) const {
    std::vector<Figure*> out;
    for (const auto& ref : team == TEAM::FRIEND ? manager->FriendList : manager->EnemyList)
      if (auto* f = dynamic_cast<Figure*>(ref.get())) out.push_back(f);
    return out;
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
  // Positions as tiles, so that two units on one tile show.
  std::set<const tilemap::TileEntity*> Tiles(TEAM team) const {
    std::set<const tilemap::TileEntity*> out;
    for (Figure* f : Side(team)) out.insert(manager->Map()->Tile(f->Position()));
    return out;
  }
  void EnterRoom(ROOM_TYPE type, UNKNOWN_ROOM_TYPE unknown = UNKNOWN_ROOM_TYPE::NULL_) {
    manager->currentRoomData = RoomData{};
    manager->currentRoomData.Type = type;
    manager->currentRoomData.RoomIcon = type;
    manager->UnknownRoomType = unknown;
    manager->ToBattle(manager->currentRoomData);
  }
};
