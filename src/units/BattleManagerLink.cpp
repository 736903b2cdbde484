/*
 * Forwards a unit's battle calls to the current BattleManager. The instance is looked up on each
 * call instead of being kept, so the link can outlive a manager and pick up the next one. Without
 * a manager, lists are empty, pointers null, numbers zero and commands do nothing, while the
 * bullet offset falls back to the base class.
 */
#include "units/BattleManagerLink.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "units/Figure.h"
#include "units/PSEffectBase.h"
#include "engine/core/Transform.h"

// Built on the first call and kept until the program exits.
BattleManagerLink& BattleManagerLink::Shared() {
  static BattleManagerLink link;
  return link;
}

// Read from a static member, so it needs no manager instance.
GAME_TYPE BattleManagerLink::GameType() const { return BattleManager::GameType; }

// Any team other than FRIEND gets the enemy list, NOONE and ALL included. Entries that are gone or
// are not a Figure fail the cast and are left out, so the result can be shorter than the manager's
// list.
std::vector<Figure*> BattleManagerLink::TeamList(TEAM team) const {
  std::vector<Figure*> out;
  BattleManager* m = BattleManager::Instance.get();
  if (!m) return out;
  for (const BattleManager::FigureRef& ref : team == TEAM::FRIEND ? m->FriendList : m->EnemyList)
    if (auto* f = dynamic_cast<Figure*>(ref.get())) out.push_back(f);
  return out;
}

float BattleManagerLink::TeamSlot(TEAM team, int slot) const {
  BattleManager* m = BattleManager::Instance.get();
  if (!m) return 0.f;
  const std::vector<BuffData>& table = team == TEAM::FRIEND ? m->PlayerBuff : m->EnemyBuff;
  // Checked while still signed: a slot of -1 cast to size_t would become a huge index. A table of
  // 4 entries answers slots 0 to 3.
  if (slot < 0 || slot >= static_cast<int>(table.size())) return 0.f;
  return table[static_cast<std::size_t>(slot)].arg1;
}

// The list is chosen by the unit's present m_Team, so call this before changing the team. A unit
// not found there is ignored.
void BattleManagerLink::RemoveFromTeam(Figure& figure) {
  BattleManager* m = BattleManager::Instance.get();
  if (!m) return;
  auto& list = figure.m_Team == TEAM::FRIEND ? m->FriendList : m->EnemyList;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const BattleManager::FigureRef& ref) { return ref.get() == &figure; });
  if (it != list.end()) list.erase(it);
}

// A subscription made while no manager exists stays on the link's own event and does not move to a
// later manager.
engine::Event<IFigure*>& BattleManagerLink::onfigureReleaseSpell() {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->onfigureReleaseSpell : noSpell_;
}

engine::Event<IFigure*>& BattleManagerLink::onFigureDie() {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->onFigureDie : noDeath_;
}

// Overridden so that the manager does the raising; the base version would raise the context's
// private event, which no one reaches through this link.
void BattleManagerLink::friendlyReleaseSpell(Figure& figure) {
  if (BattleManager* m = BattleManager::Instance.get()) m->friendlyReleaseSpell(&figure);
}

void BattleManagerLink::figureDie(Figure& figure) {
  if (BattleManager* m = BattleManager::Instance.get()) m->figureDie(&figure);
}

void BattleManagerLink::Judgment() {
  if (BattleManager* m = BattleManager::Instance.get()) m->Judgment();
}

void BattleManagerLink::StartUpdataFriendAddition() {
  if (BattleManager* m = BattleManager::Instance.get()) m->StartUpdataFriendAddition();
}

void BattleManagerLink::GetGold(int amount) {
  if (BattleManager* m = BattleManager::Instance.get()) m->GetGold(amount);
}

// The manager takes the same arguments in another order: team, position, configuration.
Figure* BattleManagerLink::CreateFigure(const FigureConfig& config, TEAM team, engine::Vector3 position) {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->CreateFigure(team, position, config) : nullptr;
}

PSEffectBase* BattleManagerLink::CreateEffect(const std::string& templ, engine::Vector3 position) {
  BattleManager* m = BattleManager::Instance.get();
  PSEffectBase* effect = m ? m->CreateEffect(templ) : nullptr;
  // Placed only after the manager has handed it out, so code run while it is taken sees its
  // earlier position.
  if (effect) effect->transform()->SetPosition(position);
  return effect;
}

BulletBase* BattleManagerLink::CreateBullet(const std::string& templ) {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->CreateBullet(templ) : nullptr;
}

engine::Vector3 BattleManagerLink::BulletOffset() const {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->BulletOffset : FigureBattle::BulletOffset();
}

IFlyStrings* BattleManagerLink::FlyStringPool() {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->FlyStringPool.get() : nullptr;
}

engine::GameObject* BattleManagerLink::MoveImage() {
  BattleManager* m = BattleManager::Instance.get();
  return m ? m->MoveImage.get() : nullptr;
}

// Either the manager or its screen may be absent; both cases give null.
engine::Transform* BattleManagerLink::BossHpBarRoot() {
  BattleManager* m = BattleManager::Instance.get();
  IBattleScreen* screen = m ? m->BattleUI.get() : nullptr;
  return screen ? screen->BossHpBarRoot() : nullptr;
}
