#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/SkillConfigs.h"
#include "core/ValueRecords.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "units/IFigure.h"
#include "tilemap/MapEntity.h"
#include "units/BattleContext.h"
#include "units/FigureAttributes.h"
#include "units/FigureBase.h"
#include "units/FigureParts.h"
#include "units/FigureStateMachine.h"
#include "units/HurtData.h"

class BuffManager;

// A battle unit: attributes, HP and shield, the sustained-effect table, active-skill timers,
// passives and the reactions to other units' spells and deaths. Its parts (mover, HP bar,
// skeleton, tint, states) are reached through small interfaces and skipped while missing; its
// battle through the BattleContext that its maker hands it before Init. In preparation the player
// presses it for its info and drags it to another tile, onto another unit or back into the hand.
class Figure : public FigureBase,
               public IFigure,
               public BattlePart,
               public engine::IPointerDownHandler,
               public engine::IDragHandler,
               public engine::IPointerUpHandler {
 public:
  // Size of the sustained-effect table; its index is an effect id.
  static constexpr int kBuffListSize = 200;

  Figure();
  ~Figure() override;


  engine::Ref<engine::Component> m_GlobalCard;  // the lineup card of a friendly unit
  engine::Ref<engine::Transform> CavasObj;
  engine::InterfaceRef<IHpbar> Hpbar;
  engine::InterfaceRef<IUnitMover> m_MoveContrl;
  // The battlefield given to Init; the battle manager owns it for the whole scene.
  tilemap::MapEntity* m_Map = nullptr;
  engine::Ref<Figure> m_Target;
  bool IsMoveTarget = false;
  tilemap::TileEntity* BeforTile = nullptr;
  std::vector<int> ArticleID;
  std::vector<SkillData> ArticlePassiveSkill;
  engine::Ref<engine::GameObject> UnSelectIcon;
  engine::Ref<engine::Transform> m_buffIconRoot;
  engine::Event<float> onChangeHP;
  engine::Event<float> onChangeShield;
  engine::Event<> OnDelect;
  engine::Event<bool> OnSelect;
  engine::Event<> OnDieAciton;
  bool addOtherFigureReleaseSpellAction = false;
  bool addOtherFigureDieAction = false;
  ::PlayerAttribute PlayerAttribute;
  std::vector<ActiveSkillData> m_ActiveSkillList;
  std::vector<TRAMMELS> Trammels;
  std::array<BuffData, kBuffListSize> m_BuffList{};
  std::string AttackObj;
  engine::Ref<engine::GameObject> skeletonAnimation;
  engine::InterfaceRef<IFigureSkeleton> AnimationState;
  std::string AttackeventName = "attack";
  std::string eventData;  // the attack event when the skeleton has it, else empty
  engine::Ref<BuffManager> m_BuffManager;
  engine::InterfaceRef<IFigureColor> ColorContrl;
  engine::Ref<engine::GameObject> MoveImage;
  bool InDrag = false;
  FigureStateMachine StateMachine;
  std::unique_ptr<FigureState> IdleState, ChaseState, AttackState;
  float DragTime = 0.1f;

  template <class V>
  void Visit(V& v) {
    FigureBase::Visit(v);
    v("CavasObj", CavasObj);
    v("UnSelectIcon", UnSelectIcon);
    v("m_buffIconRoot", m_buffIconRoot);
    v("AttackeventName", AttackeventName);
    v("m_BuffManager", m_BuffManager);
    v("DragTime", DragTime);
  }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Occupies the tiles at the unit's position through its mover.
  void setOccupation() override;

  // Set-up.
  void SetAttribute(const ::FigureConfig& config);
  void Init(tilemap::MapEntity* map);
  void ResetActiveSkill();
  void ResetPassive();
  void ClearSkill();
  void ClearAction();
  void AddBuffSustain(const SkillData& data);
  void AddBuffSustain(int id, int arg1, int arg2, int arg3);

  // Attributes.
  FigureAttributes& Attributes() { return attributes_; }
  const FigureAttributes& Attributes() const { return attributes_; }
  void AttributeUpdate(ATTRIBUTE code) { attributes_.AttributeUpdate(code); }
  int NoLimitAttributeListAdd(ATTRIBUTE code, float value) { return attributes_.NoLimitAttributeListAdd(code, value); }
  void NoLimitAttributeListRemove(ATTRIBUTE code, int key) { attributes_.NoLimitAttributeListRemove(code, key); }

  // The attribute displays of a bonus pass: the icons of the grown attributes under the icon root,
  // and the floating gain texts when ShowGainEffect is set.
  void UpdataBuffIcon();
  void CreateGainEf();

  // Sides.
  TEAM GetEnemyTeam() const;
  std::vector<Figure*> GetFriendList() const;
  std::vector<Figure*> GetEnemyList() const;
  // The same into a caller's list (cleared first).
  void GetEnemyList(std::vector<Figure*>& out) const;

  // HP and shield.
  float CurrentHealth() const { return currentHealth; }
  void CurrentHealth(float value);
  float CurrentShield() const { return currentShield; }
  void CurrentShield(float value);
  void Healing(float amount);
  virtual void OnChangeHP();
  virtual void OnChangeShield();

  // Reactions to the battle-wide events.
  void figureReleaseSpellAction(Figure* caster);
  void FigureDieAction(Figure* dead);

  // Combat. AttackAction: the attacker's on-strike rewards, once per strike before delivery.
  // Damage: the one entry through which the unit takes any damage; acts only in a BATTLE.
  void AttackAction();
  void Damage(::HurtData hurt);
  void BeforeUattackedAction(const ::HurtData& hurt);
  void DodgeAction();
  float CalculateDamage(::HurtData hurt);
  void UnattackBuff(const ::HurtData& hurt, float taken);
  void MurdererActive(const ::HurtData& hurt);

  // Removal without death, clearing with the field, and the bookkeeping of a death.
  void Delect();
  void ClearSelf();
  void OnDie();

  // Selection.
  bool IsSelect() const { return isSelect; }
  void IsSelect(bool on);
  bool UnSelect() const { return unSelect; }
  void UnSelect(bool on);

  // Dragging in preparation. Setting CanPut tints the drag image.
  PUT_TYPE CanPut() const { return canPut; }
  void CanPut(PUT_TYPE value);
  tilemap::TileEntity* tile = nullptr;           // under the pointer during the drag
  tilemap::TileEntity* MoveBeforTile = nullptr;  // of the last warcry range shown
  // Press: the info panel, and a drag may follow. Drag: each move of the held pointer. Up: the drop.
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  // The units that this unit's warcries reach will show their gains at the next bonus pass.
  void WarcryFiguresShowChange();
  // Into the hand as a card of its lineup card, which takes back the consumables used on the
  // unit, then removed. False, and the unit stays, when it has no card or there is no hand.
  bool BackToCard();
  // Pixels above the bottom of the screen under which a dragged unit goes back to the hand.
  static constexpr float kBackToCardHeight = 120.f;

  // The truncated slot 66, added to every chance test on the table.
  int Luck() const;
  // chance + luck >= a roll from 0 to 99.
  bool ChanceTest(float chance) const;
  // The attack state's StopAttack, when the states have one.
  void StopAttack();
  // The chase state with its search timer.
  void EnterChase(float timer);

  // Every MAGIC buff recomputes its interval.
  void UpdateMagicIntervalTime();

  // IFigure. OccupiedTiles reads the field CurrentTiles, which the mover writes.
  bool IsDead() const override { return Dead; }
  TEAM GetTeam() const override { return m_Team; }
  int ConfigID() const override { return FigureConfig.ID; }
  SHAPE Shape() const override { return FigureConfig.Shape; }
  engine::Vector3 Position() const override;
  const std::vector<tilemap::TileEntity*>& OccupiedTiles() const override { return CurrentTiles; }
  float AttackRange() const override { return static_cast<float>(PlayerAttribute.attributeCurrent.ARANGE); }
  void TakeMagicHit(float power) override;
  Figure* AsFigure() override { return this; }

 private:
  class AttributeHost;
  void PlayEffect(const std::string& templ, engine::Vector3 position);
  void FreeTiles();
  // Drag steps.
  IMoveImage* DragImage() const;
  void BeginDrag();
  void DragMove();
  // What a drop on the tile would do, putPosition_ being set for it.
  PUT_TYPE PutTypeOn(const tilemap::TileEntity* target) const;
  bool OwnTile(const tilemap::TileEntity* t) const;
  // Hides the drag image, the placement display and the warcry display.
  void EndDragDisplay();
  void Drop();
  void MoveOnto(engine::Vector3 position);
  void CancelDrag();

  float currentHealth = 0.f;
  float currentShield = 0.f;
  bool isSelect = false;
  bool unSelect = false;
  PUT_TYPE canPut = PUT_TYPE::FALSE;
  engine::Vector3 putPosition_{};  // where the drop on tile would put the unit
  std::unique_ptr<AttributeHost> host_;
  FigureAttributes attributes_;
  engine::Event<const std::string&>::Id animationSubscription_ = 0;
  std::weak_ptr<const void> mapLifetime_;  // of m_Map
};

// The component of the battle unit template.
class BattleFigure : public Figure {};
