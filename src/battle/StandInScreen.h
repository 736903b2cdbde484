#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "engine/core/Ref.h"
#include "battle/UIBase.h"
#include "engine/ui/Button.h"

// Stands in for a run screen that is not built yet: it records each call, shows itself when
// opened and closes through the close-event base, so the run event queue can be driven end to end.
class StandInScreen : public UIBase, public ICardOfferScreen, public IDialogueScreen, public IRewardPanel,
                      public IBattleScreen, public ICongratulation, public ILineupScreen,
                      public IShopScreen {
 public:
  // Every open of every stand-in, as "Name" in call order (tests read and clear it).
  static inline std::vector<std::string> Calls;

  std::string Name;
  int EnterTime = 0;
  int EnterTimeTables = 3;
  bool AutoUpgrade = false;
  std::string DialogueLibConfig;
  std::vector<UI_CLOSE_EVENT> Opens;
  int InitCount = 0;
  std::vector<RewardData> Rewards;
  int RewardActions = 0;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("Name", Name);
    v("EnterTimeTables", EnterTimeTables);
    v("LossChoice", LossChoice);
  }

  void Init() override { ++InitCount; }
  void Open(UI_CLOSE_EVENT closeEvent) override;

  int GetEnterTime() const override { return EnterTime; }
  void SetEnterTime(int value) override { EnterTime = value; }
  int EnterTimeTableCount() const override { return EnterTimeTables; }
  bool GetAutoUpgrade() const override { return AutoUpgrade; }
  void SetAutoUpgrade(bool on) override { AutoUpgrade = on; }
  const std::string& GetDialogue() const override { return DialogueLibConfig; }
  void SetDialogue(const std::string& dialogue) override { DialogueLibConfig = dialogue; }
  // As a reward panel: shows the rewards and, when "继续" is pressed, takes them: gold and
  // experience credited, then each relic and consumable pick opened in turn (its close comes
  // back here), then it continues after a win or, after a loss, by LossChoice, and ends.
  int LossChoice = 2;
  bool RewardsPending = false;
  // The relic and consumable picks not yet opened.
  std::vector<REWARD> PicksLeft;
  void GetData(const std::vector<RewardData>& rewards) override;
  void GetRewardAction() override;

  // As the battle screen: records the start button's state and the countdown.
  bool StartButtonOn = false;
  float CountdownValue = 0.f;
  int Readies = 0, Starts = 0, HandRebuilds = 0;
  void ReadyBattle() override { ++Readies; }
  void StartBattle() override { ++Starts; }
  void SetBattleStartBtnType(bool canPush) override { StartButtonOn = canPush; }
  float GetCountdown() const override { return CountdownValue; }
  void SetCountdown(float seconds) override { CountdownValue = seconds; }
  void UpdateHandCard() override { ++HandRebuilds; }
  void CreateCard(const FigureConfig&, GlobalCard*) override {}
  void CloseInfo() override {}
  void ShowFigureInfo(Figure&) override {}
  engine::Transform* BossHpBarRoot() override { return nullptr; }

  // As the shop: a restock is counted.
  int Restocks = 0;
  void RandomItem() override { ++Restocks; }

  // As the area-cleared panel: "结束" ends the area, "下一层" goes to the next tower level.
  bool IsEnd = true;
  void Set(bool isEnd) override;

  // As the lineup screen.
  bool IsAltar = false;
  bool Changed = false;
  bool GetIsAltar() const override { return IsAltar; }
  void SetIsAltar(bool on) override { IsAltar = on; }
  bool GetChanged() const override { return Changed; }
  void SetChanged(bool on) override { Changed = on; }

  // The player's way on from the stand-in.
  void Continue();

 private:
  void TakeRewards();
  // Opens the next relic or consumable pick, or ends the panel when none is left.
  void NextPick();
  // A dimmed panel with the stand-in's name and one button; made on first use.
  void ShowPanel(const std::string& buttonLabel, std::function<void()> action);
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::GameObject> button_;
};
