/*
 * Turns the pointer events of one consumable button into a tap, a long press or a drag onto a
 * unit. Pressing starts a timer that Update turns into a long press; releasing shows the info only
 * if neither a long press nor a drag took over. While dragging, Aim keeps SelectFigure up to date,
 * and OnEndDrag spends the item through UseItem and stores its effects on that unit. Pointer up
 * must arrive before OnEndDrag clears m_IsDrag, or a drag would also count as a tap.
 */
#include "run/BattleArticlesListItem.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleRegistration.h"
#include "battle/UIBattle.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "run/BattleArticlesList.h"
#include "run/GlobalSacredList.h"
#include "units/Figure.h"
#include "widgets/WidgetParts.h"

namespace {

constexpr int kTutorialTapStep = 30;
constexpr int kTutorialUseStep = 35;
constexpr int kGoldScaled = 183;
constexpr int kGoldScaledInto = 161;

// Answers only in tutorial mode and at exactly this step, so callers can test the result and
// advance the tutorial through the same pointer.
ITutorialContrl* TutorialAt(int step) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root || root->GameMode != GAME_MODE::TUTORIAL) return nullptr;
  ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
  return tutorial && tutorial->GetStep() == step ? tutorial : nullptr;
}

bool Preparing() { return BattleManager::GameType == GAME_TYPE::WAIT_START; }

void Unmark(const std::vector<BattleManager::FigureRef>& team) {
  for (Figure* f : BattleManager::Figures(team)) f->IsSelect(false);
}

}  // namespace

void BattleArticlesListItem::init(BattleArticlesList& belonger) {
  m_Belonger = &belonger;
  widget_parts::SetSprite(Image, Config.Icon, *this, "Image");
}

void BattleArticlesListItem::ItemNum(int count) {
  WriteCount(count);
  ShowBadge(count > 1);
}

void BattleArticlesListItem::Update() {
  // Unscaled time keeps the hold length independent of game speed: a press at 10.0 s turns long in
  // the first frame at or after 10.5 s. Clearing m_IsPointDown makes it fire once per press.
  if (!m_IsPointDown || engine::Time::unscaledTime() - m_CurrDonwTime < kLongPressSeconds) return;
  m_IsPointDown = false;
  m_IsPress = true;
  m_CurrDonwTime = 0.f;
  GameLog("显示技能说明");
}

void BattleArticlesListItem::OnDestroy() {
  // A rebuild of the bar can remove the button in mid-drag, and the arrow is shared, so it would
  // stay on screen with nobody left to hide it.
  if (!m_IsDrag) return;
  if (BattleArticlesList* bar = m_Belonger.get()) bar->HideArrow();
}

void BattleArticlesListItem::OnPointerDown(engine::PointerEventData&) {
  if (!Preparing()) return;
  m_IsPointDown = true;
  m_IsPress = false;
  m_CurrDonwTime = engine::Time::unscaledTime();
}

void BattleArticlesListItem::OnPointerUp(engine::PointerEventData&) {
  // At this tutorial step a tap counts even outside the preparation phase.
  ITutorialContrl* tutorial = TutorialAt(kTutorialTapStep);
  if (!Preparing() && !tutorial) return;
  m_IsPointDown = false;
  m_CurrDonwTime = 0.f;
  if (m_IsPress || m_IsDrag) return;
  if (tutorial) tutorial->StepAction();
  BattleArticlesList* bar = m_Belonger.get();
  if (UIBattle* screen = bar ? bar->belonger.get() : nullptr) screen->ShowIteminfo(Config);
  else GameLog("消耗品栏: 没有战斗界面，无法显示说明");
}

void BattleArticlesListItem::OnBeginDrag(engine::PointerEventData&) {
  if (!Preparing()) return;
  if (Config.ActiveType == ACTIVE_TYPE::DRAG)
    if (BattleArticlesList* bar = m_Belonger.get()) bar->ShowArrow(*transform());
  // Stops the long-press timer. The drag flag is set for every ActiveType, so dragging an item
  // that cannot be dragged onto a unit does not open its info either.
  m_IsPointDown = false;
  m_CurrDonwTime = 0.f;
  m_IsDrag = true;
}

void BattleArticlesListItem::OnDrag(engine::PointerEventData&) {
  if (!Preparing() || Config.ActiveType != ACTIVE_TYPE::DRAG) return;
  Aim();
}

void BattleArticlesListItem::Aim() {
  if (Config.TargetType == ACTIVE_TARGET_TYPE::NOONE) return;
  engine::Camera* camera = engine::Camera::main();
  const GameRoot* root = GameRoot::Instance.get();
  if (!camera || !root) return;
  const engine::Vector2 point = engine::Input::mousePosition() + engine::Vector2{root->DargOffset.x, root->DargOffset.y};
  const engine::Ray ray = camera->ScreenPointToRay(point);
  engine::RaycastHit found;
  const bool tile = Config.TargetType == ACTIVE_TARGET_TYPE::TILE;
  // The mask limits the ray to one layer, so ground in front of a unit cannot block a unit aim,
  // nor a unit a tile aim.
  RayMask = engine::LayerMask::GetMask(tile ? "Ground" : "Figure");
  const bool met = engine::Physics::Raycast(ray, kAimRayLength, RayMask, &found);
  engine::Transform* object = met ? found.transform() : nullptr;
  hit = object ? object->gameObject() : nullptr;
  if (tile) {
    if (object) GameLog("消耗品瞄准地块: " + object->gameObject()->name());
    return;
  }
  // Moving off every unit drops the selection, so a release over empty ground uses nothing.
  if (!object) {
    ClearSelection();
    return;
  }
  Figure* unit = object->gameObject()->GetComponent<Figure>();
  // Drag events repeat over the same unit; returning early avoids unmarking and marking it again
  // each time.
  if (!unit || unit == SelectFigure.get()) return;
  if (unit->GetTeam() == Config.TargetTeam || Config.TargetTeam == TEAM::ALL) Select(*unit);
  // A unit the consumable does not fit takes the aim away, so a release there uses nothing.
  else ClearSelection();
}

void BattleArticlesListItem::Select(Figure& unit) {
  SelectFigure = &unit;
  if (BattleManager* manager = BattleManager::Instance.get()) {
    // Each team the item may target is unmarked before the new unit is marked, since that unit is
    // in one of these lists. With TargetTeam ALL both lists are cleared, with FRIEND only the
    // friend list.
    if (Config.TargetTeam != TEAM::ENEMY) Unmark(manager->FriendList);
    if (Config.TargetTeam != TEAM::FRIEND) Unmark(manager->EnemyList);
  }
  unit.IsSelect(true);
}

void BattleArticlesListItem::ClearSelection() {
  if (Figure* selected = SelectFigure.get()) selected->IsSelect(false);
  SelectFigure = nullptr;
}

void BattleArticlesListItem::OnEndDrag(engine::PointerEventData&) {
  // The flag and the arrow are reset whatever the phase, so a drag that outlasts the preparation
  // leaves neither behind.
  m_IsDrag = false;
  if (Config.ActiveType != ACTIVE_TYPE::DRAG) return;
  if (BattleArticlesList* bar = m_Belonger.get()) bar->HideArrow();
  Figure* target = SelectFigure.get();
  if (Config.TargetType != ACTIVE_TARGET_TYPE::UNIT || !target) return;
  BattleManager* manager = BattleManager::Instance.get();
  // ArticleID lists the consumables already applied to this unit. A repeat only shows the tip: the
  // short-circuit below skips UseItem, so nothing is spent.
  const bool taken = std::find(target->ArticleID.begin(), target->ArticleID.end(), Config.ID) != target->ArticleID.end();
  if (taken) {
    const std::string tip = "同一种药水只能对同一个单位生效一次哦";
    GameLog("提示: " + tip);
    if (manager) manager->TipTextSet(tip);
  }
  // Spent first: a consumable gone from the inventory gives nothing.
  const bool used = !taken && UseItem();
  if (used) {
    target->ArticleID.push_back(Config.ID);
    target->ShowGainEffect = true;
    if (manager) {
      // Runs after the effects and the ID are stored, so the team's recalculation can take them
      // in.
      if (target->GetTeam() == TEAM::FRIEND) manager->StartUpdataFriendAddition();
      else manager->UpdateEnemyAddition();
    }
  }
  // Must wait until here, because UseItem reads SelectFigure itself.
  ClearSelection();
  if (!used) return;
  if (ITutorialContrl* tutorial = TutorialAt(kTutorialUseStep)) tutorial->StepAction();
  GameLog("使用道具成功");
}

bool BattleArticlesListItem::UseItem() {
  // The grid lowers the entry, drops it when used up and has the bar rebuilt.
  GlobalConsumables* entry = GlobalItem.get();
  auto* grid = entry ? dynamic_cast<::GlobalConsumablesList*>(entry->m_Belonger.get()) : nullptr;
  // Spend may drop the entry when it was the last one, so nothing below touches it again.
  if (!grid || !grid->Spend(Config.ID)) {
    GameLog("消耗品 " + Config.Name + " 不在背包中，没有使用");
    // Rebuilding the bar removes a button whose stock is gone.
    if (BattleArticlesList* bar = m_Belonger.get()) bar->UpdateItem();
    return false;
  }
  Figure* target = SelectFigure.get();
  if (Config.TargetType == ACTIVE_TARGET_TYPE::UNIT && target) {
    for (const SkillData& effect : Config.EffectDataList) {
      if (effect.ID != kGoldScaled) {
        target->ArticlePassiveSkill.push_back(effect);
        continue;
      }
      // Gold-scaled: arg2 for every arg1 gold the run holds.
      if (!(effect.arg1 > 0.f)) {
        // The negated comparison also catches NaN, and a zero arg1 would divide by zero. The item
        // stays spent and its other effects still apply.
        GameLog("消耗品 " + Config.Name + " 的效果 183 的 arg1 不大于 0，跳过");
        continue;
      }
      SkillData scaled;
      scaled.ID = kGoldScaledInto;
      // With arg1 10, arg2 2 and 25 gold this gives 2 * (25 / 10) = 5; the float division keeps
      // the half step. The gold is only read, not paid.
      scaled.arg1 = effect.arg2 * (static_cast<float>(BattleManager::Gold.Value()) / effect.arg1);
      target->ArticlePassiveSkill.push_back(scaled);
    }
  }
  return true;
}
