#pragma once
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "widgets/ItemInfoWidget.h"

class BattleArticlesList;
class Figure;
class GlobalConsumables;

// One button of the consumables bar. A short tap shows the consumable's info; a press held 0.5 s
// opens nothing; a drag aims a ray from the pointer (raised by the game root's DargOffset) at the
// units and, released over a fitting one, uses the consumable on it.
class BattleArticlesListItem : public ItemStackWidget,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
 public:
  static constexpr float kLongPressSeconds = 0.5f;

  engine::Ref<BattleArticlesList> m_Belonger;
  ConsumablesConfig Config;
  engine::Ref<::GlobalConsumables> GlobalItem;
  float m_CurrDonwTime = 0.f;
  bool m_IsPointDown = false;
  bool m_IsPress = false;
  bool m_IsDrag = false;
  engine::Ref<engine::GameObject> hit;  // what the last ray met
  int RayMask = 0;
  engine::Ref<Figure> SelectFigure;

  void init(BattleArticlesList& belonger);
  using ItemStackWidget::ItemNum;
  // Writes "x" and the count; the badge shows above 1.
  void ItemNum(int count);

  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // Spends one of the entry, then stores the effects on the selected unit; false (logged, nothing
  // stored) when the entry is gone from the inventory.
  bool UseItem();

 private:
  // The unit under the ray becomes the target when its team fits.
  void Aim();
  void Select(Figure& unit);
  void ClearSelection();
};
