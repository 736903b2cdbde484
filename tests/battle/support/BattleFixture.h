#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/AreaContrl.h"
#include "battle/AreaEndPanels.h"
#include "battle/BattleManager.h"
#include "battle/BattleRegistration.h"
#include "battle/RewardInterface.h"
#include "battle/StandInScreen.h"
#include "battle/UIBattle.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "run/LineupContrl.h"
#include "run/RunMapRegistration.h"
#include "run/RunRegistration.h"
#include "run/ItemOffer.h"
#include "run/SelectCardContrl.h"
#include "run/SelectHeroContrl.h"
#include "run/SelectTransactionRoomContrl.h"
#include "run/SelectUnknownRoomContrl.h"
#include "run/DialogueContrl.h"
#include "run/Shop.h"
#include "run/TowerContrl.h"
#include "run/tutorial/TutorialContrl.h"
#include "widgets/ItemWidgetsRegistration.h"
#include "units/UnitsRegistration.h"
#include "tilemap/TilemapRegistration.h"

// A unit for the manager's lists and the range markers.
class FakeFigure : public engine::Component, public IFigure {
 public:
  // Tests set these fields directly and the overrides hand them back unchanged, so a dead, large
  // or long-ranged unit can be staged without running unit code.
  TEAM team = TEAM::ENEMY;
  bool dead = false;
  int id = 1;
  SHAPE shape = SHAPE::NORMAL;
  float range = 1.f;
  // The tiles belong to the map. OccupiedTiles returns this very vector by reference, so later
  // changes to it are seen by whoever keeps the reference.
  std::vector<tilemap::TileEntity*> tiles;
  std::vector<float> hits;

  bool IsDead() const override { return dead; }
  TEAM GetTeam() const override { return team; }
  int ConfigID() const override { return id; }
  SHAPE Shape() const override { return shape; }
  // Comes from the transform, not from a field: a test places the unit by moving its object.
  engine::Vector3 Position() const override { return transform()->position(); }
  const std::vector<tilemap::TileEntity*>& OccupiedTiles() const override { return tiles; }
  float AttackRange() const override { return range; }
  // Notes the power in order of arrival and nothing else. The unit does not die from it; a test
  // sets dead itself.
  void TakeMagicHit(float power) override { hits.push_back(power); }
};

// A world with a fresh data folder, a game root with small libraries (no content files), and a
// battle scene from its template whose manager starts on the first Step.
class BattleFixture : public ::testing::Test {
 protected:
  // Lets a derived fixture supply its own engine systems; without them the defaults are used.
  explicit BattleFixture(engine::EngineSystems systems = {}) : engine(systems) {}
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferngate_battle_XXXXXX").string();
    // mkdtemp writes the unique ending over the six X characters in place, hence the modifiable
    // string. Each test gets its own folder, so saves do not leak between tests or parallel runs.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dataDir = tmpl;
    // Has to precede the root's first frame, in which the save system and settings start.
    engine::Files::SetDataRoot(dataDir);
    // Registration comes before BuildScene, which creates the scene and its parts by template
    // name.
    tilemap::RegisterTilemap();
    RegisterItemWidgets();
    RegisterRunMap();
    RegisterRunScreens();
    RegisterUnits();
    RegisterBattle(world);
    // These statics outlive a test. Without the reset, one test's opened screens, phase or gold
    // would show up in the next.
    StandInScreen::Calls.clear();
    BattleManager::GameType = GAME_TYPE::WAIT_START;
    BattleManager::Gold.SetValue(0);
    BattleManager::Exp.SetValue(0);
    BattleManager::PlayerCurrentHp.SetValue(0);
    // Drops the link to the previous test's root before a new one is made.
    GameRoot::Instance.reset();
    MakeRoot();
    world.Step();  // the root starts: save system, settings and global progress
  }
  void TearDown() override {
    // The data root is changed before the folder is deleted, so the file layer is not left
    // pointing at a directory that is gone.
    engine::Files::SetDataRoot("");
    std::filesystem::remove_all(dataDir);
  }

  // Fills in just id, rank and side; the remaining fields keep their defaults, and a test that
  // needs more sets it on the library entry.
  static FigureConfig Unit(int id, RANK rank, bool enemy = false) {
    FigureConfig c;
    c.ID = id;
    c.Rank = rank;
    c.IsEnemy = enemy;
    return c;
  }
  // A relic's id sits in its nested SacredData, while rank and execute type belong to the record
  // itself.
  static SacredConfig Relic(int id, RANK rank, SACRED_EXECUTE_TYPE type) {
    SacredConfig c;
    c.SacredData.ID = id;
    c.Rank = rank;
    c.ExecuteType = type;
    return c;
  }

  // The item widget templates of the four drawn ranks, as the content names them.
  void ItemRankTemplates() {
    // The order has to match the RANK values 0 to 3, since the index is cast to the rank. For r =
    // 2 that gives EPIC and names such as "widgets/SelectItem_EPIC".
    static constexpr const char* kNames[] = {"NORMAL", "RARE", "EPIC", "LEGEND"};
    for (int r = 0; r < 4; ++r) {
      const RANK rank = static_cast<RANK>(r);
      const std::string name = kNames[r];
      root->SelectItemSpriteBase.insert_or_assign(rank, "widgets/SelectItem_" + name);
      root->SacredRankSprite.insert_or_assign(rank, "widgets/SacredBase_" + name);
      root->EvolutionItemRankSprite.insert_or_assign(rank, "widgets/EvolutionItem_" + name);
      root->ShopEvolutionItemRankSprite.insert_or_assign(rank, "widgets/ShopEvolutionItem_" + name);
      root->ShopSacredItemRankSprite.insert_or_assign(rank, "widgets/ShopSacredItem_" + name);
    }
  }

  void MakeRoot() {
    engine::GameObject* go = engine::NewObject("GameRoot");
    sl = go->AddComponent<SystemSL>();
    // The initialiser turns scene data loading off, so the records added below are what the tests
    // work with.
    root = go->AddComponent<GameRoot>([](GameRoot& r) {
      r.loadSceneData = false;
      r.ChapterNumber = 5;
      r.TowerLevelNumber = 3;
    });
    // Ids 1 to 5 cover one rank each, and 6 is the one record marked as an enemy, which makes
    // results easy to tell apart by id alone.
    for (auto [id, rank, enemy] : std::vector<std::tuple<int, RANK, bool>>{{1, RANK::NORMAL, false},
                                                                        {2, RANK::RARE, false},
                                                                        {3, RANK::EPIC, false},
                                                                        {4, RANK::LEGEND, false},
                                                                        {5, RANK::SPECIAL, false},
                                                                        {6, RANK::NORMAL, true}})
      root->FigureLibConfig.dic[id] = Unit(id, rank, enemy);
    // Heroes, bosses and boxes have libraries of their own, with ids far from the ordinary ones,
    // so an id also tells which library a unit came from.
    root->HeroLibConfig.dic[1001] = Unit(1001, RANK::HERO_FOREST);
    root->BossLibConfig.dic[2001] = Unit(2001, RANK::LEGEND);
    root->BoxLibConfig.dic[9001] = Unit(9001, RANK::NORMAL);
    // Three relics with three different execute types, so a test can see which stage of a battle
    // triggered which relic.
    root->SacredLibConfig.dic[1] = Relic(1, RANK::NORMAL, SACRED_EXECUTE_TYPE::BATTLE_READY_1);
    root->SacredLibConfig.dic[2] = Relic(2, RANK::RARE, SACRED_EXECUTE_TYPE::BATTLE_READY_2);
    root->SacredLibConfig.dic[3] = Relic(3, RANK::LEGEND, SACRED_EXECUTE_TYPE::SUSTAIN);
    for (int id : {1, 2}) {
      ConsumablesConfig c;
      c.ID = id;
      // Id 1 becomes NORMAL and id 2 EPIC, which leaves RARE and LEGEND without consumables.
      c.Rank = id == 1 ? RANK::NORMAL : RANK::EPIC;
      root->ConsumablesLibConfig.dic[id] = c;
    }
    EngravingConfig start, ready;
    start.SacredData.ID = 1;
    start.ExecuteType = SACRED_EXECUTE_TYPE::BATTLE_START;
    ready.SacredData.ID = 2;
    ready.ExecuteType = SACRED_EXECUTE_TYPE::BATTLE_READY_2;
    root->EngravingLibConfig.dic[1] = start;
    root->EngravingLibConfig.dic[2] = ready;
    // The starting pools leave some records out on purpose: units 4 to 6 and relic 3 exist in the
    // libraries but are not in the initial draw.
    sl->InitialFigurePool = {1, 2, 3};
    sl->InitialSacredPool = {1, 2};
  }

  // The scene as its template builds it; nothing has started yet. Unless a test asks for the
  // real card or item offers, stand-ins that record their opens take their places, as for the
  // other screens of the queue.
  void BuildScene(const char* sceneTemplate = "scenes/Chapter1") {
    engine::GameObject* scene = engine::Instantiate(sceneTemplate);
    // A failed ASSERT leaves this function but not its caller, so StartScene would still go on to
    // its step.
    ASSERT_NE(scene, nullptr);
    sceneRoot = scene;
    // The template must contain this object, as the result of Find is used at once. The screens
    // below are optional and are looked up with a check.
    manager = scene->transform()->Find("BattleManager")->gameObject()->GetComponent<BattleManager>();
    if (!realCardOffer)
      if (engine::Transform* offer = scene->transform()->Find("Screens/SelectCard")) {
        if (auto* real = offer->gameObject()->GetComponent<SelectCardContrl>()) engine::Destroy(real);
        manager->SelectCardUI = offer->gameObject()->AddComponent<StandInScreen>(
            [](StandInScreen& s) { s.Name = "SelectCard"; });
      }
    if (!realItemOffers) {
      // These three screens share the component type ItemOffer and differ by name, so one helper
      // serves them.
      manager->SelectSacredUI = StandInFor(scene, "SelectSacred");
      manager->SelectConsumablesUI = StandInFor(scene, "SelectConsumables");
      manager->SelectEngravingUI = StandInFor(scene, "SelectEngraving");
    }
    if (!realHeroSelect)
      if (engine::Transform* heroes = scene->transform()->Find("Screens/SelectHero")) {
        if (auto* real = heroes->gameObject()->GetComponent<SelectHeroContrl>()) engine::Destroy(real);
        manager->SelectHeroUI = heroes->gameObject()->AddComponent<StandInScreen>(
            [](StandInScreen& s) { s.Name = "SelectHero"; });
      }
    if (!realRoomChoosers) {
      manager->SelectUnknownRoomUI = StandInOf<SelectUnknownRoomContrl>(scene, "SelectUnknownRoom");
      manager->selectTransactionRoomUI = StandInOf<SelectTransactionRoomContrl>(scene, "SelectTransactionRoom");
    }
    if (!realShop) manager->ShopUI = StandInOf<Shop>(scene, "Shop");
    if (!realDialogue) manager->dialogueContrl = StandInOf<DialogueContrl>(scene, "Dialogue");
    // Likewise for the result panels, unless a test asks for the real ones.
    if (!realResultPanels) {
      manager->VictoryInterface = StandInOf<RewardInterface>(scene, "Victory");
      manager->LoseInterface = StandInOf<RewardInterface>(scene, "Lose");
      manager->Congratulation = StandInOf<CongratulationInterface>(scene, "Congratulation");
    }
    area = scene->transform()->Find("AreaContrl")->gameObject()->GetComponent<AreaContrl>();
    tower = scene->transform()->Find("TowerContrl")->gameObject()->GetComponent<TowerContrl>();
    tutorial = scene->transform()->Find("TutorialContrl")->gameObject()->GetComponent<TutorialContrl>();
    // Checked together at the end, because the tests use these pointers without looking again.
    ASSERT_TRUE(manager && area && tower && tutorial);
  }
  // The scene's screen replaced by a stand-in of its name; none when the scene lacks it.
  template <class Real>
  static StandInScreen* StandInOf(engine::GameObject* scene, const std::string& name) {
    engine::Transform* t = scene->transform()->Find("Screens/" + name);
    // A scene without this screen leaves the manager's reference null, so a test on such a
    // template must not expect its opening to be logged.
    if (!t) return nullptr;
    if (auto* real = t->gameObject()->GetComponent<Real>()) engine::Destroy(real);
    // The name is what the log records and what Screen() looks up, so it must equal the object's
    // name under "Screens".
    return t->gameObject()->AddComponent<StandInScreen>([&](StandInScreen& s) { s.Name = name; });
  }
  static StandInScreen* StandInFor(engine::GameObject* scene, const std::string& name) {
    return StandInOf<ItemOffer>(scene, name);
  }
  // The single step is the frame in which the manager starts. Anything it reads at its start must
  // be set before this call, or between BuildScene and a step of the test's own.
  void StartScene(const char* sceneTemplate = "scenes/Chapter1") {
    BuildScene(sceneTemplate);
    world.Step();
  }

  // The tower's levels: each level's one map and its first-entry dialogue.
  void TowerLevels(const std::vector<std::pair<std::string, std::string>>& levels) {
    // The two lists run in parallel: entry i of each belongs to level i. Both are emptied first,
    // so the template's levels do not shift the indices.
    tower->LevelLibConfigs.clear();
    tower->FirstEnterDialogues.clear();
    for (const auto& [map, dialogue] : levels) {
      tower->LevelLibConfigs.push_back({{map}});
      tower->FirstEnterDialogues.push_back(dialogue);
    }
  }
  // The tower's engraving panel with both bars, built in code (the chapter scene has none).
  void TowerBars() {
    auto bar = [] {
      return engine::NewObject("EngravingBar")->AddComponent<BattleEngravingList>(
          [](BattleEngravingList& b) { b.ItemPrefab = "widgets/BattleEngravingListItem"; });
    };
    // Each bar() call makes a separate object, so items added to the player's bar do not appear in
    // the enemy's.
    tower->EngravingItemList = engine::NewObject("TowerEngravings")->AddComponent<UI_EngravingItemList>(
        [&](UI_EngravingItemList& panel) {
          panel.PlayerBattleEngravingList = bar();
          panel.EnemyBattleEngravingList = bar();
        });
  }
  // Gives 0 for a missing panel or bar as well as for an empty one, so a zero alone does not prove
  // that the bar exists.
  std::size_t BarItems(bool friendly) const {
    UI_EngravingItemList* panel = tower->EngravingItemList.get();
    BattleEngravingList* bar = !panel ? nullptr
                               : friendly ? panel->PlayerBattleEngravingList.get()
                                          : panel->EnemyBattleEngravingList.get();
    return bar ? bar->ItemList.size() : 0;
  }

  StandInScreen* Screen(const std::string& name) const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/" + name);
    return t ? t->gameObject()->GetComponent<StandInScreen>() : nullptr;
  }
  LineupContrl* Lineup() const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Lineup");
    return t ? t->gameObject()->GetComponent<LineupContrl>() : nullptr;
  }
  engine::GameObject* BattleScreen() const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Battle");
    return t ? t->gameObject() : nullptr;
  }
  // The preparation layout of the battle screen shows its top band; hiding it lets a test see
  // the next preparation.
  engine::GameObject* UpBack() const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Battle/UpBack");
    return t ? t->gameObject() : nullptr;
  }
  bool PreparationShown() const { return UpBack() && UpBack()->activeSelf(); }
  UIBattle* Ui() const {
    engine::GameObject* go = BattleScreen();
    return go ? go->GetComponent<UIBattle>() : nullptr;
  }
  // False also when the screen or its button is missing, so a test expecting false should have a
  // battle screen in its scene.
  bool StartButtonOn() const {
    UIBattle* ui = Ui();
    return ui && ui->BattleStartBtn && ui->BattleStartBtn->interactable;
  }
  // The fight layout: the top band and the start button are gone.
  bool FightShown() const {
    // Asks for a button object that exists and is hidden. A scene without a battle screen
    // therefore does not pass for a fight.
    UIBattle* ui = Ui();
    return ui && !PreparationShown() && ui->BattleStartBtnObj && !ui->BattleStartBtnObj->activeSelf();
  }
  void HidePreparation() {
    if (engine::GameObject* band = UpBack()) band->SetActive(false);
  }
  bool MapShown() const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Map");
    return t && t->gameObject()->activeSelf();
  }
  void HideMap() {
    if (engine::Transform* t = sceneRoot->transform()->Find("Screens/Map")) t->gameObject()->SetActive(false);
  }
  bool AltarShown() const {
    engine::GameObject* altar = manager->AltarUI.gameObject();
    return altar && altar->activeSelf() && !altar->GetComponent<StandInScreen>();
  }
  // The stand-ins opened, in order, then "Altar" while the altar shows.
  std::vector<std::string> Called() const {
    std::vector<std::string> names = StandInScreen::Calls;
    if (AltarShown()) names.push_back("Altar");
    return names;
  }
  // What Called() gives, and "Map" last while the run map shows.
  std::vector<std::string> Opened() const {
    std::vector<std::string> names = Called();
    if (MapShown()) names.push_back("Map");
    return names;
  }
  // Closes the most recently opened stand-in until a close opens nothing new; the names opened.
  std::vector<std::string> RunChain(int limit = 20) {
    // If closing A opens B, the log grows from one to two and the loop goes on; if closing B adds
    // nothing, the size stays at two and the loop ends with A and B. The limit stops chains that
    // keep reopening.
    for (int i = 0; i < limit && !StandInScreen::Calls.empty(); ++i) {
      std::size_t before = StandInScreen::Calls.size();
      StandInScreen* last = Screen(StandInScreen::Calls.back());
      if (!last || MapShown()) break;
      last->UICloseEvent();
      if (StandInScreen::Calls.size() == before) break;
    }
    return Opened();
  }

  // The manager's consumable and relic lists of rank r (0 NORMAL to 3 LEGEND), and a team slot.
  std::vector<ConsumablesConfig>& Lists(int r) const {
    // Returns the manager's own list, so a test can fill or empty it in place. Whatever is not 0,
    // 1 or 2 falls through to LEGEND.
    return r == 0 ? manager->ListNormal : r == 1 ? manager->ListRare : r == 2 ? manager->ListEpic : manager->ListLegend;
  }
  std::vector<SacredConfig>& RelicLists(int r) const {
    return r == 0   ? manager->ListSacredNormal
           : r == 1 ? manager->ListSacredRare
           : r == 2 ? manager->ListSacredEpic
                    : manager->ListSacredLegend;
  }
  // A reference to the stored value, for writing a team bonus as well as reading it. The index
  // must be a slot the manager has, since a negative one turns into a huge unsigned number.
  float& Slot(int i) const { return manager->PlayerBuff[static_cast<std::size_t>(i)].arg1; }

  // Lies inside the test's own folder and carries the name of the default scene, Chapter1.
  std::string SavePath() const { return dataDir + "/storyLevelGameSave/Chapter1_Save.json"; }

  bool realCardOffer = false;
  bool realItemOffers = false;
  bool realHeroSelect = false;
  bool realShop = false;
  bool realDialogue = false;
  bool realResultPanels = false;
  bool realRoomChoosers = false;
  // Declared before world, because members are initialised in this order and world refers into it.
  engine::EngineWorld engine;
  engine::World& world = engine.world();
  std::string dataDir;
  // None of these pointers own anything. The first two are set by MakeRoot during SetUp, the
  // others stay null until BuildScene has run.
  GameRoot* root = nullptr;
  SystemSL* sl = nullptr;
  engine::GameObject* sceneRoot = nullptr;
  BattleManager* manager = nullptr;
  AreaContrl* area = nullptr;
  TowerContrl* tower = nullptr;
  TutorialContrl* tutorial = nullptr;
};
