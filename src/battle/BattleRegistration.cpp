/*
 * Prepares what a battle scene needs before it can be loaded: the item effect table, the layers
 * and their name lookup, the component names and the scene builders. A scene name leads to a small
 * builder, which passes a template path to BuildBattleScene; that creates the objects and adds a
 * camera and, if there is none, an event system. The templates refer to components and layers by
 * name, so RegisterBattle has to run before any battle scene is loaded.
 */
#include "battle/BattleRegistration.h"

#include <utility>

#include "battle/AreaContrl.h"
#include "battle/AreaEndPanels.h"
#include "battle/BattleManager.h"
#include "battle/BattlefieldFloor.h"
#include "battle/BattleEngravingList.h"
#include "battle/BattleFigureInfo.h"
#include "battle/BattleTacticsList.h"
#include "battle/BezierArrows.h"
#include "battle/FigureCardBattle.h"
#include "battle/FigureCardList.h"
#include "battle/FigureMoveImage.h"
#include "battle/GlobalUI.h"
#include "battle/IndicatorBox.h"
#include "battle/RevealAnimations.h"
#include "battle/RewardInterface.h"
#include "battle/StandInLineup.h"
#include "battle/StandInScreen.h"
#include "battle/TestBattleTeams.h"
#include "battle/TileMarkerLook.h"
#include "battle/UIBattle.h"
#include "battle/UI_HeroSkillContrl.h"
#include "battle/UI_HeroSkillbotton.h"
#include "battle/UI_ButtonContrl.h"
#include "battle/StageText.h"
#include "battle/UI_HpGrid.h"
#include "battle/UI_SystemMenu.h"
#include "core/EffectGivers.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/WorldRaycast.h"

engine::Camera* CreateBattleCamera() {
  // Steep enough that the card hand along the bottom leaves the front row of tiles in view.
  engine::GameObject* eye = engine::NewObject("Main Camera");
  eye->transform()->SetPosition({-3.f, 10.7f, -9.f});
  // A pitch of 54 degrees from a height of 10.7 meets a ground at height 0 about 7.8 further
  // forward (10.7 / tan 54), near z = -1.2, some 13.2 along the view. Changing the position or the
  // angle moves that point and also the distances kAimRayLength has to cover.
  eye->transform()->SetEulerAngles({54.f, 0.f, 0.f});
  return eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
}

void BuildBattleScene(const char* sceneTemplate) {
  // An existing root is kept, and with it the game mode and chapter that the battle reads.
  if (!GameRoot::Instance) CreateGameRootObject();
  // A missing template ends the build here, before the camera and the event system are made; the
  // game root from the line above stays.
  if (!engine::Instantiate(sceneTemplate)) {
    GameLog(std::string("战斗场景模板缺失 ") + sceneTemplate);
    return;
  }
  CreateBattleCamera();
  // The pointer goes to the screens first, then to the units under it.
  if (!engine::EventSystem::current())
    engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>([](engine::EventSystem& es) {
      // The mask clears one bit and keeps all others: for a layer at index 2 it would drop 1 << 2
      // = 4. Units stay reachable through their own layer. An event system that already exists is
      // not touched and keeps the raycast it has.
      es.worldRaycast = engine::CameraRaycaster(engine::LayerMask(engine::LayerMask::Everything & ~(1 << engine::Layers::IgnoreRaycast)));
    });
}

// An ItemGift holds two lists of ids, and which list an id stands in matters. Each entry here
// fills exactly one of them, except consumable 68, which leaves both empty. Ids belong to their
// kind: relic 14 gives 154, while engraving 14 gives 163.
void RegisterItemGifts() {
  using EffectGivers::ItemGift;
  EffectGivers::Relic(9, ItemGift{{}, {57}});
  EffectGivers::Relic(14, ItemGift{{154}, {}});
  // The pairs are written out because no single offset fits: 19 to 25 lie 41 below their slot, 26
  // to 31 lie 70 below, and 32, 37 and 38 follow neither. Only the first entry names std::pair;
  // the list takes its element type from it, so that entry must stay spelled out when pairs are
  // added or reordered.
  for (const auto& [relic, slot] : {std::pair{19, 60}, {20, 61}, {21, 62}, {22, 63}, {23, 64}, {24, 65}, {25, 66}, {26, 96},
                                    {27, 97}, {28, 98}, {29, 99}, {30, 100}, {31, 101}, {32, 103}, {37, 169}, {38, 181}})
    EffectGivers::Relic(relic, ItemGift{{}, {slot}});
  EffectGivers::Relic(34, ItemGift{{104}, {}});
  EffectGivers::Engraving(0, ItemGift{{162}, {}});
  EffectGivers::Engraving(2, ItemGift{{166}, {}});
  EffectGivers::Engraving(3, ItemGift{{}, {37}});
  EffectGivers::Engraving(4, ItemGift{{154}, {}});
  // These three share one id in the second list, so a change to it applies to all of them.
  for (int summon : {5, 11, 17}) EffectGivers::Engraving(summon, ItemGift{{}, {164}});
  EffectGivers::Engraving(8, ItemGift{{167}, {}});
  EffectGivers::Engraving(9, ItemGift{{}, {165}});
  EffectGivers::Engraving(14, ItemGift{{163}, {}});
  EffectGivers::Engraving(15, ItemGift{{}, {108}});
  // 68 raises an attribute; 183 becomes 161 when used.
  EffectGivers::Consumable(68, ItemGift{});
  EffectGivers::Consumable(160, ItemGift{{160}, {}});
  EffectGivers::Consumable(161, ItemGift{{161}, {}});
  EffectGivers::Consumable(183, ItemGift{{161}, {}});
}

// The item table and the layers come first, then the name lookup, the components and the scenes;
// nothing is built here.
void RegisterBattle(engine::World& world) {
  RegisterItemGifts();
  // The units' layer and the ground's, which the consumables bar aims its ray at.
  engine::Layers::Register("Figure");
  engine::Layers::Register("Ground");
  // Turns a layer name into its index. An unknown name is logged and becomes Default, because a
  // negative index must not reach code that shifts by it, as the raycast mask does with 1 <<
  // layer.
  engine::SetLayerResolver([](std::string_view name) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    GameLog("未知的层 " + std::string(name) + "，用 Default");
    return engine::Layers::Default;
  });
  // The strings are the names used by the templates. Renaming a class must leave its string alone
  // unless the templates change with it, and that includes unusual spellings.
  engine::ComponentRegistry::Register<BattleManager>("BattleManager");
  engine::ComponentRegistry::Register<AreaContrl>("AreaContrl");
  engine::ComponentRegistry::Register<IndicatorBox>("IndicatorBox");
  engine::ComponentRegistry::Register<BattlefieldFloor>("BattlefieldFloor");
  engine::ComponentRegistry::Register<TileMarkerLook>("TileMarkerLook");
  engine::ComponentRegistry::Register<StandInScreen>("StandInScreen");
  engine::ComponentRegistry::Register<UIBattle>("UIBattle");
  engine::ComponentRegistry::Register<UI_HeroSkillContrl>("UI_HeroSkillContrl");
  engine::ComponentRegistry::Register<UI_HeroSkillPlane>("UI_HeroSkillPlane");
  engine::ComponentRegistry::Register<UI_HeroSkillbotton>("UI_HeroSkillbotton");
  engine::ComponentRegistry::Register<UI_HeroPassiveSkillbotton>("UI_HeroPassiveSkillbotton");
  engine::ComponentRegistry::Register<BattleItemInfo>("BattleItemInfo");
  engine::ComponentRegistry::Register<RewardInterface>("RewardInterface");
  engine::ComponentRegistry::Register<RewardItem>("RewardItem");
  engine::ComponentRegistry::Register<UI_HpGrid>("UI_HpGrid");
  engine::ComponentRegistry::Register<UI_PlayerHpItem>("UI_PlayerHpItem");
  engine::ComponentRegistry::Register<GlobalUI>("GlobalUI");
  engine::ComponentRegistry::Register<BlackTransition>("BlackTransition");
  engine::ComponentRegistry::Register<CongratulationInterface>("CongratulationInterface");
  engine::ComponentRegistry::Register<UnLockInterface>("UnLockInterface");
  engine::ComponentRegistry::Register<GetCardAnimation>("GetCardAnimation");
  engine::ComponentRegistry::Register<GetItemAnimation>("GetItemAnimation");
  engine::ComponentRegistry::Register<UI_ButtonContrl>("UI_ButtonContrl");
  engine::ComponentRegistry::Register<UI_Button_Shop>("UI_Button_Shop");
  engine::ComponentRegistry::Register<UI_Button_Tap>("UI_Button_Tap");
  engine::ComponentRegistry::Register<UI_SystemMenu>("UI_SystemMenu");
  engine::ComponentRegistry::Register<StageText>("StageText");
  engine::ComponentRegistry::Register<SystemMenuKey>("SystemMenuKey");
  engine::ComponentRegistry::Register<FigureCardList>("FigureCardList");
  engine::ComponentRegistry::Register<FigureCardBattle>("FigureCardBattle");
  engine::ComponentRegistry::Register<FigureMoveImage>("FigureMoveImage");
  engine::ComponentRegistry::Register<BezierArrows>("BezierArrows");
  engine::ComponentRegistry::Register<BattleFigureInfo>("BattleFigureInfo");
  engine::ComponentRegistry::Register<BattleTacticsList>("BattleTacticsList");
  engine::ComponentRegistry::Register<BattleTacticListItem>("BattleTacticListItem");
  engine::ComponentRegistry::Register<BattleEngravingList>("BattleEngravingList");
  engine::ComponentRegistry::Register<BattleEngravingListItem>("BattleEngravingListItem");
  engine::ComponentRegistry::Register<UI_EngravingItemList>("UI_EngravingItemList");
  engine::ComponentRegistry::Register<TestBattleTeams>("TestBattleTeams");
  engine::ComponentRegistry::Register<StandInLineup>("StandInLineup");
  // The scene name and the template path differ by the scenes/ prefix: Battle_Test is loaded from
  // scenes/Battle_Test.
  world.scenes().Register("Battle_Test", [] { BuildBattleScene("scenes/Battle_Test"); });
  // The carriers of the state, shield and over-time buffs against each other.
  world.scenes().Register("Battle_Buffs", [] { BuildBattleScene("scenes/Battle_Buffs"); });
  world.scenes().Register("Battle_Links", [] { BuildBattleScene("scenes/Battle_Links"); });
  for (const char* name : {"Chapter1", "Chapter2", "Chapter3", "Chapter4", "Chapter5", "Battle_Tower", "Battle_Tutorial"}) {
    // The path is captured by value because the builder runs after this loop turn has ended, when
    // a reference to the local string would dangle. Chapter1 becomes scenes/Chapter1, and c_str()
    // stays valid for the whole call, as the builder owns the string.
    const std::string templ = std::string("scenes/") + name;
    world.scenes().Register(name, [templ] { BuildBattleScene(templ.c_str()); });
  }
}
