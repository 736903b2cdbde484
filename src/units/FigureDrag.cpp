// Pressing and dragging a unit in preparation.
#include <algorithm>
#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/GlobalCard.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "tilemap/TileText.h"
#include "units/Figure.h"

namespace {

// False without a battle, which lets the pointer handlers use the battle after this test without
// another null check.
bool InPreparation(const BattleContext* battle) { return battle && battle->GameType() == GAME_TYPE::WAIT_START; }

bool TestMode() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->IsTestMode;
}

bool TutorialMode() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == GAME_MODE::TUTORIAL;
}

// A skill ID that the library does not know counts as no warcry.
bool IsWarcry(const SkillData& skill) {
  const GameRoot* root = GameRoot::Instance.get();
  const PassiveSkillConfig* config = root ? root->PassiveSkillLibConfig.Get(skill.ID) : nullptr;
  return config && config->type == SKILL_TYPE::WARCRY;
}

}  // namespace

// The value is stored even when there is no image to colour, because Drop decides by it; the
// colour is only feedback. Every value except FALSE gets the allowed colour.
void Figure::CanPut(PUT_TYPE value) {
  canPut = value;
  IMoveImage* image = DragImage();
  const GameRoot* root = GameRoot::Instance.get();
  if (!image || !root) return;
  image->ChangeColor(value == PUT_TYPE::FALSE ? root->CanNotPutColor : root->CanPutColor);
}

IMoveImage* Figure::DragImage() const {
  engine::GameObject* image = MoveImage.get();
  return image ? image->GetComponent<IMoveImage>() : nullptr;
}

void Figure::OnPointerDown(engine::PointerEventData&) {
  BattleContext* battle = Battle();
  if (!InPreparation(battle) || battle->DialogueShown()) return;
  battle->ShowFigureInfo(*this);
  // Arms a short hold instead of starting the drag. OnDrag counts it down by frame time, so at
  // 0.016 s a frame the seventh drag call begins the drag, and a quick click only shows the unit's
  // info.
  if (!TestMode() && m_Team != TEAM::ENEMY) DragTime = 0.1f;
}

void Figure::OnDrag(engine::PointerEventData&) {
  // In the tutorial a press still shows the info, but the drag never starts.
  if (!InPreparation(Battle()) || TestMode() || m_Team == TEAM::ENEMY || TutorialMode()) return;
  if (!InDrag) {
    DragTime -= engine::Time::deltaTime();
    if (DragTime > 0.f) return;
    BeginDrag();
  }
  DragMove();
}

void Figure::BeginDrag() {
  BattleContext* battle = Battle();
  InDrag = true;
  battle->AreaShowType(AREA_SHOW_TYPE::NORMAL);
  battle->BoxShape(FigureConfig.Shape);
  IMoveImage* image = DragImage();
  // The drag goes on without an image: InDrag is already set, and neither DragMove nor Drop
  // depends on the picture.
  if (!image) {
    GameLog("单位拖动: 场景没有拖动图像");
    return;
  }
  image->CreateSkeleton(m_Team, FigureConfig.skeletonDataAsset);
  // Placed before it is activated, so the image does not appear at the spot of an earlier drag.
  // With no ground under the pointer it keeps its position.
  if (std::optional<engine::Vector3> ground = battle->GroundPosition()) MoveImage->transform()->SetPosition(*ground);
  MoveImage->SetActive(true);
}

// Refreshes what Drop later acts on: the tile, the put position and canPut. The unit itself stays
// where it is until the release.
void Figure::DragMove() {
  BattleContext* battle = Battle();
  // Below this height the tile and put position keep their last values; Drop uses neither for the
  // two results possible here.
  if (engine::Input::mousePosition().y < kBackToCardHeight) {
    // A unit without a lineup card (a summon) has no card to go back to.
    CanPut(dynamic_cast<GlobalCard*>(m_GlobalCard.get()) ? PUT_TYPE::BACK_TO_CARD : PUT_TYPE::FALSE);
    return;
  }
  const std::optional<engine::Vector3> ground = battle->GroundPosition();
  if (engine::GameObject* image = MoveImage.get(); image && ground) image->transform()->SetPosition(*ground);
  // The tile and then the put position have to be settled before the CanPut call at the end,
  // because PutTypeOn works out a big unit's footprint from that position.
  tile = battle->GetTileForMousePos();
  // A big unit stands where its four tiles meet, on the corner of the tile nearest the pointer.
  if (tile)
    putPosition_ = FigureConfig.Shape == SHAPE::BIG ? battle->GetFigureSetPos(ground.value_or(tile->WorldPos), SHAPE::BIG)
                   : m_Map                          ? m_Map->WorldPosition(tile)
                                                    : tile->WorldPos;
  if (!tile || tile->Team != TEAM::FRIEND) {
    battle->HideWarcryInfoObj();
  } else if (tile != MoveBeforTile) {
    // Remembered so that the warcry range is requested on entering another tile, not on each drag
    // call.
    MoveBeforTile = tile;
    const GameRoot* root = GameRoot::Instance.get();
    if (const PassiveSkillConfig* warcry = root ? root->PassiveSkillLibConfig.FirstWarcry(FigureConfig.PassiveSkill)
                                                : nullptr)
      battle->ShowWarcryRange(*tile, *warcry);
  }
  // PutTypeOn dereferences its target, so the null test has to come first.
  CanPut(tile && tile->Team == TEAM::FRIEND ? PutTypeOn(tile) : PUT_TYPE::FALSE);
}

// Looks at the link from both ends, so a tile counts as owned even if only one side records it.
bool Figure::OwnTile(const tilemap::TileEntity* t) const {
  return t->CurrentFigure() == this || std::find(CurrentTiles.begin(), CurrentTiles.end(), t) != CurrentTiles.end();
}

PUT_TYPE Figure::PutTypeOn(const tilemap::TileEntity* target) const {
  if (OwnTile(target)) return PUT_TYPE::TILE;  // the drop changes nothing
  auto* occupant = dynamic_cast<Figure*>(target->CurrentFigure());
  // A big unit never trades places: a single tile of the footprint that is missing, not friendly
  // or held by another unit refuses the drop.
  if (FigureConfig.Shape == SHAPE::BIG) {
    // A big unit needs a whole footprint of friendly ground, free or already its own.
    if (!m_Map) return PUT_TYPE::FALSE;
    const std::vector<tilemap::TileEntity*> footprint = m_Map->FigureTiles(putPosition_, SHAPE::BIG);
    if (footprint.empty()) return PUT_TYPE::FALSE;
    for (const tilemap::TileEntity* t : footprint)
      if (!t || t->Team != TEAM::FRIEND || (t->CurrentFigure() && !OwnTile(t))) return PUT_TYPE::FALSE;
    return PUT_TYPE::TILE;
  }
  if (!target->CurrentFigure()) return PUT_TYPE::TILE;
  // Two single-tile units trade places; a big one would not fit in the other's tile.
  if (occupant && !occupant->IsDead() && occupant->m_Team == TEAM::FRIEND && occupant->Shape() == SHAPE::NORMAL)
    return PUT_TYPE::UNIT;
  return PUT_TYPE::FALSE;
}

void Figure::OnPointerUp(engine::PointerEventData&) {
  // A press released before the hold ran out never set InDrag, so it drops nothing.
  if (!InPreparation(Battle()) || !InDrag) return;
  InDrag = false;
  if (m_Team == TEAM::FRIEND) EndDragDisplay();
  Drop();
}

void Figure::EndDragDisplay() {
  BattleContext* battle = Battle();
  if (!battle) return;
  battle->AreaShowType(AREA_SHOW_TYPE::HIDE);
  if (engine::GameObject* image = MoveImage.get()) image->SetActive(false);
  battle->HideInfoObj();
}

// Leaves out Drop, and since only the image followed the pointer, the unit needs no moving back.
void Figure::CancelDrag() {
  InDrag = false;
  EndDragDisplay();
}

// Carries out the last result of DragMove and relies on the caller having checked the battle. A
// completed move or swap goes on to the shared MoveOnto and bonus update at the end; the other
// outcomes return early.
void Figure::Drop() {
  BattleContext* battle = Battle();
  switch (canPut) {
    case PUT_TYPE::TILE:
      // Dropping a unit on its own ground is no move: it sets no gain flags and starts no bonus
      // update.
      if (!tile || BeforTile == tile || OwnTile(tile)) return;
      WarcryFiguresShowChange();
      ShowGainEffect = true;
      IsMoveTarget = true;
      // The old tiles are given up before MoveOnto claims the new ones.
      FreeTiles();
      GameLog("单位移动: " + FigureConfig.Name + " 到地块 " + tilemap::CoordinateText(tile->Position()));
      break;
    case PUT_TYPE::UNIT: {
      auto* occupant = tile ? dynamic_cast<Figure*>(tile->CurrentFigure()) : nullptr;
      if (!occupant || occupant == this) {
        GameLog("单位拖动: 目标地块上没有可交换的单位");
        return;
      }
      IsMoveTarget = true;
      ShowGainEffect = true;
      WarcryFiguresShowChange();
      // Both units release their tiles before either claims the other's. With this unit at A and
      // the occupant at B, the occupant goes to A first, since Position() still gives A, and this
      // unit takes B after the switch.
      FreeTiles();
      occupant->FreeTiles();
      occupant->IsMoveTarget = true;
      occupant->ShowGainEffect = true;
      occupant->MoveOnto(Position());
      GameLog("单位交换: " + FigureConfig.Name + " 与 " + occupant->FigureConfig.Name);
      break;
    }
    case PUT_TYPE::BACK_TO_CARD:
      WarcryFiguresShowChange();
      BackToCard();
      return;
    case PUT_TYPE::FALSE:
      return;
  }
  MoveOnto(putPosition_);
  battle->StartUpdataFriendAddition();
}

void Figure::MoveOnto(engine::Vector3 position) {
  transform()->SetPosition(position);
  setOccupation();
}

bool Figure::BackToCard() {
  auto* card = dynamic_cast<GlobalCard*>(m_GlobalCard.get());
  BattleContext* battle = Battle();
  if (!card || !battle) {
    GameLog("单位 " + std::to_string(FigureConfig.ID) + " 没有阵容卡，不能回到手牌");
    return false;
  }
  card->ClearArticleAttributeData();
  card->ArticleID.insert(card->ArticleID.end(), ArticleID.begin(), ArticleID.end());
  card->ArticlePassiveSkill.insert(card->ArticlePassiveSkill.end(), ArticlePassiveSkill.begin(),
                                   ArticlePassiveSkill.end());
  // The unit is removed only once its card exists; if that fails it stays on the map and the
  // caller gets false.
  if (!battle->CreateCard(FigureConfig, *card)) return false;
  GameLog("单位回到手牌: " + FigureConfig.Name);
  // Delect recomputes the friendly bonuses.
  Delect();
  return true;
}

// Only sets flags. The texts come when CreateGainEf finds ShowGainEffect set, so this has to run
// before the bonuses are recomputed.
void Figure::WarcryFiguresShowChange() {
  BattleContext* battle = Battle();
  if (!battle) return;
  for (const SkillData& skill : FigureConfig.PassiveSkill)
    if (IsWarcry(skill))
      for (Figure* f : battle->GetWarcryActiveFigures(*this, skill)) f->ShowGainEffect = true;
}
