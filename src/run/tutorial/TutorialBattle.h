#pragma once
#include <optional>
#include <string>

#include "core/Enums.h"
#include "core/RoomRecords.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class TutorialContrl;

// The places of the battle screens the tutorial points at.
enum class TutorialTarget {
  HandCard,         // the first card of the hand
  StartButton,      // the battle start button
  HeroSkill,        // the first hero skill's slot
  FirstEnemy,       // the first enemy unit
  OfferSecond,      // the card offer's second item
  OfferThird,       // the card offer's third item
  OfferConfirm,     // the card offer's confirm button
  OfferRefresh,     // the card offer's refresh button
  FirstConsumable,  // the first item of the consumables bar
  FirstRelic,       // the first item of the player's relic bar
  ItemInfo,         // the item info panel
  MapMarker,        // the run map's player marker
};

const char* TutorialTargetName(TutorialTarget target);

// What the battle tutorial asks of the battle manager and its screens. The scene's one goes to the
// running battle; tests hand the tutorial a fake that records the calls.
class ITutorialBattle {
 public:
  virtual ~ITutorialBattle() = default;
  // Screen pixels (origin bottom left, as the UI's world positions); none when the scene lacks
  // the target.
  virtual std::optional<engine::Vector2> ScreenPos(TutorialTarget target) = 0;
  // A world point through the main camera; none without a camera or behind it.
  virtual std::optional<engine::Vector2> WorldToScreen(engine::Vector3 world) = 0;
  virtual GAME_TYPE Phase() const = 0;
  virtual void ShowCardHand() = 0;
  virtual void ShowStartButton() = 0;
  virtual void ShowHeroSkillBar() = 0;
  virtual void ShowOfferConfirm(bool shown) = 0;
  // The item info of the bar's first item; false when the bar is empty.
  virtual bool ShowFirstRelicInfo() = 0;
  virtual bool ShowFirstConsumableInfo() = 0;
  virtual void HideItemInfo() = 0;
  // The screen's close of the item info (a tap while it shows).
  virtual void CloseItemInfo() = 0;
  virtual void OpenDialogue(const std::string& dialogue, UI_CLOSE_EVENT closeEvent) = 0;
  virtual void RewardSettlement() = 0;
  virtual void GetRewardEnd() = 0;
  virtual void SetCurrentRoom(const RoomData& room) = 0;
  // The permanent unlocks of the area (units, then relics); the unit unlock popup follows.
  virtual void UnlockArea() = 0;
};

// The running battle scene: the battle manager's instance and the screens it holds; the dialogue
// player is the tutorial's own field.
class SceneTutorialBattle : public ITutorialBattle {
 public:
  explicit SceneTutorialBattle(TutorialContrl& owner);
  std::optional<engine::Vector2> ScreenPos(TutorialTarget target) override;
  std::optional<engine::Vector2> WorldToScreen(engine::Vector3 world) override;
  GAME_TYPE Phase() const override;
  void ShowCardHand() override;
  void ShowStartButton() override;
  void ShowHeroSkillBar() override;
  void ShowOfferConfirm(bool shown) override;
  bool ShowFirstRelicInfo() override;
  bool ShowFirstConsumableInfo() override;
  void HideItemInfo() override;
  void CloseItemInfo() override;
  void OpenDialogue(const std::string& dialogue, UI_CLOSE_EVENT closeEvent) override;
  void RewardSettlement() override;
  void GetRewardEnd() override;
  void SetCurrentRoom(const RoomData& room) override;
  void UnlockArea() override;

 private:
  engine::Ref<TutorialContrl> owner_;
};
