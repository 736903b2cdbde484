#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "core/RoomRecords.h"
#include "core/ValueRecords.h"
#include "engine/core/InterfaceRef.h"
#include "engine/math/Vector2.h"

struct EngravingConfig;

class BattleEngravingListItem;

class Figure;
class GlobalCard;
namespace engine {
class Transform;
}

// What the battle manager needs of the screens and controllers that the run event queue opens.
// The screens themselves implement these; until they exist the scenes hold stand-ins.

class IRunScreen {
 public:
  virtual ~IRunScreen() = default;
  // Once per run, from GameReady.
  virtual void Init() {}
  // Shows the screen; screens on the close-event base record the close action.
  virtual void Open(UI_CLOSE_EVENT closeEvent) = 0;
};

// The shop: shown by its opener, then stocked afresh for the visit.
class IShopScreen : public virtual IRunScreen {
 public:
  virtual void RandomItem() = 0;
};

// A pick-one offer with its visit counter, which selects one of its weight tables.
class IOfferScreen : public virtual IRunScreen {
 public:
  virtual int GetEnterTime() const = 0;
  virtual void SetEnterTime(int value) = 0;
  // How many weight tables the counter can select; a restored counter is kept below it.
  virtual int EnterTimeTableCount() const = 0;
};

// The consumable and relic offers: the end of the got-item reveal gives the chosen item.
class IItemOfferScreen : public IOfferScreen {
 public:
  virtual void GetItemEnd() = 0;
};

class ICardOfferScreen : public IOfferScreen {
 public:
  virtual bool GetAutoUpgrade() const = 0;
  virtual void SetAutoUpgrade(bool on) = 0;
};

// The dialogue player; a dialogue is named by its content asset.
class IDialogueScreen : public virtual IRunScreen {
 public:
  virtual const std::string& GetDialogue() const = 0;
  virtual void SetDialogue(const std::string& dialogue) = 0;
};

// The victory and defeat panels.
class IRewardPanel : public virtual IRunScreen {
 public:
  virtual void GetData(const std::vector<RewardData>& rewards) = 0;
  virtual void GetRewardAction() = 0;
};

// The battle screen: preparation and fight layouts, the start button, the countdown and the
// card hand.
class IBattleScreen : public virtual IRunScreen {
 public:
  virtual void ReadyBattle() = 0;
  virtual void StartBattle() = 0;
  virtual void SetBattleStartBtnType(bool canPush) = 0;
  virtual float GetCountdown() const = 0;
  virtual void SetCountdown(float seconds) = 0;
  // The card hand: rebuilt from the lineup, and one card added for a unit sent back.
  virtual void UpdateHandCard() = 0;
  virtual void CreateCard(const FigureConfig& config, GlobalCard* card) = 0;
  virtual void CloseInfo() = 0;
  virtual void ShowFigureInfo(Figure& figure) = 0;
  // The unit the open info panel shows; none once that unit is gone or the panel is closed.
  virtual Figure* ShownFigure() { return nullptr; }
  virtual engine::Transform* BossHpBarRoot() = 0;
  // The consumables bar shows the run's consumables as they stand.
  virtual void UpdateArticles() {}
  // The bar item of the consumable or relic just taken plays its pop; false when the screen has
  // no such bar item.
  virtual bool PopArticle(int id) {
    (void)id;
    return false;
  }
  virtual bool PopSacred(int id) {
    (void)id;
    return false;
  }
  // The hero skill bar takes a panel for the friendly hero; its text panel closes.
  virtual void AddHeroSkillPlane(Figure& hero) { (void)hero; }
  virtual void HideSkillInfo() {}
  // The side's relic bar shows its relics as they stand.
  virtual void UpdateTacticsList(TEAM team) { (void)team; }
};

// The area-cleared panel: its end button (back to chapter selection) or its next button (the
// next tower level).
class ICongratulation : public virtual IRunScreen {
 public:
  virtual void Set(bool isEnd) = 0;
};

// The lineup (inventory) screen as the battle manager opens and closes it.
class ILineupScreen : public virtual IRunScreen {
 public:
  virtual bool GetIsAltar() const = 0;
  virtual void SetIsAltar(bool on) = 0;
  // Set when the player changed the lineup while the screen was open.
  virtual bool GetChanged() const = 0;
  virtual void SetChanged(bool on) = 0;
};

// The run map: rooms in layers, the player's room, and the step that makes the next layer
// reachable at each visit.
class IRunMap : public virtual IRunScreen {
 public:
  // (layer, index within the layer) of the player's room; layer -1 before the first room.
  virtual engine::Vector2 CurrentRoomPos() const = 0;
  virtual int GetIconRootNum() const = 0;
  virtual int GetStartPoint() const = 0;
  virtual int LayerCount() const = 0;
  virtual void goNextRoom() = 0;
  // Shows the configuration's map from its start (a new tower level).
  virtual void SetNewMap(std::shared_ptr<const RoomLibConfig> config) = 0;
  // Stamps the player's room (0 done or won, 1 lost); nothing before the first room.
  virtual void StampCurrentRoom(int index) = 0;
};

// The player's lineup cards, in inventory order.
class ILineupCards {
 public:
  virtual ~ILineupCards() = default;
  virtual std::vector<GlobalCard*> Cards() = 0;
  // Gives the player a card of the configuration.
  virtual GlobalCard* AddItem(const FigureConfig& config) = 0;
  // Removes every card (the tutorial's fixed lineups).
  virtual void Clear() {}
};

// One range of tower levels (both ends included) and the engravings offered in it.
struct EngravingLevelEntry {
  engine::Vector2 key;
  std::vector<int> value;

  template <class V>
  void Visit(V& v) {
    v("key", key);
    v("value", value);
  }
};

// The tower's state, read at scene start.
class ITowerContrl {
 public:
  // Set by the controller when it wakes; the scene creates it before the battle manager.
  static inline engine::InterfaceRef<ITowerContrl> Instance;
  virtual ~ITowerContrl() = default;
  virtual std::vector<int>& GetEngravingPlayerList() = 0;
  virtual std::vector<int>& GetEngravingEnemyList() = 0;
  // The enemy's strengthening per tower level.
  virtual std::vector<AttributeData>& GetEnemyTowerBuff() = 0;
  virtual int GetCurrentLevel() const = 0;
  virtual void SetCurrentLevel(int level) = 0;
  virtual int LevelCount() const = 0;
  // The room configuration name of the current level's map, and the level's entry dialogue.
  virtual std::string GetAreaConfig() = 0;
  virtual std::string GetDialogue() = 0;
  virtual void Init() = 0;
  virtual void ShowEngravingBar() = 0;
  // The fight hides the bars that the preparation showed.
  virtual void HideEngravingBar() {}
  // The engraving offer's pools by level range, in authored order.
  virtual const std::vector<EngravingLevelEntry>& GetEngravingLevelSetting() const = 0;
  // The side's engraving bar item of the id plays its pop; false when there is no such item.
  virtual bool PopEngraving(TEAM team, int id) {
    (void)team;
    (void)id;
    return false;
  }
  // A tapped engraving of the tower's bars shows its text.
  virtual void ShowIteminfo(BattleEngravingListItem& item) { (void)item; }
  virtual void UpdateNumber() = 0;
  virtual void UpdateEnemyBuffText() = 0;
};

// The tutorial's step counter.
class ITutorialContrl {
 public:
  static inline engine::InterfaceRef<ITutorialContrl> Instance;
  virtual ~ITutorialContrl() = default;
  virtual int GetStep() const = 0;
  virtual void SetStep(int step) = 0;
  virtual void Init() = 0;
  // Runs the current step and moves on.
  virtual void StepAction() = 0;
  // Whether the tutorial action of that index has been done.
  virtual bool StepEndAt(int index) const = 0;
  // An action the player did that the tutorial waits for (2: a hero skill aimed and launched);
  // each action runs one step, once.
  virtual void ActionReceiver(int action) = 0;
};

// The first-visit tutorial of hero selection; with none in the scene its gates are off.
class ITutorialSelectHero {
 public:
  static inline engine::InterfaceRef<ITutorialSelectHero> Instance;
  virtual ~ITutorialSelectHero() = default;
  virtual int GetStep() const = 0;
  // Runs the current step and moves on.
  virtual void StepAction() = 0;
};
