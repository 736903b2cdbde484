#pragma once
#include <functional>
#include <vector>

#include "core/ValueRecords.h"
#include "engine/core/Component.h"

// A chapter button's share of the chapter reward panel: the chapter, its clear rewards and the
// units shown with them (scene data). Until the chapter selection screen is built, the chapter
// entry holds one per chapter and sets the hook that refreshes its button's reward mark.
class WorldIcon : public engine::Component {
 public:
  int sceneID = 0;
  std::vector<RewardData> ItemList;
  std::vector<int> CardList;
  // The screen's refresh of this button's reward marks.
  std::function<void()> RewardMarks;

  template <class V>
  void Visit(V& v) {
    v("sceneID", sceneID);
    v("ItemList", ItemList);
    v("CardList", CardList);
  }

  void UpdateRewardType() {
    if (RewardMarks) RewardMarks();
  }
};
