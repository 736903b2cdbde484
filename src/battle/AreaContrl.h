#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/Instructions.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The settings of the scene's area: where the run's unit and relic pools come from, the area's
// attribute bonuses per side, what clearing it unlocks and its three dialogues (content names;
// empty for none).
class AreaContrl : public engine::Component {
 public:
  static inline engine::Ref<AreaContrl> Instance;

  bool UseGlobalPool = true;
  std::vector<std::shared_ptr<InstructBase>> ExecuteList;
  std::vector<AttributeData> FriendAttributeBuff;
  std::vector<AttributeData> EnemyAttributeBuff;
  std::vector<int> UnlockFigureList;
  std::vector<int> UnlockSacredList;
  std::string StartDialogue;
  std::string BossBattleDialogue;
  std::string BossEndDialogue;

  template <class V>
  void Visit(V& v) {
    v("UseGlobalPool", UseGlobalPool);
    v("ExecuteList", ExecuteList);
    v("FriendAttributeBuff", FriendAttributeBuff);
    v("EnemyAttributeBuff", EnemyAttributeBuff);
    v("UnlockFigureList", UnlockFigureList);
    v("UnlockSacredList", UnlockSacredList);
    v("StartDialogue", StartDialogue);
    v("BossBattleDialogue", BossBattleDialogue);
    v("BossEndDialogue", BossEndDialogue);
  }

  void Start() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.get() == this) Instance.reset();
  }

  // Fills the game root's base pools for this area.
  void Init();
};
