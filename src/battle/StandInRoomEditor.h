#pragma once
#include "engine/core/Component.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector3.h"

// Stands in for the room editor's test button until the editor exists: the test scene starts a
// test battle with the two teams its content sets, as if the editor had just loaded it.
class StandInRoomEditor : public engine::Component {
 public:
  engine::OrderedMap<engine::Vector3, int> FriendTeam;  // world position -> unit id
  engine::OrderedMap<engine::Vector3, int> EnemyTeam;

  template <class V>
  void Visit(V& v) {
    v("FriendTeam", FriendTeam);
    v("EnemyTeam", EnemyTeam);
  }

  // Before the battle manager's first step, which reads the test mode.
  void Awake() override;
};

// The room editor's scene until the editor exists: going back to the editor from a test battle
// starts the test battle again.
class StandInRoomEditorScene : public engine::Component {
 public:
  static constexpr const char* kTestScene = "Battle_Test";
  static void Build();
  void Update() override;
};
