#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/AreaContrl.h"
#include "battle/GlobalUI.h"
#include "units/IFigure.h"
#include "engine/core/InterfaceRef.h"
#include "battle/ManagerBase.h"
#include "battle/RunScreens.h"
#include "units/FigureParts.h"
#include "units/PSEffectBattleStart.h"
#include "core/Bindableproperty.h"
#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "core/ItemConfigs.h"
#include "core/PlayerRecords.h"
#include "core/RoomRecords.h"
#include "core/SkillConfigs.h"
#include "core/SystemSL.h"
#include "core/ValueRecords.h"
#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

class BonusCatalogue;
class BattleManagerLink;
class Figure;
class GlobalCard;
class BulletBase;
class PSEffectBase;
class IFlyStrings;

// One step of the run event queue.
struct sysEvent {
  SYS_EVENT_TYPE EventType = SYS_EVENT_TYPE::GET_RANDOM_CARD;
};

// The run controller of a battle scene: restores or starts the run at scene start, owns gold,
// experience and hearts, both sides' units and team effect tables, the draw pools, the run's
// screens and the run event queue that chains them, one step per screen close.
class BattleManager : public ManagerBase {
 public:
  using FigureRef = engine::InterfaceRef<IFigure>;

  // Who writes what. The phase: every step that changes it (BattleStart.cpp, BattleMapVisits.cpp,
  // BattleSettlement.cpp, the screen openers in BattleManager.cpp, the card offer). Gold,
  // experience and hearts: set at the run's start in BattleManager.cpp, changed in BattleGains.cpp.
  static inline engine::Ref<BattleManager> Instance;
  // The phase is process-wide: a new scene keeps the last one until its first step sets one.
  static inline GAME_TYPE GameType = GAME_TYPE::WAIT_START;
  static inline Bindableproperty<int> Gold{0};
  static inline Bindableproperty<int> Exp{0};
  static inline Bindableproperty<int> PlayerCurrentHp{0};

  // The run as the save holds it: read in BattleManager.cpp (RestoreRun), written back in
  // BattleMapVisits.cpp; the relic and consumable grids of the lineup copy themselves in.
  std::vector<int> PlayerCardList;
  std::vector<engine::Vector2> PlayerSacredList;
  std::vector<engine::Vector2> PlayerConsumablesList;
  int GoldSet = 0;
  int ExpSet = 0;
  int PlayerCurrentHpSet = 0;
  int PlayerHpMax = 0;
  int PlayerHeroID = 0;
  // Both sides: the lists and unit events belong to BattleSides.cpp.
  engine::Ref<engine::Transform> UnitRoot;
  std::vector<FigureRef> FriendList;
  std::vector<FigureRef> EnemyList;
  engine::Event<IFigure*> onfigureReleaseSpell;
  engine::Event<IFigure*> onFigureDie;
  // The lineup's altar mode: BattleManager.cpp (openLineup) and the lineup screen.
  bool IsAltar = false;
  // Scene wiring: the scene template fills these; code only reads them.
  std::string FigurePre;
  engine::Ref<::AreaContrl> AreaContrl;
  engine::Ref<engine::Transform> AttackEffectRoot;
  engine::Ref<PSEffectBattleStart> BattleStartEffect;
  engine::Ref<engine::Transform> MoneyEmitterRoot;
  engine::Ref<engine::Transform> ExpEmitterRoot;
  engine::Ref<engine::Transform> ItemEmitterRoot;
  engine::Vector3 BulletOffset{0.f, 0.5f, 0.f};
  // The fight's start (BattleStart.cpp) and its settlement (BattleSettlement.cpp).
  int EnemyNumber = 0;
  int EnemyAddNumber = 0;
  std::vector<RewardData> rewardList;
  int BattleEndGetFigureNum = 0;
  int BattleResult = 0;
  bool IsBossBattle = false;
  // The run's screens and captions: scene wiring, read by the openers in BattleManager.cpp.
  engine::InterfaceRef<IRewardPanel> VictoryInterface;
  engine::InterfaceRef<IRewardPanel> LoseInterface;
  engine::InterfaceRef<GlobalUI> GlobalDataUI;  // the top bar
  engine::Ref<engine::GameObject> GameOver;    // the game-over panel
  engine::InterfaceRef<IRunScreen> AltarUI;
  engine::InterfaceRef<ILineupScreen> LineupContrl;
  engine::InterfaceRef<IBattleScreen> BattleUI;
  engine::InterfaceRef<ILineupCards> LineupCards;  // the lineup's card grid
  engine::InterfaceRef<IFlyStrings> FlyStringPool;
  engine::Ref<engine::GameObject> MoveImage;  // the shared drag image of card and unit drags
  engine::InterfaceRef<IRunScreen> SelectHeroUI;
  engine::InterfaceRef<ICardOfferScreen> SelectCardUI;
  engine::InterfaceRef<IOfferScreen> SelectSacredUI;
  engine::InterfaceRef<IOfferScreen> SelectConsumablesUI;
  engine::InterfaceRef<IShopScreen> ShopUI;
  engine::InterfaceRef<IRunMap> MapUI;
  engine::InterfaceRef<IRunScreen> SelectUnknownRoomUI;
  engine::InterfaceRef<IRunScreen> selectTransactionRoomUI;
  engine::InterfaceRef<IRunScreen> SelectEngravingUI;  // only the tower scene has one
  engine::InterfaceRef<IDialogueScreen> dialogueContrl;
  engine::InterfaceRef<IRunScreen> SystemMenuUI;
  engine::InterfaceRef<ICongratulation> Congratulation;  // the area-cleared panel
  // The stage caption ("准备战斗", "准备前进", ...) and the tip caption.
  engine::Ref<engine::Text> StageText;
  engine::Ref<engine::Text> TipText;
  // The got-card and got-item reveals (RevealAnimations.h), shown by GetCardAnimation and GetItemAnimation.
  engine::Ref<engine::GameObject> GetCardAnimationObj;
  engine::Ref<engine::GameObject> GetItemAnimationObj;
  // The draw pools and rank lists: filled once in BattleManager.cpp (FillPools), drawn from in
  // BattleDraws.cpp and BattleStart.cpp.
  std::vector<FigureConfig> heroPool;
  std::vector<FigureConfig> bossPool;
  std::vector<FigureConfig> figurePool;
  std::vector<FigureConfig> EnemyPool;
  std::vector<FigureConfig> boxPool;
  // The room: the scene lists the alternatives; BattleManager.cpp and BattleMapVisits.cpp choose
  // and restore; the map marker (UIPlayerArrow) sets the room it arrives at.
  // The area's alternative maps, by room configuration name.
  std::vector<std::string> RoomLibConfigs;
  std::shared_ptr<const RoomLibConfig> currentRoomConfig;
  std::string currentRoomConfigName;  // what the run save stores
  engine::OrderedMap<int, PassiveSkillConfig> passiveSkillData;
  // The team effect tables: restored in BattleManager.cpp, saved in BattleMapVisits.cpp; the bonus
  // passes, gains, the run screens and the units (through BattleManagerLink.cpp) change them.
  int GlobalBuffSize = ::GlobalBuffSize;
  std::vector<BuffData> PlayerBuff;
  std::vector<BuffData> EnemyBuff;
  RoomData currentRoomData;
  UNKNOWN_ROOM_TYPE UnknownRoomType = UNKNOWN_ROOM_TYPE::NULL_;
  BATTLE_TYPE BattleType = BATTLE_TYPE::NORMAL;
  // The relic and engraving phase lists: BattleManager.cpp (SacredListUpdata, EngravingListUpdata).
  std::vector<SacredData> PlayerSacredBattleReadyPart_1;
  std::vector<SacredData> PlayerSacredBattleReadyPart_2;
  std::vector<SacredData> PlayerEngravingBattleReadyPart_2;
  std::vector<SacredData> PlayerEngravingBattleStart;
  std::vector<engine::Vector2> EnemySacredList;
  std::vector<SacredData> EnemySacredBattleReadyPart_1;
  std::vector<SacredData> EnemySacredBattleReadyPart_2;
  std::vector<SacredData> EnemyEngravingBattleReadyPart_2;
  std::vector<SacredData> EnemyEngravingBattleStart;
  engine::Vector3 CenterPos{-3.f, 0.f, 0.f};
  std::vector<FigureConfig> ListFigureNormal, ListFigureRare, ListFigureEpic, ListFigureLegend;
  std::vector<SacredConfig> ListSacredNormal, ListSacredRare, ListSacredEpic, ListSacredLegend;
  std::vector<ConsumablesConfig> ListNormal, ListRare, ListEpic, ListLegend;
  // Pools and the run event queue: the pools are BattleSides.cpp's, the queue BattleManager.cpp's.
  // Effect and projectile pools by template name; each a scene object named "Pool:" + name.
  engine::OrderedMap<std::string, engine::Ref<engine::GameObject>> EffectPoolDic;
  engine::OrderedMap<std::string, engine::Ref<engine::GameObject>> BulletPoolDic;
  std::deque<sysEvent> EventsQueue;

  template <class V>
  void Visit(V& v) {
    ManagerBase::Visit(v);
    v("GoldSet", GoldSet);
    v("ExpSet", ExpSet);
    v("PlayerCurrentHpSet", PlayerCurrentHpSet);
    v("PlayerHpMax", PlayerHpMax);
    // Relics a new run starts with, like its gold (the test battle's; empty elsewhere).
    v("PlayerSacredList", PlayerSacredList);
    v("UnitRoot", UnitRoot);
    v("FigurePre", FigurePre);
    v("AreaContrl", AreaContrl);
    v("AttackEffectRoot", AttackEffectRoot);
    v("BattleStartEffect", BattleStartEffect);
    v("MoneyEmitterRoot", MoneyEmitterRoot);
    v("ExpEmitterRoot", ExpEmitterRoot);
    v("ItemEmitterRoot", ItemEmitterRoot);
    v("EnemyNumber", EnemyNumber);
    v("EnemyAddNumber", EnemyAddNumber);
    v("VictoryInterface", VictoryInterface);
    v("LoseInterface", LoseInterface);
    v("GlobalDataUI", GlobalDataUI);
    v("GameOver", GameOver);
    v("AltarUI", AltarUI);
    v("LineupContrl", LineupContrl);
    v("BattleUI", BattleUI);
    v("LineupCards", LineupCards);
    v("FlyStringPool", FlyStringPool);
    v("MoveImage", MoveImage);
    v("SelectHeroUI", SelectHeroUI);
    v("SelectCardUI", SelectCardUI);
    v("SelectSacredUI", SelectSacredUI);
    v("SelectConsumablesUI", SelectConsumablesUI);
    v("ShopUI", ShopUI);
    v("MapUI", MapUI);
    v("SelectUnknownRoomUI", SelectUnknownRoomUI);
    v("selectTransactionRoomUI", selectTransactionRoomUI);
    v("SelectEngravingUI", SelectEngravingUI);
    v("dialogueContrl", dialogueContrl);
    v("SystemMenuUI", SystemMenuUI);
    v("Congratulation", Congratulation);
    v("StageText", StageText);
    v("TipText", TipText);
    v("GetCardAnimationObj", GetCardAnimationObj);
    v("GetItemAnimationObj", GetItemAnimationObj);
    v("RoomLibConfigs", RoomLibConfigs);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init() override;
  void GameReady();
  // The relics the scene gives a new run act as gained ones; invalid entries are dropped.
  void StartingRelics();
  // The same for the tower's starting engravings that act when gained.
  void StartingEngravings(ITowerContrl& tower);

  void addEvent(SYS_EVENT_TYPE eventType);
  void executeEvent();

  void friendlyReleaseSpell(IFigure* figure);
  void figureDie(IFigure* figure);

  // The live units of a side's list, in list order; a copy, so callers may change the list.
  static std::vector<Figure*> Figures(const std::vector<FigureRef>& list);
  // The same appended to out.
  static void Figures(const std::vector<FigureRef>& list, std::vector<Figure*>& out);

  // Building the sides and starting a fight.
  void UpdataBattlefield();
  // One unit of the team at the position, from a deep copy of the configuration; a friendly unit
  // placed from a lineup card carries the card.
  Figure* CreateFigure(TEAM team, engine::Vector3 position, const FigureConfig& figureConfig,
                       GlobalCard* globalCard = nullptr);
  // The enemies of a custom room at their configured positions; a position on no tile or on an
  // occupied one is skipped.
  void CreateCustomEnemy(const SingleRoomLibConfig& data);
  // The boss of a boss room and num random enemies on free enemy tiles; surplus enemies are dropped.
  void CreateLevelEnemy(int num);
  void CreateTestFigure(TEAM team, const engine::OrderedMap<engine::Vector3, int>& dic);
  void ClearEnemy();
  void ClearEffectRoot();
  // The battle context of the units, bullets and effects this manager makes.
  std::shared_ptr<BattleManagerLink> Context();
  // Pooled instances by template name; null when the template does not exist.
  PSEffectBase* CreateEffect(const std::string& templ);
  BulletBase* CreateBullet(const std::string& templ);
  void PushBattleBtn();
  void BattleStart();
  // Debug keys, for a scene that drives them each frame.
  void MousePosShow();
  void MouseTest();

  // The bonus passes.
  void StartUpdataFriendAddition();
  void updateFriendAddition();
  void UpdateEnemyAddition();
  // After 2 s the enemy pass runs a last time, then the completion action.
  void IEupdateEnemyAddition(std::function<void()> onCompleted);
  // A friend pass still waiting runs now, so a change in its last 0.2 s acts (the start button).
  void RunPendingFriendAddition();
  // The effects the passes apply; tests replace it.
  BonusCatalogue& Catalogue();
  void SetCatalogue(std::shared_ptr<BonusCatalogue> catalogue) { catalogue_ = std::move(catalogue); }

  // Judgment and settlement.
  void Judgment();
  // The battle screen's countdown ran out: the battle is lost.
  void CountdownEnd();
  void RewardSettlement();
  void SurvivalAction();
  static void AddReword(std::vector<RewardData>& reward, REWARD type, int num);
  // Gold with the relic bonus of team slot 4.
  void GetGold(int gold);
  // What a gain of gold pays with the relic bonus (friendly team slot 4).
  int SacredGetGlodAction(int gold);
  // The settlement's extra card picks of friendly team slot 6.
  void SacredBattleEndAction();
  void GetGoldSingle();
  void GetExpSingle();
  // Gold, experience and item particles at a point (a UI position for the reward emitters); each
  // gold or experience particle credits one, and `landed` runs once the last has.
  void EmitMoney(engine::Vector3 where, int num, std::function<void()> landed = nullptr);
  void EmitExp(engine::Vector3 where, int num, std::function<void()> landed = nullptr);
  void EmitItem(engine::Vector3 where, int num);
  // A collected item's arrival: the item (the top bar's lineup button) pops.
  void GetItem(engine::Transform* item);
  // The got-card reveal of a gained card: the card's widget under GetCardAnimationObj, shown.
  void GetCardAnimation(const FigureConfig& config);
  // The got-item reveal of a relic or consumable taken from its offer; its end gives the item
  // through the offer. False when no reveal was shown (none in the scene, no clip, or hidden):
  // the caller gives the item itself.
  bool GetItemAnimation(const SacredConfig& config);
  bool GetItemAnimation(const ConsumablesConfig& config);
  void SetPlayerHpValue(int value);
  // Deletes the run save file when there is one.
  void DeleteRunSave();
  // Whether the current battle has been settled; cleared when the next battle is prepared.
  bool BattleSettled() const { return battleSettled_; }

  // Screen openers, one per queue step.
  void openSelectCardUI();
  void openSelectSacredUI();
  void openSelectConsumablesUI();
  void openEngraving();
  void openSelectHeroUI();
  void openAltar();
  void openShop();
  void openUnkown();
  void openSelectShop();
  void openSystemMenu();
  void openLineup(bool isAltar);
  void closeLineup();
  void openDialogue();
  void ToBattle(const RoomData& room);
  void backToBattle();
  void EnterNextRoom();
  void openMap();
  // The next tower level, from the area-cleared panel.
  void GoTowerNextArea();
  // The end of a chapter: the area's unlocks, then chapter selection.
  void UnlockAndBack();
  void StageTextSet(const std::string& text);
  void TipTextSet(const std::string& text);

  // A rank index 0 to 3 from a weight table in NORMAL..LEGEND order: a roll of 0 to 99 falls in
  // the bucket of its cumulative weights; the last bucket also takes rolls above the sum. A
  // missing weight counts as 0.
  static int GetRank(const engine::OrderedMap<RANK, int>& table);
  static int GetRank(const engine::OrderedMap<RANK, int>& table, int roll);
  // A random unit, relic or consumable of the rank, falling to the rank below while a list is
  // empty; a rank outside 0-3 draws NORMAL. Null, with a line, when the NORMAL list is empty.
  const FigureConfig* GetFigureConfig(int rank) const;
  const SacredConfig* GetSacredConfig(int rank) const;
  const ConsumablesConfig* GetConsumablesConfig(int rank) const;

  // The end of a settlement: owed card picks, then the next room or a replay.
  void GetRewardEnd();
  // A pick opened from the reward panel has closed: back to the panel of the last result.
  void BackToRewardPanel();
  // After 1.2 s, the victory or defeat panel with the settled rewards.
  void IEBattleEnd();
  // After 1.2 s, the area's closing dialogue; its close starts the battle end.
  void IEBattleEndDialogue();

  // Relic and engraving phase lists of one side.
  void SacredListUpdata(TEAM team);
  void EngravingListUpdata(TEAM team);
  // Gives the enemy a relic (other sides are ignored).
  void SacredAdd(TEAM team, float id, float count);
  // The units a warcry reaches: by its record's range type, tags matched on configured bonds. A
  // missing record, a SPECIAL warcry or a caster off the tiles reaches nobody.
  std::vector<Figure*> GetWarcryActiveFigures(Figure& caster, const SkillData& skill) const;
  // The range display. A warcry's: the tiles and the friendly units it would reach from the tile
  // (the pointer's while a card or unit is dragged). A hero skill's: the tiles within its range of
  // the aimed tile and the units of its target team on them. HideInfoObj clears both.
  void ShowWarcryRange(const tilemap::TileEntity& tile, const PassiveSkillConfig& warcry);
  void ShowSkillRange(const tilemap::TileEntity& tile, const ActiveSkillConfig& skill);
  void HideInfoObj();
  // A taken engraving's once-only effect on the player's team table (the GET rows).
  void EngravingGetActive(const SacredData& engraving);
  // A relic's acquisition effects on the side's team table, once per copy.
  void SacredGetActive(TEAM team, float id, float count);

 private:
  // FillPools (BattleManager.cpp).
  std::vector<SacredConfig> SacredPool;
  // BattleAddition.cpp.
  engine::RoutineHandle UpdataFigureStep;  // the pending friend pass
  // BattleStart.cpp cancels what BattleSettlement.cpp schedules.
  engine::RoutineHandle JudgmentStep;  // the pending judgment
  bool battleSettled_ = false;
  std::shared_ptr<BonusCatalogue> catalogue_;
  // Each warcry of each unit, 1 + repeats times.
  void Warcries(const std::vector<Figure*>& units, float repeats, bool clearMoveTarget);
  std::shared_ptr<BattleManagerLink> context_;
  void RestoreRun(const PlayerLevelData& data);
  void FillPools();
  // What the autosave writes: the run as it stands.
  RunSnapshot Snapshot() const;
  // The chapter or tower level is over.
  void AreaEnd();
  // Adds the area's unit and relic unlocks to the permanent ones and empties its lists; false
  // when the unit unlock popup shows first.
  bool GrantAreaUnlocks();
  // The unit unlock popup, made under the battle screen when the game root asks for it.
  void ShowUnlockPopup(int type, const std::vector<int>& ids);
  engine::Ref<engine::GameObject> unlockPopup_;
  // A continued run whose map is unknown cannot go on: drop the save and leave the scene.
  void AbandonSave(const std::string& reason);
};
