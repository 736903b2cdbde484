#pragma once
#include "engine/core/Component.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector3.h"

// A test scene's own teams: the scene is a test battle, and when the game root holds no test teams
// (the scene was started on its own, not from the room editor) it fights these.
class TestBattleTeams : public engine::Component {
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
