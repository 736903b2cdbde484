/*
 * Forwards the battle calls of units and their helpers to one BattleManager, so those callers need
 * no knowledge of the manager itself. Nearly every method resolves manager_ anew on each call and,
 * when it yields null, does nothing or gives a neutral answer: null, 0, an empty list, the
 * unchanged position or the BattleContext version. GameType, TeamSlot and PlaySound bypass
 * manager_ and use process-wide state instead. TeamList hands out copies, while TeamEffects and
 * the two event accessors expose the manager's live objects, so changes through them act at once.
 */
#include "battle/BattleManagerLink.h"

#include <algorithm>

#include "battle/AreaContrl.h"
#include "battle/BattleManager.h"
#include "battle/BonusCatalogue.h"
#include "core/GameLog.h"
#include "core/SystemPlaySE.h"
#include "units/Figure.h"
#include "units/PSEffectBase.h"
#include "engine/core/Transform.h"

BattleManagerLink::BattleManagerLink(BattleManager& manager) : manager_(&manager) {}

// The phase is static, so this answers even when manager_ is null.
GAME_TYPE BattleManagerLink::GameType() const { return BattleManager::GameType; }

std::vector<Figure*> BattleManagerLink::TeamList(TEAM team) const {
  std::vector<Figure*> out;
  TeamList(team, out);
  return out;
}

void BattleManagerLink::TeamList(TEAM team, std::vector<Figure*>& out) const {
  // Figures appends, so without this clear a buffer reused between calls would keep the units of
  // the previous query. It also leaves the buffer empty when there is no manager.
  out.clear();
  if (BattleManager* m = manager_.get()) BattleManager::Figures(team == TEAM::FRIEND ? m->FriendList : m->EnemyList, out);
}

// Reads through Instance, not manager_ as TeamEffects does. A missing manager and a slot outside
// the table both give 0, so callers can't tell them from a stored 0: with 5 entries, slots 0 to 4
// are read, and -1 or 5 returns 0.
float BattleManagerLink::TeamSlot(TEAM team, int slot) const {
  BattleManager* m = BattleManager::Instance.get();
  if (!m) return 0.f;
  const std::vector<BuffData>& table = team == TEAM::FRIEND ? m->PlayerBuff : m->EnemyBuff;
  if (slot < 0 || slot >= static_cast<int>(table.size())) return 0.f;
  return table[static_cast<std::size_t>(slot)].arg1;
}

// The figure's current m_Team picks the list to search, so call this before changing m_Team;
// otherwise the other list is searched and the entry stays. An unlisted figure is ignored.
void BattleManagerLink::RemoveFromTeam(Figure& figure) {
  BattleManager* m = manager_.get();
  if (!m) return;
  auto& list = figure.m_Team == TEAM::FRIEND ? m->FriendList : m->EnemyList;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const BattleManager::FigureRef& ref) { return ref.get() == &figure; });
  if (it != list.end()) list.erase(it);
}

// Moves only the list entry; m_Team is left to the caller. For FRIEND, the figure leaves EnemyList
// and joins the end of FriendList.
void BattleManagerLink::MoveToTeam(Figure& figure, TEAM team) {
  BattleManager* m = manager_.get();
  if (!m) return;
  auto& to = team == TEAM::FRIEND ? m->FriendList : m->EnemyList;
  auto& from = team == TEAM::FRIEND ? m->EnemyList : m->FriendList;
  auto is = [&](const BattleManager::FigureRef& ref) { return ref.get() == &figure; };
  // Only a figure actually found on the opposite side is added, so one already removed from the
  // lists is not brought back. The second search keeps a figure the target list already holds from
  // being entered twice.
  const bool listed = std::erase_if(from, is) > 0;
  if (listed && std::find_if(to.begin(), to.end(), is) == to.end()) to.push_back(BattleManager::FigureRef(&figure));
}

// Returns a reference, so something must exist to bind to even without a manager; the base class's
// event fills that role.
engine::Event<IFigure*>& BattleManagerLink::onfigureReleaseSpell() {
  BattleManager* m = manager_.get();
  return m ? m->onfigureReleaseSpell : BattleContext::onfigureReleaseSpell();
}

engine::Event<IFigure*>& BattleManagerLink::onFigureDie() {
  BattleManager* m = manager_.get();
  return m ? m->onFigureDie : BattleContext::onFigureDie();
}

void BattleManagerLink::friendlyReleaseSpell(Figure& figure) {
  if (BattleManager* m = manager_.get()) m->friendlyReleaseSpell(&figure);
}

void BattleManagerLink::figureDie(Figure& figure) {
  if (BattleManager* m = manager_.get()) m->figureDie(&figure);
}

void BattleManagerLink::Judgment() {
  if (BattleManager* m = manager_.get()) m->Judgment();
}

void BattleManagerLink::StartUpdataFriendAddition() {
  if (BattleManager* m = manager_.get()) m->StartUpdataFriendAddition();
}

void BattleManagerLink::GetGold(int amount) {
  if (BattleManager* m = manager_.get()) m->GetGold(amount);
}

// Gold is static and would outlive the manager, but without a manager this reports 0, not the last
// amount.
int BattleManagerLink::Gold() const { return manager_ ? BattleManager::Gold.Value() : 0; }

// No lineup card is passed, so units made this way carry none.
Figure* BattleManagerLink::CreateFigure(const FigureConfig& config, TEAM team, engine::Vector3 position) {
  BattleManager* m = manager_.get();
  return m ? m->CreateFigure(team, position, config) : nullptr;
}

// Any team other than FRIEND takes the enemy buffs. Without a manager or an area the figure stays
// as it is.
void BattleManagerLink::AreaAttributeBuffs(Figure& figure) {
  BattleManager* m = manager_.get();
  const AreaContrl* area = m ? m->AreaContrl.get() : nullptr;
  if (!area) return;
  m->Catalogue().FigureAttributeChange(
      *m, figure, figure.m_Team == TEAM::FRIEND ? area->FriendAttributeBuff : area->EnemyAttributeBuff);
}

PSEffectBase* BattleManagerLink::CreateEffect(const std::string& templ, engine::Vector3 position) {
  BattleManager* m = manager_.get();
  PSEffectBase* effect = m ? m->CreateEffect(templ) : nullptr;
  // Placed only after creation, since CreateEffect gives null for an unknown template; the caller
  // gets that null too.
  if (effect) effect->transform()->SetPosition(position);
  return effect;
}

tilemap::MapEntity* BattleManagerLink::Map() const {
  BattleManager* m = manager_.get();
  return m ? m->Map() : nullptr;
}

// Points at the manager's own table, so writes take effect directly. Don't keep pointers to its
// elements across an insertion, which may reallocate the vector.
std::vector<BuffData>* BattleManagerLink::TeamEffects(TEAM team) {
  BattleManager* m = manager_.get();
  if (!m) return nullptr;
  return team == TEAM::FRIEND ? &m->PlayerBuff : &m->EnemyBuff;
}

BulletBase* BattleManagerLink::CreateBullet(const std::string& templ) {
  BattleManager* m = manager_.get();
  return m ? m->CreateBullet(templ) : nullptr;
}

engine::Vector3 BattleManagerLink::BulletOffset() const {
  BattleManager* m = manager_.get();
  return m ? m->BulletOffset : BattleContext::BulletOffset();
}

engine::Transform* BattleManagerLink::AttackEffectRoot() {
  BattleManager* m = manager_.get();
  return m ? m->AttackEffectRoot.get() : nullptr;
}

IFlyStrings* BattleManagerLink::FlyStringPool() {
  BattleManager* m = manager_.get();
  return m ? m->FlyStringPool.get() : nullptr;
}

engine::GameObject* BattleManagerLink::MoveImage() {
  BattleManager* m = manager_.get();
  return m ? m->MoveImage.get() : nullptr;
}

// Null has two causes here besides the screen's own answer: no manager, or a scene without a
// battle screen.
engine::Transform* BattleManagerLink::BossHpBarRoot() {
  BattleManager* m = manager_.get();
  IBattleScreen* screen = m ? m->BattleUI.get() : nullptr;
  return screen ? screen->BossHpBarRoot() : nullptr;
}

void BattleManagerLink::AddHeroSkillPlane(Figure& hero) {
  BattleManager* m = manager_.get();
  if (IBattleScreen* screen = m ? m->BattleUI.get() : nullptr) screen->AddHeroSkillPlane(hero);
}

// A scene with no dialogue object counts as not showing one.
bool BattleManagerLink::DialogueShown() const {
  BattleManager* m = manager_.get();
  engine::GameObject* dialogue = m ? m->dialogueContrl.gameObject() : nullptr;
  return dialogue && dialogue->activeInHierarchy();
}

void BattleManagerLink::ShowFigureInfo(Figure& figure) {
  BattleManager* m = manager_.get();
  if (IBattleScreen* screen = m ? m->BattleUI.get() : nullptr) screen->ShowFigureInfo(figure);
}

tilemap::TileEntity* BattleManagerLink::GetTileForMousePos() const {
  BattleManager* m = manager_.get();
  return m ? m->GetTileForMousePos() : nullptr;
}

std::optional<engine::Vector3> BattleManagerLink::GroundPosition() const {
  BattleManager* m = manager_.get();
  // MapSettings is dereferenced for its plane and GroundPosition is itself a callable member, so
  // both must be set before the call. The empty optional keeps "no position" distinct from a real
  // point at the origin.
  if (!m || !m->MapSettings || !m->GroundPosition) return std::nullopt;
  return m->GroundPosition(m->MapSettings->Plane());
}

// Without a manager the position comes back unadjusted, so callers can use the result without a
// check.
engine::Vector3 BattleManagerLink::GetFigureSetPos(engine::Vector3 pos, SHAPE shape) const {
  BattleManager* m = manager_.get();
  return m ? m->GetFigureSetPos(pos, shape) : pos;
}

void BattleManagerLink::AreaShowType(AREA_SHOW_TYPE type) {
  if (BattleManager* m = manager_.get()) m->AreaShowType(type);
}

void BattleManagerLink::BoxShape(SHAPE shape) {
  if (BattleManager* m = manager_.get()) m->BoxShape = shape;
}

void BattleManagerLink::HideWarcryInfoObj() {
  if (BattleManager* m = manager_.get()) m->HideWarcryInfoObj();
}

void BattleManagerLink::ShowWarcryRange(const tilemap::TileEntity& tile, const PassiveSkillConfig& warcry) {
  if (BattleManager* m = manager_.get()) m->ShowWarcryRange(tile, warcry);
}

void BattleManagerLink::ShowSkillRange(const tilemap::TileEntity& tile, const ActiveSkillConfig& skill) {
  if (BattleManager* m = manager_.get()) m->ShowSkillRange(tile, skill);
}

void BattleManagerLink::HideInfoObj() {
  if (BattleManager* m = manager_.get()) m->HideInfoObj();
}

std::vector<Figure*> BattleManagerLink::GetWarcryActiveFigures(Figure& caster, const SkillData& skill) {
  BattleManager* m = manager_.get();
  return m ? m->GetWarcryActiveFigures(caster, skill) : std::vector<Figure*>{};
}

// True means the configuration and card were handed to the battle screen; false means nothing was
// created, and the card's ID is logged.
bool BattleManagerLink::CreateCard(const FigureConfig& config, GlobalCard& card) {
  BattleManager* m = manager_.get();
  IBattleScreen* screen = m ? m->BattleUI.get() : nullptr;
  if (!screen) {
    GameLog("手牌: 没有战斗界面，卡牌 " + std::to_string(config.ID) + " 未加入");
    return false;
  }
  screen->CreateCard(config, &card);
  return true;
}

// Needs no manager, so sounds can be requested even when manager_ is null.
void BattleManagerLink::PlaySound(const std::string& clip) { SystemPlaySE::PlayAny(clip); }
