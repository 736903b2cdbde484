#pragma once
#include <utility>
#include <vector>

#include "core/ItemConfigs.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "run/ItemOffer.h"

// The tower's engraving offer at the start of each level: two engravings from the pool of the
// level's range. The player's pick goes to the player, the other to the enemy. Shown engravings
// leave the pool, which lasts while the level stays in its range; a new range rebuilds it without
// the engravings either side holds. There is no skip.
class SelectRandomEngraving : public ItemOffer {
 public:
  static constexpr int kShown = 2;

  engine::Vector2 CurrentEngravingRange{-1.f, -1.f};
  std::vector<int> CurrentEngravingIdList;
  engine::OrderedMap<int, EngravingConfig> ConfigsList;
  std::vector<int> Had;

  template <class V>
  void Visit(V& v) {
    ItemOffer::Visit(v);
    v("CurrentEngravingRange", CurrentEngravingRange);
  }

  void Update() override;

  // Run start: the engraving library's table, nothing selected.
  void Init() override;
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void RandomItem();
  void EnterSelect() override;
  void GetItemEnd() override;
  // An engraving's acquisition effect: GET engravings of the player's side only.
  static void GetActive(TEAM team, const EngravingConfig& config);

  std::vector<SelectEngraving*> Offered() const { return ItemOffer::Offered<SelectEngraving>(); }

 private:
  // The scene's first roll always builds the pool, whatever range the scene starts with.
  bool poolBuilt_ = false;
  void BuildPool(float level, ITowerContrl& tower);
  SelectEngraving* CreateItem(const EngravingConfig& config);
  // Each engraving joins its side's list and bar, with its acquisition effect.
  void Give(const std::vector<std::pair<TEAM, EngravingConfig>>& given);
};
