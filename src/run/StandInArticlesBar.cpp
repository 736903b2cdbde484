/*
 * Shows a row of buttons for the run's usable consumables and applies a pressed one to the first
 * friendly unit. UpdateItem discards the row and rebuilds it from Inventory, with CreateItem
 * placing each button by the number already in ItemList. A press runs Use, which makes its checks
 * before it changes the unit; UseItem then stores the effects there and spends one of the stack.
 * The bonus pass follows, so that it finds the new effects in place.
 */
#include "run/StandInArticlesBar.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/StandInUI.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/GlobalSacredList.h"
#include "units/Figure.h"

namespace {

constexpr float kButtonWidth = 136.f;
constexpr float kButtonHeight = 64.f;
constexpr float kSpacing = 12.f;
constexpr int kTutorialUseStep = 35;

// Does nothing outside the tutorial mode or at another step, so Use can call it after every
// success.
void AdvanceTutorialAt(int step) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root || root->GameMode != GAME_MODE::TUTORIAL) return;
  if (ITutorialContrl* tutorial = ITutorialContrl::Instance.get(); tutorial && tutorial->GetStep() == step)
    tutorial->StepAction();
}

}  // namespace

void StandInArticlesBar::Init(UIBattle&) { UpdateItem(); }

void StandInArticlesBar::UpdateItem() {
  for (const engine::Ref<engine::GameObject>& item : ItemList)
    if (engine::GameObject* go = item.get()) engine::Destroy(go);
  // Must come before the new buttons are made, since their positions follow from the list's size.
  // It also comes before the null checks, so a bar without inventory or root ends up empty instead
  // of showing old stacks.
  ItemList.clear();
  ::GlobalConsumablesList* inventory = Inventory.get();
  const GameRoot* root = GameRoot::Instance.get();
  if (!inventory || !root) return;
  // In a stack x is the consumable's id and y its count, both held as floats and cut to int.
  for (const engine::Vector2& stack : inventory->Items()) {
    const ConsumablesConfig* config = root->ConsumablesLibConfig.Get(static_cast<int>(stack.x));
    if (config && config->CanUse) CreateItem(*config, static_cast<int>(stack.y));
  }
}

void StandInArticlesBar::CreateItem(const ConsumablesConfig& config, int count) {
  engine::Transform* parent = ListRoot ? ListRoot.get() : transform();
  // The third button stands at 2 * (136 + 12) = 296. The index counts buttons made, not stacks, so
  // an unusable stack leaves no gap.
  const float x = static_cast<float>(ItemList.size()) * (kButtonWidth + kSpacing);
  // The config is copied: the library may be reloaded while the button lives.
  engine::GameObject* button = standin::Button(parent, "Article_" + std::to_string(config.ID), {x, 0.f},
                                               {kButtonWidth, kButtonHeight}, [this, config] { Use(config); },
                                               {0.16f, 0.22f, 0.32f, 0.95f});
  auto* rect = button->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  rect->SetPivot({0.f, 0.5f});
  // Icon on the left, the count on the right.
  engine::GameObject* icon = engine::NewObject("Icon", button->transform());
  auto* iconRect = icon->AddComponent<engine::RectTransform>();
  // The centre lies at -68 + 36 = -32, so with centred pivots the icon spans -58 to -6 and the
  // label below, 72 wide around 30, spans -6 to 66. They meet without overlapping inside the 136
  // wide button.
  iconRect->SetAnchoredPosition({-kButtonWidth * 0.5f + 36.f, 0.f});
  iconRect->SetSizeDelta({52.f, 52.f});
  icon->AddComponent<engine::Image>([&](engine::Image& i) {
    i.sprite = config.Icon;
    i.preserveAspect = true;
    // Keeps the icon from taking the press meant for the button under it.
    i.raycastTarget = false;
  });
  if (engine::Transform* label = button->transform()->Find("Text")) {
    auto* labelRect = label->gameObject()->GetComponent<engine::RectTransform>();
    labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRect->SetAnchoredPosition({30.f, 0.f});
    labelRect->SetSizeDelta({72.f, kButtonHeight});
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
      text->text = "x" + std::to_string(count);
      text->fontSize = 30.f;
    }
  }
  ItemList.emplace_back(button);
}

bool StandInArticlesBar::Use(const ConsumablesConfig& config) {
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager || BattleManager::GameType != GAME_TYPE::WAIT_START) return false;
  // Only a dragged consumable aimed at a unit is dropped on one.
  if (config.ActiveType != ACTIVE_TYPE::DRAG || config.TargetType != ACTIVE_TARGET_TYPE::UNIT) {
    GameLog("消耗品 " + config.Name + " 不能用于单位");
    return false;
  }
  // The stacks are read afresh at the press, because the button's copied config does not tell
  // whether any are left.
  const std::vector<engine::Vector2> stacks = Inventory ? Inventory->Items() : std::vector<engine::Vector2>{};
  if (std::none_of(stacks.begin(), stacks.end(), [&](engine::Vector2 s) { return static_cast<int>(s.x) == config.ID; })) {
    GameLog("消耗品 " + config.Name + " 不在背包中");
    return false;
  }
  const std::vector<Figure*> friends = BattleManager::Figures(manager->FriendList);
  if (friends.empty()) {
    GameLog("没有友方单位，消耗品未使用");
    return false;
  }
  Figure& target = *friends.front();
  if (config.TargetTeam != TEAM::FRIEND && config.TargetTeam != TEAM::ALL) {
    GameLog("消耗品 " + config.Name + " 不能用于友方单位");
    return false;
  }
  // ArticleID holds the consumables this unit has already taken. A repeat shows a tip, spends
  // nothing and returns false, but the unit is still deselected below.
  const bool taken = std::find(target.ArticleID.begin(), target.ArticleID.end(), config.ID) != target.ArticleID.end();
  if (taken) {
    manager->TipTextSet("同一种药水只能对同一个单位生效一次哦");
  } else {
    target.ArticleID.push_back(config.ID);
    UseItem(config, target);
    target.ShowGainEffect = true;
    if (target.GetTeam() == TEAM::FRIEND) manager->StartUpdataFriendAddition();
    else manager->UpdateEnemyAddition();
  }
  target.IsSelect(false);
  if (taken) return false;
  AdvanceTutorialAt(kTutorialUseStep);
  GameLog("使用道具成功");
  return true;
}

void StandInArticlesBar::UseItem(const ConsumablesConfig& config, Figure& target) {
  for (const SkillData& effect : config.EffectDataList) {
    // Effect 183 is turned into a 161 with its amount worked out now, so gold gained or spent
    // later does not change it. Other effects are stored as they are.
    if (effect.ID != 183) {
      target.ArticlePassiveSkill.push_back(effect);
      continue;
    }
    // Gold-scaled: arg2 for every arg1 gold the run holds.
    if (!(effect.arg1 > 0.f)) {
      GameLog("消耗品 " + config.Name + " 的效果 183 的 arg1 不大于 0，跳过");
      continue;
    }
    SkillData scaled;
    scaled.ID = 161;
    // With arg1 100, arg2 5 and 250 gold this gives 5 * 2.5 = 12.5; a partly filled step counts in
    // proportion.
    scaled.arg1 = effect.arg2 * (static_cast<float>(BattleManager::Gold.Value()) / effect.arg1);
    target.ArticlePassiveSkill.push_back(scaled);
  }
  // The grid lowers the stack, drops it when used up and has this bar rebuilt.
  if (::GlobalConsumablesList* grid = Inventory.get()) grid->Spend(config.ID);
}
