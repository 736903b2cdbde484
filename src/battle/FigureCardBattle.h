#pragma once
#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "tilemap/TileEntity.h"

class BattleManager;
class Figure;
class FigureCardList;
class FigureMoveImage;
class GlobalCard;

// A card of the hand: dragged over the field it shows its unit under the pointer, green where it
// may be dropped; dropped there it becomes the unit.
class FigureCardBattle : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  engine::Ref<FigureCardList> m_Belonger;
  engine::Ref<GlobalCard> m_GlobalCard;
  ::FigureConfig FigureConfig;
  tilemap::TileEntity* tile = nullptr;       // under the pointer during the drag
  tilemap::TileEntity* beforTile = nullptr;  // of the last range preview
  engine::Ref<FigureMoveImage> MoveImage;

  void init(FigureCardList& belonger, GlobalCard* globalCard);

  bool CanPut() const { return canPut; }
  // Also tints the drag image.
  void CanPut(bool value);

  // Whether the card may be dropped on the tile: a friendly tile that is free (for a big unit,
  // its whole footprint), or that holds a friendly unit with a lineup card to swap with.
  bool CanDropOn(const tilemap::TileEntity* target) const;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  BattleManager* Manager() const;
  // The unit standing on the tile, none when it is free.
  Figure* OccupantOf(const tilemap::TileEntity& target) const;
  bool Occupied(const tilemap::TileEntity& target) const;
  // The drag image to the ground point under the pointer, when the pointer meets the ground.
  void FollowPointer();
  void Drop();

  bool canPut = false;
};
