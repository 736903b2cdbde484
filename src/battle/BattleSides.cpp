/*
 * Fills and empties the two sides of a battle. Friendly units are rebuilt from the lineup's cards,
 * and enemies come from a room's fixed placement, random pool draws or a test table. All of them
 * pass through CreateFigure, which makes the unit from its template, gives it its own config, ties
 * it to the shared battle context and lists it under its team. Creation only appends, so a side
 * has to be cleared before it is filled again.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Template.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "core/GlobalCard.h"
#include "units/BulletBase.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/PooledItems.h"

namespace {

// Where the level battles put their boss.
constexpr engine::Vector3 kBossPos{3.f, 0.f, -2.6f};

// A tile holds a unit when the mover marked it, or when a listed unit stands on it (units without
// a mover mark nothing).
bool TileTaken(const BattleManager& m, const tilemap::TileEntity* tile) {
  // The marks settle it without a search. Otherwise each listed unit's position is mapped back to
  // its tile and compared, so the caller must have a map; the tile it passes in comes from there.
  if (tile->occupied || tile->currentFigure) return true;
  const tilemap::MapEntity* map = m.Map();
  for (const auto* list : {&m.FriendList, &m.EnemyList})
    for (const BattleManager::FigureRef& ref : *list)
      if (const IFigure* f = ref.get(); f && map->Tile(f->Position()) == tile) return true;
  return false;
}

// The upper bound of Range is exclusive: three entries give index 0, 1 or 2. The list must not be
// empty, which callers test first. The result refers into the list, so callers copy it to keep it.
template <class T>
const T& Pick(const std::vector<T>& from) {
  return from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

// Compares by address; a tile that is not in the list leaves it unchanged.
void RemoveTile(std::vector<tilemap::TileEntity*>& tiles, const tilemap::TileEntity* tile) {
  tiles.erase(std::remove(tiles.begin(), tiles.end(), tile), tiles.end());
}

}  // namespace

// Gives a separate list of pointers, so a caller can loop over it while the side's own list
// changes.
std::vector<Figure*> BattleManager::Figures(const std::vector<FigureRef>& list) {
  std::vector<Figure*> out;
  Figures(list, out);
  return out;
}

// Appends to out without clearing it. References that no longer resolve and units that are not a
// Figure are skipped, so fewer entries than the list holds may be added.
void BattleManager::Figures(const std::vector<FigureRef>& list, std::vector<Figure*>& out) {
  out.reserve(out.size() + list.size());
  for (const FigureRef& ref : list)
    if (IFigure* i = ref.get())
      if (Figure* f = i->AsFigure()) out.push_back(f);
}

// Old effects and units go before new ones are made. Only cards typed FIGURE become units; the
// others stay in the hand. The additions are updated last, when the new units are in the list.
void BattleManager::UpdataBattlefield() {
  ClearEffectRoot();
  for (Figure* f : Figures(FriendList)) f->ClearSelf();
  FriendList.clear();
  if (ILineupCards* lineup = LineupCards.get()) {
    for (GlobalCard* card : lineup->Cards())
      if (card && card->UnitType == UNIT_TYPE::FIGURE) CreateFigure(TEAM::FRIEND, card->FigurePos, card->FigureConfig, card);
  } else {
    GameLog("场景没有阵容卡牌，友方为空");
  }
  if (BattleUI) BattleUI->UpdateHandCard();
  updateFriendAddition();
}

// Returns null and leaves both lists untouched when the template cannot be made or carries no
// Figure. Team, config and position are all set before Battle and Init run on the unit.
Figure* BattleManager::CreateFigure(TEAM team, engine::Vector3 position, const FigureConfig& figureConfig,
                                    GlobalCard* globalCard) {
  engine::GameObject* go = engine::Instantiate(FigurePre, UnitRoot.get());
  Figure* figure = go ? go->GetComponent<Figure>() : nullptr;
  if (!figure) {
    GameLog("单位模板 " + FigurePre + " 无法创建单位");
    if (go) engine::Destroy(go);
    return nullptr;
  }
  // The unit's own copy: what happens to it in battle never reaches the library.
  FigureConfig copy = engine::DeepCopy(figureConfig);
  // Has to come before the move below, which leaves the copy without its contents.
  figure->SetAttribute(copy);
  figure->m_Team = team;
  figure->FigureConfig = std::move(copy);
  figure->transform()->SetPosition(position);
  figure->Battle(Context());
  figure->Init(Map());

  const bool friendly = team == TEAM::FRIEND;
  combat::PaintSide(*figure);
  if (figure->m_MoveContrl) figure->m_MoveContrl->setFace(friendly ? 1.f : -1.f);
  (friendly ? FriendList : EnemyList).push_back(FigureRef(figure));

  // The link back to the card lets BattleStart store the unit's final position there. The card's
  // items and passive skills are added to those the unit already has, not put in their place.
  if (friendly && globalCard) {
    figure->m_GlobalCard = engine::Ref<engine::Component>(globalCard);
    globalCard->UnitType = UNIT_TYPE::FIGURE;
    figure->ArticleID.insert(figure->ArticleID.end(), globalCard->ArticleID.begin(), globalCard->ArticleID.end());
    figure->ArticlePassiveSkill.insert(figure->ArticlePassiveSkill.end(), globalCard->ArticlePassiveSkill.begin(),
                                       globalCard->ArticlePassiveSkill.end());
  }
  return figure;
}

void BattleManager::ClearEnemy() {
  for (Figure* f : Figures(EnemyList)) f->ClearSelf();
  EnemyList.clear();
}

void BattleManager::ClearEffectRoot() {
  if (engine::Transform* root = AttackEffectRoot.get()) {
    // Walks a copy, so the loop does not depend on the root's own child list while objects are
    // being destroyed.
    const std::vector<engine::Transform*> children = root->children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
  }
  // The pools are emptied along with the objects; otherwise they would keep entries for effects
  // and bullets that are gone.
  EffectPoolDic.clear();
  BulletPoolDic.clear();
}

std::shared_ptr<BattleManagerLink> BattleManager::Context() {
  // Made on first use, then the same link is handed to units, effects and bullets.
  if (!context_) context_ = std::make_shared<BattleManagerLink>(*this);
  return context_;
}

PSEffectBase* BattleManager::CreateEffect(const std::string& templ) {
  return CreatePooledEffect(EffectPoolDic, AttackEffectRoot.get(), templ, Context());
}

BulletBase* BattleManager::CreateBullet(const std::string& templ) {
  // Bullets aim where this scene says the units' bodies are.
  BulletBase::TargetOffset = BulletOffset;
  return CreatePooledBullet(BulletPoolDic, AttackEffectRoot.get(), templ, Context());
}

// A bad entry is logged and skipped without stopping the rest. Each placed unit joins EnemyList at
// once, so when two entries name the same tile the first one gets it and the second is found
// taken.
void BattleManager::CreateCustomEnemy(const SingleRoomLibConfig& data) {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  for (const auto& [position, id] : data.dic) {
    const std::string where = "(" + std::to_string(position.x) + ", " + std::to_string(position.z) + ")";
    const tilemap::TileEntity* tile = Map() ? Map()->Tile(position) : nullptr;
    if (!tile) {
      GameLog("房间配置的敌人 " + std::to_string(id) + " 不在地块上 " + where + "，已跳过");
      continue;
    }
    if (TileTaken(*this, tile)) {
      GameLog("房间配置的敌人 " + std::to_string(id) + " 的地块已被占用 " + where + "，已跳过");
      continue;
    }
    const FigureConfig* config = root->GetFigureConfig(id);
    if (!config) {
      GameLog("房间配置的敌人 " + std::to_string(id) + " 未知，已跳过");
      continue;
    }
    CreateFigure(TEAM::ENEMY, position, *config);
  }
}

// Draws happen in a fixed order: boss, common enemies, then a tile for each enemy. Reordering them
// changes the battle that a given random sequence produces.
void BattleManager::CreateLevelEnemy(int num) {
  std::vector<tilemap::TileEntity*> freeTiles = EnemyTileList;
  const ROOM_TYPE type = currentRoomData.Type;
  const bool boss = type == ROOM_TYPE::BATTLE_SMALL_BOSS || type == ROOM_TYPE::BATTLE_FINAL_BOSS;
  std::optional<FigureConfig> bossConfig;
  if (boss) {
    if (bossPool.empty()) GameLog("首领池为空，没有首领");
    else bossConfig = Pick(bossPool);
  }
  std::vector<FigureConfig> drawn;
  if (EnemyPool.empty()) {
    if (num > 0) GameLog("敌人池为空，没有敌人");
  } else {
    for (int i = 0; i < num; ++i) drawn.push_back(Pick(EnemyPool));
  }
  if (bossConfig) {
    if (Map() && Map()->canPutBigFigure(kBossPos, TEAM::ENEMY)) {
      CreateFigure(TEAM::ENEMY, kBossPos, *bossConfig);
      // The boss is placed first and every tile it covers leaves the local list, so no common
      // enemy can be put under it.
      for (const tilemap::TileEntity* t : Map()->FigureTiles(kBossPos, SHAPE::BIG)) RemoveTile(freeTiles, t);
    } else {
      GameLog("首领的位置不可用，本场没有首领");
    }
  }
  for (const FigureConfig& config : drawn) {
    // Enemies beyond the free tiles are dropped: five drawn with three tiles left places three.
    if (freeTiles.empty()) break;
    const std::size_t i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(freeTiles.size())));
    tilemap::TileEntity* tile = freeTiles[i];
    // Each tile is used once. The list is a local copy, so EnemyTileList stays whole for the next
    // battle.
    freeTiles.erase(freeTiles.begin() + static_cast<std::ptrdiff_t>(i));
    CreateFigure(TEAM::ENEMY, tile->WorldPos, config);
  }
}

// Positions are used as given, with no tile lookup like the one room placements go through.
void BattleManager::CreateTestFigure(TEAM team, const engine::OrderedMap<engine::Vector3, int>& dic) {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  for (const auto& [position, id] : dic) {
    if (const FigureConfig* config = root->GetFigureConfig(id)) CreateFigure(team, position, *config);
    else GameLog("测试队伍的单位 " + std::to_string(id) + " 未知，已跳过");
  }
}
