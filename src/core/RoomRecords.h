#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The map of a chapter area or tower level, and the battle set-ups of its rooms. Sounds and sprites
// are asset names. Battle set-ups are held by value inside the map, so a map file is
// self-contained.

// One battle set-up: music candidates, the enemy lineup by world position, and its rewards.
struct SingleRoomLibConfig {
  std::vector<std::string> Bgm;                  // one is drawn at random for the battle
  engine::OrderedMap<engine::Vector3, int> dic;  // world position -> unit id
  std::vector<RewardData> rewardList;
  std::vector<RewardData> falseRewardList;

  template <class V>
  void Visit(V& v) {
    v("Bgm", Bgm);
    v("dic", dic);
    v("rewardList", rewardList);
    v("falseRewardList", falseRewardList);
  }
};

// One room of a layer.
struct RoomData {
  ROOM_TYPE Type = ROOM_TYPE::EMPTY;
  // The room's row. In the authors' layout odd layers count rows from 0 and even layers from 1.
  int ColumnPos = 0;
  bool IsBossBattle = false;
  ROOM_TYPE RoomIcon =
      ROOM_TYPE::EMPTY;  // the kind shown; custom rooms come in normal and boss looks
  std::vector<SingleRoomLibConfig> RoomConfigList;  // candidates, one drawn when the map is built
  SingleRoomLibConfig SelectRoomData;               // the drawn one
  int EndIconIndex = -1;                         // end stamp shown once the room is done; -1 none
  std::vector<engine::Vector2> EnemySacredList;  // (relic id, count)

  template <class V>
  void Visit(V& v) {
    v("Type", Type);
    v("ColumnPos", ColumnPos);
    v("IsBossBattle", IsBossBattle);
    v("RoomIcon", RoomIcon);
    v("RoomConfigList", RoomConfigList);
    v("SelectRoomData", SelectRoomData);
    v("EndIconIndex", EndIconIndex);
    v("EnemySacredList", EnemySacredList);
  }
};

// The rooms of one layer.
struct RoomDataList {
  std::vector<RoomData> RoomDataArray;

  template <class V>
  void Visit(V& v) {
    v("RoomDataArray", RoomDataArray);
  }
};

// The map of one chapter area or tower level.
struct RoomLibConfig {
  std::string Bgm;                          // map music
  int IconRootNum = 0;                      // rows of the map
  int StartPoint = 0;                       // start row
  std::vector<RoomDataList> LevelRoomData;  // one per layer, in walking order
  std::string StartPointSprite;
  engine::OrderedMap<ROOM_TYPE, std::string> RoomIconBack;  // main tile image per room kind
  std::vector<std::string> BackIcon;
  std::vector<RewardData> rewardListNormal;
  std::vector<RewardData> falseRewardListNormal;
  std::vector<RewardData> rewardListBoss;
  std::vector<RewardData> falserewardListBoss;
  std::vector<engine::Vector2> EnemySacredList;  // (relic id, count)

  template <class V>
  void Visit(V& v) {
    v("Bgm", Bgm);
    v("IconRootNum", IconRootNum);
    v("StartPoint", StartPoint);
    v("LevelRoomData", LevelRoomData);
    v("StartPointSprite", StartPointSprite);
    v("RoomIconBack", RoomIconBack);
    v("BackIcon", BackIcon);
    v("rewardListNormal", rewardListNormal);
    v("falseRewardListNormal", falseRewardListNormal);
    v("rewardListBoss", rewardListBoss);
    v("falserewardListBoss", falserewardListBoss);
    v("EnemySacredList", EnemySacredList);
  }
};
