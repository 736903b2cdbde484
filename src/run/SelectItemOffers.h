#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/OfferRecords.h"
#include "run/ItemOffer.h"

// The consumable and relic offers: three items drawn by per-slot rank weights that follow the
// visit counter (or the boss table after a boss battle), a tutorial set, and a blessing offer of
// one fixed item while its team slot is owed. The player takes one or skips; a take counts a
// visit, a skip does not.
template <class Config, class Handler>
class DrawnItemOffer : public ItemOffer, public IItemOfferScreen {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kMaxRedraws = 100;

  engine::Ref<engine::Button> SkipBtn;
  int EnterTime = 0;
  std::vector<EnterTimeProbabilityData> ProbabilityDatas;
  EnterTimeProbabilityData BossProbabilityDatas;
  std::vector<int> Had;

  template <class V>
  void Visit(V& v) {
    ItemOffer::Visit(v);
    v("SkipBtn", SkipBtn);
    v("ProbabilityDatas", ProbabilityDatas);
    v("BossProbabilityDatas", BossProbabilityDatas);
  }

  void Awake() override;
  void Update() override;

  void Open(UI_CLOSE_EVENT closeEvent) override;
  // The roll of this visit: the tutorial set, the blessing offer, or three draws.
  void RandomItem();
  // Three weighted draws, whatever is owed.
  void NormalRandomItem();
  void EnterSelect() override;
  void GetItemEnd() override;
  void Skip();
  // A visit counted: the counter moves on to the next weight table, stopping at the last.
  void OnClose();

  int GetEnterTime() const override { return EnterTime; }
  void SetEnterTime(int value) override { EnterTime = value; }
  int EnterTimeTableCount() const override { return static_cast<int>(ProbabilityDatas.size()); }

  std::vector<Handler*> Offered() const { return ItemOffer::Offered<Handler>(); }

 protected:
  // What sets the two offers apart.
  struct Kind {
    const char* name;  // for the log: "消耗品", "圣物"
    const char* tag;   // the widgets' category text
    int tutorialStep;
    std::array<int, kSlots> tutorialIds;
    int blessingSlot;  // team slot of the blessing offers owed
    int blessingId;
  };
  virtual const Kind& kind() const = 0;
  // A draw of the rank from the battle manager's lists; the library's item of the id.
  virtual const Config* Draw(int rank) const = 0;
  virtual const Config* Fixed(int id) const = 0;
  // The taking steps: the item given, and its bar item's pop.
  virtual void Give(const Config& config) = 0;

 private:
  void ClearOffer();
  void DrawSlot(int slot);
  void CreateFixed(int id);
  Handler* CreateItem(const Config& config);
  // An offer without a single item counts a visit and closes.
  bool CloseIfEmpty();
};

// The consumable offer; a take adds one to the run's consumables.
class SelectConsumablesContrl : public DrawnItemOffer<ConsumablesConfig, SelectConsumables> {
 protected:
  const Kind& kind() const override;
  const ConsumablesConfig* Draw(int rank) const override;
  const ConsumablesConfig* Fixed(int id) const override;
  void Give(const ConsumablesConfig& config) override;
};

// The relic offer; a take adds one to the run's relics, with its acquisition effect.
class SelectSacredContrl : public DrawnItemOffer<SacredConfig, SelectSacred> {
 protected:
  const Kind& kind() const override;
  const SacredConfig* Draw(int rank) const override;
  const SacredConfig* Fixed(int id) const override;
  void Give(const SacredConfig& config) override;
};
