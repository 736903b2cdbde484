#include <algorithm>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Template.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "run/GlobalCard.h"
#include "units/BulletBase.h"
#include "units/Figure.h"
#include "units/PooledItems.h"

namespace {

// Where the level battles put their boss.
constexpr engine::Vector3 kBossPos{3.f, 0.f, -2.6f};

std::vector<Figure*> Units(const std::vector<BattleManager::FigureRef>& list) {
  std::vector<Figure*> out;
  for (const BattleManager::FigureRef& ref : list)
    if (auto* f = dynamic_cast<Figure*>(ref.get())) out.push_back(f);
  return out;
}

}  // namespace

void BattleManager::UpdataBattlefield() {
  ClearEffectRoot();
  for (Figure* f : Units(FriendList)) f->ClearSelf();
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
  figure->SetAttribute(copy);
  figure->m_Team = team;
  figure->FigureConfig = std::move(copy);
  figure->transform()->setPosition(position);
  figure->Init(Map());

  const bool friendly = team == TEAM::FRIEND;
  if (GameRoot* root = GameRoot::Instance.get(); root && figure->Hpbar) {
    if (friendly)
      figure->Hpbar->SetColors(root->FriendHpBarFrontColor, root->FriendHpBarBackColor, root->FriendShieldBarColor);
    else
      figure->Hpbar->SetColors(root->EnemyHpBarFrontColor, root->EnemyHpBarBackColor, root->EnemyShieldBarColor);
  }
  if (figure->m_MoveContrl) figure->m_MoveContrl->setFace(friendly ? 1.f : -1.f);
  (friendly ? FriendList : EnemyList).push_back(FigureRef(figure));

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
  for (Figure* f : Units(EnemyList)) f->ClearSelf();
  EnemyList.clear();
}

void BattleManager::ClearEffectRoot() {
  if (engine::Transform* root = AttackEffectRoot.get()) {
    const std::vector<engine::Transform*> children = root->children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
  }
  EffectPoolDic.clear();
  BulletPoolDic.clear();
}

PSEffectBase* BattleManager::CreateEffect(const std::string& templ) {
  return CreatePooledEffect(EffectPoolDic, AttackEffectRoot.get(), templ);
}

BulletBase* BattleManager::CreateBullet(const std::string& templ) {
  // Bullets aim where this scene says the units' bodies are.
  BulletBase::TargetOffset = BulletOffset;
  return CreatePooledBullet(BulletPoolDic, AttackEffectRoot.get(), templ);
}
