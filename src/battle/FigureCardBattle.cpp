/*
 * Turns a drag of a hand card into a unit on the field while the battle waits to start. Beginning
 * the drag readies the shared drag image; each move finds the tile under the pointer, previews the
 * warcry range and sets canPut through CanDropOn; the end of the drag tests both again and creates
 * the unit. A small unit may take the place of a friendly one, which then returns to the hand. The
 * manager is reached through the owning list, so init must run before the first drag, and a card
 * without a manager ignores dragging.
 */
#include "battle/FigureCardBattle.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/FigureCardList.h"
#include "battle/FigureMoveImage.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/GlobalCard.h"
#include "units/Figure.h"

namespace {

bool TutorialMode() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == GAME_MODE::TUTORIAL;
}

// Null outside tutorial mode, so callers need to test just this pointer.
ITutorialContrl* Tutorial() { return TutorialMode() ? ITutorialContrl::Instance.get() : nullptr; }

bool IsFriendTile(const tilemap::TileEntity& tile) {
  return tile.Rules && tile.Rules->IsFriendTile && tile.Rules->IsFriendTile->IsMet(tile);
}

}  // namespace

// Asks the tile first, then searches both sides' living units for one whose position or covered
// tiles include it. The search needs the map; without one, only the tile's own answer counts.
Figure* FigureCardBattle::OccupantOf(const tilemap::TileEntity& target) const {
  if (auto* f = dynamic_cast<Figure*>(target.CurrentFigure())) return f;
  // A unit whose mover has not marked its tiles still stands where it is.
  const BattleManager* manager = Manager();
  const tilemap::MapEntity* map = manager ? manager->Map() : nullptr;
  if (!map) return nullptr;
  for (const auto* list : {&manager->FriendList, &manager->EnemyList})
    for (const BattleManager::FigureRef& ref : *list) {
      auto* f = dynamic_cast<Figure*>(ref.get());
      if (!f || f->IsDead()) continue;
      const std::vector<tilemap::TileEntity*>& covered = f->OccupiedTiles();
      if (map->Tile(f->Position()) == &target || std::find(covered.begin(), covered.end(), &target) != covered.end())
        return f;
    }
  return nullptr;
}

// Any one of the three signs blocks the tile. It can therefore be occupied while OccupantOf finds
// no unit, for example when something else stands there; CanDropOn then refuses the swap.
bool FigureCardBattle::Occupied(const tilemap::TileEntity& target) const {
  return target.occupied || target.CurrentFigure() || OccupantOf(target);
}

void FigureCardBattle::init(FigureCardList& belonger, GlobalCard* globalCard) {
  m_Belonger = &belonger;
  m_GlobalCard = globalCard;
  BattleManager* manager = belonger.belonger.get();
  engine::GameObject* image = manager ? manager->MoveImage.get() : nullptr;
  // Stays null when the manager or its image is absent; the users of MoveImage check for that.
  MoveImage = image ? image->GetComponent<FigureMoveImage>() : nullptr;
}

void FigureCardBattle::CanPut(bool value) {
  // Stored before the image is checked, so the drop rule works even when there is nothing to tint.
  canPut = value;
  FigureMoveImage* image = MoveImage.get();
  const GameRoot* root = GameRoot::Instance.get();
  if (!image || !root) return;
  image->ChangeColor(value ? root->CanPutColor : root->CanNotPutColor);
}

BattleManager* FigureCardBattle::Manager() const {
  const FigureCardList* list = m_Belonger.get();
  return list ? list->belonger.get() : nullptr;
}

// Changes nothing, so it can be asked on every pointer move and once more at the drop.
bool FigureCardBattle::CanDropOn(const tilemap::TileEntity* target) const {
  BattleManager* manager = Manager();
  if (!target || !manager || !manager->Map() || !IsFriendTile(*target)) return false;
  if (FigureConfig.Shape == SHAPE::BIG) {
    // A big unit never swaps: it needs its whole footprint free and on the player's side.
    for (const tilemap::TileEntity* t : manager->Map()->FigureTiles(target->WorldPos, SHAPE::BIG))
      if (!t || Occupied(*t) || t->Team != TEAM::FRIEND) return false;
    return true;
  }
  if (!Occupied(*target)) return true;
  // At tutorial step 3 the card must go to a free tile; swapping is refused.
  if (ITutorialContrl* tutorial = Tutorial(); tutorial && tutorial->GetStep() == 3) return false;
  // Only a unit that can itself go back to the hand makes room.
  const Figure* occupant = OccupantOf(*target);
  return occupant && !occupant->IsDead() && occupant->GetTeam() == TEAM::FRIEND &&
         dynamic_cast<const GlobalCard*>(occupant->m_GlobalCard.get()) != nullptr;
}

void FigureCardBattle::FollowPointer() {
  BattleManager* manager = Manager();
  FigureMoveImage* image = MoveImage.get();
  if (!manager || !image || !manager->MapSettings || !manager->GroundPosition) return;
  if (std::optional<engine::Vector3> ground = manager->GroundPosition(manager->MapSettings->Plane()))
    image->transform()->SetPosition(*ground);
}

void FigureCardBattle::OnBeginDrag(engine::PointerEventData&) {
  if (BattleManager::GameType != GAME_TYPE::WAIT_START) return;
  BattleManager* manager = Manager();
  if (!manager) return;
  manager->AreaShowType(AREA_SHOW_TYPE::NORMAL);
  manager->BoxShape = FigureConfig.Shape;
  FigureMoveImage* image = MoveImage.get();
  if (!image) {
    GameLog("卡牌拖动: 场景没有拖动图像");
    return;
  }
  // The skeleton and position are set before the image is shown, so it does not appear with the
  // previous card's unit or at its old place.
  image->CreateSkeleton(TEAM::FRIEND, FigureConfig.skeletonDataAsset);
  FollowPointer();
  image->gameObject()->SetActive(true);
}

void FigureCardBattle::OnDrag(engine::PointerEventData&) {
  // Each move starts from "not allowed", and only the last line can lift it. An early return or a
  // pointer off the field thus leaves the card undroppable.
  CanPut(false);
  if (BattleManager::GameType != GAME_TYPE::WAIT_START) return;
  BattleManager* manager = Manager();
  if (!manager) return;
  FollowPointer();
  tile = manager->GetTileForMousePos();
  if (!tile || tile->Team != TEAM::FRIEND) {
    manager->HideWarcryInfoObj();
  } else if (tile != beforTile) {
    // Remembering the tile keeps the range from being rebuilt on every pointer move within it.
    beforTile = tile;
    const GameRoot* root = GameRoot::Instance.get();
    if (const PassiveSkillConfig* warcry = root ? root->PassiveSkillLibConfig.FirstWarcry(FigureConfig.PassiveSkill)
                                                : nullptr)
      manager->ShowWarcryRange(*tile, *warcry);
  }
  if (CanDropOn(tile)) CanPut(true);
}

void FigureCardBattle::OnEndDrag(engine::PointerEventData&) {
  if (BattleManager::GameType != GAME_TYPE::WAIT_START) return;
  Drop();
}

// The drag's visuals are cleared first, whether or not the drop succeeds. A refused drop leaves
// the card in the hand.
void FigureCardBattle::Drop() {
  BattleManager* manager = Manager();
  if (!manager) return;
  manager->AreaShowType(AREA_SHOW_TYPE::HIDE);
  if (FigureMoveImage* image = MoveImage.get()) image->gameObject()->SetActive(false);
  manager->HideInfoObj();
  manager->HideAttackRangeInfoObj();

  // The field may have changed since the last move: the rule is checked again.
  if (canPut && CanDropOn(tile)) {
    FigureCardList* list = m_Belonger.get();
    if (Figure* occupant = OccupantOf(*tile)) {
      // The occupant goes back to the hand with the consumables it carried; the units its
      // warcries reached show what they lose.
      occupant->WarcryFiguresShowChange();
      occupant->BackToCard();
    }
    // The occupant has been sent back by now, so the new unit is created after the tile's old one
    // has left. The lineup card goes along, tying the unit to its entry in the inventory.
    Figure* unit = manager->CreateFigure(TEAM::FRIEND, tile->WorldPos, FigureConfig, m_GlobalCard.get());
    if (unit) {
      unit->IsMoveTarget = true;
      unit->ShowGainEffect = true;
      // Done only for a created unit; otherwise the player would lose the card and get nothing for
      // it.
      if (list) list->RemoveCard(this);  // the last use of this card
    } else {
      GameLog("卡牌 " + std::to_string(FigureConfig.ID) + " 未能放上场，留在手牌");
    }
    if (ITutorialContrl* tutorial = Tutorial()) {
      for (int step : {3, 18, 27})
        if (tutorial->GetStep() == step) tutorial->StepAction();
    }
  }
  // Clears the permission, so the next drop needs a fresh drag over a valid tile.
  canPut = false;
  manager->StartUpdataFriendAddition();
}
