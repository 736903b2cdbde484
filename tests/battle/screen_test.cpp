#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "battle/FigureCardBattle.h"
#include "battle/FigureCardList.h"
#include "battle/FigureMoveImage.h"
#include "battle/UIBattle.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/WorldProjection.h"
#include "engine/ui/EventSystem.h"
#include "core/GlobalCard.h"
#include "support/BattleFixture.h"
#include "units/Figure.h"
#include "units/Hpbar.h"
#include "units/HpbarSideMark.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kBigUnit = 8;

// The test scene in preparation, seen by the battle scene's camera, with the stand-in lineup's
// cards 1, 2 and 6 in the hand.
class ScreenTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::Input::Reset();
    for (RANK rank : {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND})
      root->FigureRankSprite[rank] = "widgets/CardBase_NORMAL";
    for (auto& [id, config] : root->FigureLibConfig.dic) config.skeletonDataAsset = "guardian";
    FigureConfig big = Unit(kBigUnit, RANK::EPIC);
    big.Shape = SHAPE::BIG;
    big.skeletonDataAsset = "guardian";
    root->FigureLibConfig.dic[kBigUnit] = big;
    root->IsTestMode = true;  // straight into a preparation, no run queue

    engine::GameObject* eye = engine::NewObject("Main Camera");
    eye->transform()->SetPosition({-3.f, 10.7f, -9.f});
    eye->transform()->SetEulerAngles({50.f, 0.f, 0.f});
    eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });

    StartScene("scenes/Battle_Test");
    screen = BattleScreen()->GetComponent<UIBattle>();
    ASSERT_NE(screen, nullptr);
    hand = screen->FigureCardList.get();
    ASSERT_NE(hand, nullptr);
    manager->UpdataBattlefield();  // the hand from the lineup
    ASSERT_EQ(hand->CardList.size(), 3u);
  }
  void TearDown() override {
    engine::Input::Reset();
    BattleFixture::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static engine::Component* BarOf(const Figure& unit) { return dynamic_cast<engine::Component*>(unit.Hpbar.get()); }
  // The top centre of the unit's sprite as the skeleton draws it, and the centre of its bar, on
  // the renderer's screen; none when either is missing or off screen.
  static std::optional<std::pair<Vector2, Vector2>> SpriteTopAndBar(const Figure& unit) {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Component* bar = BarOf(unit);
    auto* body = unit.skeletonAnimation ? unit.skeletonAnimation->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!cam || !bar || !body || !body->skeletonData()) return std::nullopt;
    const engine::ScreenPlacement feet = engine::PlaceOnScreen(*cam, body->transform()->position());
    if (!feet.visible) return std::nullopt;
    const engine::SkeletonPose pose = body->pose();
    const float height = body->skeletonData()->size.y * feet.pixelsPerUnit *
                         std::abs(body->transform()->lossyScale().y) * pose.scale.y;
    return std::pair{Vector2{feet.point.x, feet.point.y - height}, cam->WorldToRendererPoint(bar->transform()->position())};
  }
  bool OnScreen(const tilemap::TileEntity* t) const {
    Vector2 p = ScreenOf(t->WorldPos);
    return p.x > 20 && p.x < 1260 && p.y > 260 && p.y < 700;
  }
  // A visible tile of the list whose neighbours pass `extra`.
  tilemap::TileEntity* VisibleTile(const std::vector<tilemap::TileEntity*>& tiles,
                                   const std::function<bool(tilemap::TileEntity*)>& extra = nullptr) const {
    for (tilemap::TileEntity* t : tiles)
      if (OnScreen(t) && (!extra || extra(t))) return t;
    return nullptr;
  }
  // A friendly tile whose whole big-unit footprint is friendly ground.
  tilemap::TileEntity* BigTile() const {
    return VisibleTile(manager->FriendTileList, [&](tilemap::TileEntity* t) {
      for (tilemap::TileEntity* f : manager->Map()->FigureTiles(t->WorldPos, SHAPE::BIG))
        if (!f || f->Team != TEAM::FRIEND) return false;
      return true;
    });
  }
  FigureCardBattle* Card(int id) const {
    for (const auto& c : hand->CardList)
      if (c && c->FigureConfig.ID == id) return c.get();
    return nullptr;
  }
  // The handlers of one drag, the pointer over `to` from the first move on.
  void Drag(FigureCardBattle* card, Vector2 to) {
    engine::PointerEventData e;
    card->OnBeginDrag(e);
    engine::Input::SetPointer(to);
    card->OnDrag(e);
    card->OnEndDrag(e);
  }
  Figure* UnitOn(const tilemap::TileEntity* t) const {
    for (const auto& ref : manager->FriendList)
      if (auto* f = dynamic_cast<Figure*>(ref.get()); f && manager->Map()->Tile(f->Position()) == t) return f;
    return nullptr;
  }
  GlobalCard* NewCard(int id) { return manager->LineupCards->AddItem(*root->GetFigureConfig(id)); }
  bool Shown(const char* path) const {
    engine::Transform* t = BattleScreen()->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }

  UIBattle* screen = nullptr;
  FigureCardList* hand = nullptr;
};

}  // namespace

TEST_F(ScreenTest, PreparationAndFightLayouts) {
  // The test run holds relics 1 x2 and 3 from the scene, the enemy relic 2 from its room.
  EXPECT_EQ(screen->TacticsList->ItemCount(), 2);
  EXPECT_EQ(screen->EnemyTacticsList->ItemCount(), 1);
  screen->ReadyBattle();
  for (const char* shown : {"UpBack", "CardHand", "StartButton", "ExitTestBtn", "RelicBar", "EnemyRelicBar"})
    EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"BossHpBarRoot", "CountdownText", "InfoCloseTouch", "FigureInfo", "ItemInfo"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  // An enemy without relics has no bar.
  manager->EnemySacredList.clear();
  manager->SacredListUpdata(TEAM::ENEMY);
  screen->ReadyBattle();
  EXPECT_FALSE(Shown("EnemyRelicBar"));

  screen->StartBattle();
  for (const char* hidden : {"UpBack", "CardHand", "StartButton", "CountdownText", "InfoCloseTouch", "RelicBar",
                             "EnemyRelicBar"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_TRUE(Shown("BossHpBarRoot"));

  // In the tower the preparation shows the tower's engraving bars with the sides' lists, the fight
  // hides them.
  root->GameMode = GAME_MODE::TOWER;
  TowerBars();
  tower->EngravingPlayerList = {1, 2};
  tower->EngravingEnemyList = {2};
  screen->ReadyBattle();
  EXPECT_TRUE(tower->EngravingItemList->gameObject()->activeSelf());
  EXPECT_EQ(BarItems(true), 2u);
  EXPECT_EQ(BarItems(false), 1u);
  screen->StartBattle();
  EXPECT_FALSE(tower->EngravingItemList->gameObject()->activeSelf());
  root->GameMode = GAME_MODE::CHAPTER;

  // A timed battle shows its seconds in both layouts; outside test mode the editor button hides.
  root->IsTestMode = false;
  manager->BattleType = BATTLE_TYPE::COUNTDOWN;
  screen->ReadyBattle();
  EXPECT_TRUE(Shown("CountdownText"));
  EXPECT_FALSE(Shown("ExitTestBtn"));
  screen->StartBattle();
  EXPECT_TRUE(Shown("CountdownText"));
}

TEST_F(ScreenTest, StartButtonWaitsForAFriendlyUnitAndTheBonusPass) {
  Frames(13);  // the start's bonus pass
  engine::Button* button = screen->BattleStartBtn.get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(Shown("StartButton/GlowUp"));
  EXPECT_FALSE(Shown("StartButton/GlowDown"));

  tilemap::TileEntity* tile = VisibleTile(manager->FriendTileList);
  ASSERT_NE(tile, nullptr);
  Drag(Card(1), ScreenOf(tile->WorldPos));
  ASSERT_NE(UnitOn(tile), nullptr);
  EXPECT_FALSE(button->interactable);  // the pass runs 0.2 s later
  Frames(13);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(Shown("StartButton/GlowUp"));
  EXPECT_TRUE(Shown("StartButton/GlowDown"));
}

TEST_F(ScreenTest, CountdownLabelChangesOnlyWithTheWholeSecondsAndItsEndLosesTheBattle) {
  engine::Text* label = screen->CountdownText.get();
  ASSERT_NE(label, nullptr);
  manager->BattleType = BATTLE_TYPE::COUNTDOWN;
  screen->SetCountdown(20.f);
  EXPECT_EQ(label->text, "20");
  BattleManager::GameType = GAME_TYPE::BATTLE;
  Frames(1);
  EXPECT_EQ(label->text, "19");
  label->text = "unchanged";
  Frames(1);
  EXPECT_EQ(label->text, "unchanged");  // still 19 whole seconds
  screen->SetCountdown(1.01f);
  Frames(1);
  EXPECT_EQ(label->text, "0");
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::BATTLE);
  Frames(60);
  EXPECT_EQ(label->text, "0");
  EXPECT_LE(screen->GetCountdown(), 0.f);
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::LOSE);
  const float left = screen->GetCountdown();
  Frames(5);
  EXPECT_EQ(screen->GetCountdown(), left);  // it stops with the fight
}

TEST_F(ScreenTest, CardDropsByTheTileUnderThePointer) {
  struct Case {
    const char* label;
    int card;
    // Puts what the case needs on the field; the tile to drop on.
    std::function<tilemap::TileEntity*()> setup;
    bool placed;
  };
  GlobalCard* occupantCard = nullptr;
  const std::vector<Case> cases = {
      {"free friendly tile", 1, [&] { return VisibleTile(manager->FriendTileList); }, true},
      {"enemy tile", 1, [&] { return VisibleTile(manager->EnemyTileList); }, false},
      {"off the field", 1, [&]() -> tilemap::TileEntity* { return nullptr; }, false},
      {"unit without a card", 1,
       [&] {
         tilemap::TileEntity* t = VisibleTile(manager->FriendTileList);
         manager->CreateFigure(TEAM::FRIEND, t->WorldPos, *root->GetFigureConfig(3));
         return t;
       },
       false},
      {"big unit, footprint free", kBigUnit, [&] { return BigTile(); }, true},
      {"big unit, footprint partly taken", kBigUnit,
       [&] {
         tilemap::TileEntity* t = BigTile();
         tilemap::TileEntity* side = manager->Map()->FigureTiles(t->WorldPos, SHAPE::BIG)[1];
         occupantCard = NewCard(3);
         manager->CreateFigure(TEAM::FRIEND, side->WorldPos, *root->GetFigureConfig(3), occupantCard);
         return t;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& ref : std::vector<BattleManager::FigureRef>(manager->FriendList))
      if (auto* f = dynamic_cast<Figure*>(ref.get())) f->ClearSelf();
    manager->FriendList.clear();
    Frames(1);
    GlobalCard* lineupCard = NewCard(c.card);
    hand->CreateCard(*root->GetFigureConfig(c.card), lineupCard);
    FigureCardBattle* card = hand->CardList.back().get();
    tilemap::TileEntity* tile = c.setup();
    const std::size_t units = manager->FriendList.size(), cards = hand->CardList.size();
    Drag(card, tile ? ScreenOf(tile->WorldPos) : Vector2{640.f, 715.f});

    if (c.placed) {
      ASSERT_EQ(manager->FriendList.size(), units + 1);
      auto* unit = dynamic_cast<Figure*>(manager->FriendList.back().get());
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(manager->Map()->Tile(unit->Position()), tile);
      EXPECT_EQ(unit->m_GlobalCard.get(), lineupCard);
      EXPECT_EQ(lineupCard->UnitType, UNIT_TYPE::FIGURE);
      EXPECT_TRUE(unit->IsMoveTarget);
      EXPECT_EQ(hand->CardList.size(), cards - 1);
      EXPECT_FALSE(card->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(manager->FriendList.size(), units);
      EXPECT_EQ(hand->CardList.size(), cards);
      EXPECT_EQ(hand->CardList.back().get(), card);
      EXPECT_EQ(lineupCard->UnitType, UNIT_TYPE::CARD);
    }
    EXPECT_FALSE(manager->MoveImage->activeSelf());
    EXPECT_EQ(manager->AreaShowType(), AREA_SHOW_TYPE::HIDE);
  }
}

// In the tutorial only the drops that steps 3, 18 and 27 wait for run a step: one at step 4 (a
// second card before the start) leaves it.
TEST_F(ScreenTest, ATutorialCardDropRunsOnlyTheStepsThatWaitForIt) {
  root->GameMode = GAME_MODE::TUTORIAL;
  for (const auto& [step, after] : std::vector<std::pair<int, int>>{{4, 4}, {3, 4}, {18, 19}, {27, 28}, {5, 5}}) {
    SCOPED_TRACE(step);
    for (const auto& ref : std::vector<BattleManager::FigureRef>(manager->FriendList))
      if (auto* f = dynamic_cast<Figure*>(ref.get())) f->ClearSelf();
    manager->FriendList.clear();
    Frames(1);
    GlobalCard* lineupCard = NewCard(1);
    hand->CreateCard(*root->GetFigureConfig(1), lineupCard);
    tutorial->Step = step;
    Drag(hand->CardList.back().get(), ScreenOf(VisibleTile(manager->FriendTileList)->WorldPos));
    ASSERT_EQ(manager->FriendList.size(), 1u) << "placed";
    EXPECT_EQ(tutorial->Step, after);
  }
  root->GameMode = GAME_MODE::CHAPTER;
}

TEST_F(ScreenTest, CardDroppedOnAUnitWithACardSwapsAndTheUnitTakesItsConsumablesBack) {
  tilemap::TileEntity* tile = VisibleTile(manager->FriendTileList);
  ASSERT_NE(tile, nullptr);
  GlobalCard* occupantCard = NewCard(3);
  occupantCard->ArticleID = {9};  // from an earlier battle: replaced
  Figure* occupant = manager->CreateFigure(TEAM::FRIEND, tile->WorldPos, *root->GetFigureConfig(3), occupantCard);
  ASSERT_NE(occupant, nullptr);
  occupant->ArticleID = {2};
  SkillData potion;
  potion.ID = 41;
  occupant->ArticlePassiveSkill = {potion};
  FigureCardBattle* card = Card(1);
  GlobalCard* cardBehind = card->m_GlobalCard.get();

  Drag(card, ScreenOf(tile->WorldPos));
  Frames(1);  // the occupant is gone at the end of the frame

  EXPECT_EQ(UnitOn(tile) ? UnitOn(tile)->m_GlobalCard.get() : nullptr, cardBehind);
  EXPECT_EQ(manager->FriendList.size(), 1u);
  FigureCardBattle* back = Card(3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_GlobalCard.get(), occupantCard);
  EXPECT_EQ(occupantCard->UnitType, UNIT_TYPE::CARD);
  EXPECT_EQ(occupantCard->ArticleID, std::vector<int>{2});
  ASSERT_EQ(occupantCard->ArticlePassiveSkill.size(), 1u);
  EXPECT_EQ(occupantCard->ArticlePassiveSkill[0].ID, 41);
  EXPECT_EQ(Card(1), nullptr);
  EXPECT_EQ(hand->CardList.size(), 3u);  // 2 and 6 stayed, 3 came back
}

TEST_F(ScreenTest, DragThroughTheEventSystemTintsTheDragImageAndPlacesTheUnit) {
  engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
  Frames(1);  // layout
  FigureCardBattle* card = Card(2);
  const Vector2 from = engine::EnsureRect(card->gameObject())->ScreenRect().center();
  tilemap::TileEntity* free = VisibleTile(manager->FriendTileList);
  tilemap::TileEntity* enemy = VisibleTile(manager->EnemyTileList);
  ASSERT_TRUE(free && enemy);
  FigureMoveImage* image = manager->MoveImage->GetComponent<FigureMoveImage>();
  ASSERT_NE(image, nullptr);
  // A warcry on the dragged unit shows its reach, here the tile under the pointer.
  PassiveSkillConfig warcry;
  warcry.type = SKILL_TYPE::WARCRY;
  warcry.WarcryRange = 0;
  root->PassiveSkillLibConfig.Dic.insert_or_assign(90, warcry);
  card->FigureConfig.PassiveSkill = {SkillData{90}};
  auto marked = [](const tilemap::TileEntity* t) { return t->warcryInfoObj && t->warcryInfoObj->activeSelf(); };

  auto frame = [&](Vector2 p, bool held) {
    engine::Input::BeginFrame();
    engine::Input::SetPointer(p);
    engine::Input::SetButton(0, held);
    world.Step();
  };
  frame(from, true);
  frame(from + Vector2{0.f, 40.f}, true);  // the drag begins
  ASSERT_TRUE(manager->MoveImage->activeSelf());
  ASSERT_NE(image->meshRenderer.get(), nullptr);
  frame(ScreenOf(enemy->WorldPos), true);
  EXPECT_EQ(image->meshRenderer->black(), root->CanNotPutColor);
  EXPECT_FALSE(card->CanPut());
  EXPECT_FALSE(marked(enemy));
  frame(ScreenOf(free->WorldPos), true);
  EXPECT_EQ(image->meshRenderer->black(), root->CanPutColor);
  EXPECT_TRUE(card->CanPut());
  EXPECT_TRUE(marked(free));
  // The image stands on the ground under the pointer.
  EXPECT_EQ(manager->Map()->Tile(manager->MoveImage->transform()->position()), free);
  frame(ScreenOf(free->WorldPos), false);

  ASSERT_NE(UnitOn(free), nullptr);
  EXPECT_EQ(UnitOn(free)->FigureConfig.ID, 2);
  EXPECT_EQ(Card(2), nullptr);
  EXPECT_FALSE(manager->MoveImage->activeSelf());
  EXPECT_FALSE(marked(free)) << "the drop clears the display";
}

TEST_F(ScreenTest, UnitInfoOpensAfterATenthOfASecondAndTheTouchAreaClosesIt) {
  tilemap::TileEntity* tile = VisibleTile(manager->FriendTileList);
  Figure* unit = manager->CreateFigure(TEAM::FRIEND, tile->WorldPos, *root->GetFigureConfig(1));
  ASSERT_NE(unit, nullptr);
  static_cast<FigureBase*>(unit)->CurrentTiles = {tile};  // no mover marks it here
  screen->ShowFigureInfo(*unit);
  Frames(5);
  EXPECT_FALSE(Shown("InfoCloseTouch"));
  Frames(2);
  EXPECT_TRUE(Shown("InfoCloseTouch"));
  EXPECT_TRUE(tile->AttackRangeInfoObj->activeSelf());
  ASSERT_TRUE(Shown("FigureInfo"));
  EXPECT_EQ(screen->BattleFigureInfo->CurrentItem(), unit);
  // A bonus pass redraws the open panel.
  unit->FigureConfig.Name = "改名";
  manager->StartUpdataFriendAddition();
  Frames(30);
  EXPECT_EQ(BattleScreen()->transform()->Find("FigureInfo/Name")->gameObject()->GetComponent<engine::Text>()->text, "改名");
  screen->InfoCloseTouch->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(Shown("InfoCloseTouch"));
  EXPECT_FALSE(Shown("FigureInfo"));
  EXPECT_FALSE(tile->AttackRangeInfoObj->activeSelf());
  // A closed panel stays closed through the next bonus pass.
  manager->StartUpdataFriendAddition();
  Frames(30);
  EXPECT_FALSE(Shown("FigureInfo") || Shown("InfoCloseTouch"));

  // The tutorial keeps the panel closed before its step 19.
  root->GameMode = GAME_MODE::TUTORIAL;
  tutorial->Step = 18;
  screen->ShowFigureInfo(*unit);
  Frames(7);
  EXPECT_FALSE(Shown("InfoCloseTouch"));
}

// Units are drawn upright from their feet on screen; each bar must sit over its unit as drawn, even
// on the field's outer tiles where the perspective is strongest.
TEST_F(ScreenTest, HpBarsSitOverTheirUnitsAcrossTheField) {
  root->HpbarPrefabNormal = "widgets/Hpbar_Normal";
  tilemap::TileEntity* left = nullptr;
  tilemap::TileEntity* right = nullptr;
  tilemap::TileEntity* middle = nullptr;
  for (const auto& [pos, t] : manager->Map()->Tiles) {
    if (!left || t->WorldPos.x < left->WorldPos.x) left = t;
    if (!right || t->WorldPos.x > right->WorldPos.x) right = t;
    if (!middle || std::abs(t->WorldPos.x - -3.f) + std::abs(t->WorldPos.z) <
                       std::abs(middle->WorldPos.x - -3.f) + std::abs(middle->WorldPos.z))
      middle = t;
  }
  ASSERT_TRUE(left && right && middle);
  const FigureConfig config = *root->GetFigureConfig(1);
  struct Placed {
    const char* where;
    Figure* unit;
  };
  const Placed units[] = {{"leftmost", manager->CreateFigure(TEAM::FRIEND, left->WorldPos, config)},
                          {"middle", manager->CreateFigure(TEAM::FRIEND, middle->WorldPos, config)},
                          {"rightmost", manager->CreateFigure(TEAM::ENEMY, right->WorldPos, config)}};
  Frames(2);
  engine::Camera* lens = engine::Camera::main();
  ASSERT_NE(lens, nullptr);
  for (const Placed& p : units) {
    SCOPED_TRACE(p.where);
    ASSERT_NE(p.unit, nullptr);
    const auto placed = SpriteTopAndBar(*p.unit);
    ASSERT_TRUE(placed);
    const auto [top, centre] = *placed;
    EXPECT_NEAR(centre.x, top.x, 3.f);
    EXPECT_NEAR(centre.y, top.y, 20.f) << "at the sprite's top";
  }

  // The lens alone changing, with no transform moved, places the bars again. Under perspective
  // the placement does not depend on the field of view; going orthographic it loses its sideways
  // correction.
  std::vector<Vector3> was;
  for (const Placed& p : units) was.push_back(BarOf(*p.unit)->transform()->position());
  lens->fieldOfView *= 0.7f;
  lens->orthographicSize = 8.f;  // unused until the lens turns orthographic
  Frames(1);
  for (std::size_t i = 0; i < std::size(units); ++i) {
    SCOPED_TRACE(std::string(units[i].where) + " after the field of view changed");
    const auto placed = SpriteTopAndBar(*units[i].unit);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->second.x, placed->first.x, 3.f);
  }
  lens->orthographic = true;
  Frames(1);
  for (std::size_t i = 0; i < std::size(units); ++i) {
    SCOPED_TRACE(std::string(units[i].where) + " seen orthographically");
    const auto placed = SpriteTopAndBar(*units[i].unit);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->second.x, placed->first.x, 3.f);
    if (std::string_view(units[i].where) != "middle") {
      EXPECT_GT(Vector3::Distance(BarOf(*units[i].unit)->transform()->position(), was[i]), 0.05f);
    }
  }

  // Another camera taking over, in perspective and from further along: the bars go where it draws
  // the units from the next frame on.
  engine::GameObject* eye = engine::NewObject("OtherEye");
  eye->transform()->SetPosition(lens->transform()->position() + Vector3{1.5f, 0.f, 0.f});
  eye->transform()->SetRotation(lens->transform()->rotation());
  auto* other = eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
  lens->SetEnabled(false);
  Frames(1);
  ASSERT_EQ(engine::Camera::main(), other);
  for (const Placed& p : units) {
    SCOPED_TRACE(std::string(p.where) + " seen by the other camera");
    const auto placed = SpriteTopAndBar(*p.unit);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->second.x, placed->first.x, 3.f);
    EXPECT_NEAR(placed->second.y, placed->first.y, 20.f);
  }

  // Nothing moved, a bar stays; moved by anyone else, it is put back where it was; its unit moved,
  // it follows.
  engine::Transform* bar = BarOf(*units[0].unit)->transform();
  const Vector3 kept = bar->position();
  Frames(1);
  EXPECT_EQ(bar->position(), kept);
  bar->SetPosition(kept + Vector3{2.f, 1.f, 0.f});
  Frames(1);
  EXPECT_EQ(bar->position(), kept);
  engine::Transform* walker = units[1].unit->transform();
  walker->SetPosition(walker->position() + Vector3{1.f, 0.f, 0.5f});
  Frames(1);
  {
    SCOPED_TRACE("a unit moved");
    const auto placed = SpriteTopAndBar(*units[1].unit);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->second.x, placed->first.x, 3.f);
    EXPECT_NEAR(placed->second.y, placed->first.y, 20.f);
  }
  // Hung under another parent, above its old one, the bar is placed from it: higher over the unit;
  // that parent moved down to the old one's place, the bar is back over the unit.
  engine::Transform* oldParent = bar->parent();
  ASSERT_NE(oldParent, nullptr);
  engine::GameObject* holder = engine::NewObject("BarHolder");
  holder->transform()->SetPosition(oldParent->position() + Vector3{0.f, 3.f, 0.f});
  holder->transform()->SetRotation(oldParent->rotation());
  holder->transform()->SetLocalScale(oldParent->lossyScale());
  bar->SetParent(holder->transform());
  Frames(1);
  {
    SCOPED_TRACE("a bar under a higher parent");
    const auto placed = SpriteTopAndBar(*units[0].unit);
    ASSERT_TRUE(placed);
    EXPECT_LT(placed->second.y, placed->first.y - 40.f);
  }
  holder->transform()->SetPosition(oldParent->position());
  Frames(1);
  {
    SCOPED_TRACE("its parent moved down");
    const auto placed = SpriteTopAndBar(*units[0].unit);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->second.x, placed->first.x, 3.f);
    EXPECT_NEAR(placed->second.y, placed->first.y, 20.f);
  }
}

// A buff's mark at the end of its unit's bar stays there on screen, on the outer tiles too: hung
// at a fixed offset over the unit it drifted outward with the perspective, by a neighbour's bar.
TEST_F(ScreenTest, BarSideMarksStayBesideTheirUnitsBarsAcrossTheField) {
  root->HpbarPrefabNormal = "widgets/Hpbar_Normal";
  tilemap::TileEntity* left = nullptr;
  tilemap::TileEntity* right = nullptr;
  for (const auto& [pos, t] : manager->Map()->Tiles) {
    if (!left || t->WorldPos.x < left->WorldPos.x) left = t;
    if (!right || t->WorldPos.x > right->WorldPos.x) right = t;
  }
  ASSERT_TRUE(left && right);
  const FigureConfig config = *root->GetFigureConfig(1);
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  for (float side : {1.f, -1.f}) {
    for (tilemap::TileEntity* tile : {left, right}) {
      SCOPED_TRACE(std::to_string(side) + " at x " + std::to_string(tile->WorldPos.x));
      Figure* unit = manager->CreateFigure(tile == left ? TEAM::FRIEND : TEAM::ENEMY, tile->WorldPos, config);
      ASSERT_NE(unit, nullptr);
      engine::GameObject* mark = engine::NewObject("Mark", unit->transform());
      mark->transform()->SetLocalPosition({0.75f, 1.8f, 0.f});
      mark->AddComponent<HpbarSideMark>([side](HpbarSideMark& m) { m.Side = side; });
      Frames(2);
      auto* bar = dynamic_cast<engine::Component*>(unit->Hpbar.get());
      ASSERT_NE(bar, nullptr);
      const Vector2 barEnd = cam->WorldToRendererPoint(bar->transform()->TransformPoint({side * 40.f, 0.f, 0.f}));
      const Vector2 at = cam->WorldToRendererPoint(mark->transform()->position());
      EXPECT_GT(side * (at.x - barEnd.x), 0.f) << "beyond the bar's end";
      EXPECT_LT(side * (at.x - barEnd.x), 25.f) << "and next to it";
      EXPECT_NEAR(at.y, barEnd.y, 1.f);
      engine::Destroy(unit->gameObject());
      Frames(1);
    }
  }
  // Several marks on one bar, some sharing a side and a gap, under objects made alike and not: each
  // goes to its own end, and all follow the unit across the field.
  {
    Figure* unit = manager->CreateFigure(TEAM::FRIEND, left->WorldPos, config);
    ASSERT_NE(unit, nullptr);
    struct Want {
      float side, gap;
      engine::GameObject* mark = nullptr;
    };
    Want wants[] = {{1.f, 14.f}, {1.f, 14.f}, {1.f, 14.f}, {1.f, 14.f}, {-1.f, 14.f},
                    {-1.f, 14.f}, {1.f, 30.f}, {1.f, 30.f}, {-1.f, 0.f}, {1.f, 14.f}};
    engine::Transform* under[4] = {unit->transform()};
    for (int i = 1; i < 4; ++i) {
      under[i] = engine::NewObject("Holder", unit->transform())->transform();
      under[i]->SetLocalPosition({0.f, 0.05f, 0.f});
    }
    // The last holder stands where its twins do but turned and scaled: its marks are its own.
    under[3]->SetLocalEulerAngles({0.f, 90.f, 0.f});
    under[3]->SetLocalScale({2.f, 1.f, 1.f});
    for (std::size_t i = 0; i < std::size(wants); ++i) {
      Want& w = wants[i];
      w.mark = engine::NewObject("Mark", under[(i + 1) % 4]);
      w.mark->AddComponent<HpbarSideMark>([w](HpbarSideMark& m) {
        m.Side = w.side;
        m.Gap = w.gap;
      });
    }
    auto* bar = dynamic_cast<engine::Component*>(unit->Hpbar.get());
    ASSERT_NE(bar, nullptr);
    const float half = bar->GetComponent<engine::RectTransform>()->sizeDelta().x * 0.5f;
    for (tilemap::TileEntity* tile : {left, right}) {
      unit->transform()->SetPosition(tile->WorldPos);
      Frames(2);
      for (const Want& w : wants) {
        SCOPED_TRACE(std::to_string(w.side) + " gap " + std::to_string(w.gap) + " at x " +
                     std::to_string(tile->WorldPos.x));
        const Vector3 end = bar->transform()->TransformPoint({w.side * (half + w.gap), 0.f, 0.f});
        EXPECT_NEAR(Vector3::Distance(w.mark->transform()->position(), end), 0.f, 1e-4f);
      }
    }
    engine::Destroy(unit->gameObject());
    Frames(1);
  }

  // Content's numbers that are no numbers: the right end, no gap.
  Figure* unit = manager->CreateFigure(TEAM::FRIEND, left->WorldPos, config);
  ASSERT_NE(unit, nullptr);
  engine::GameObject* mark = engine::NewObject("Mark", unit->transform());
  mark->AddComponent<HpbarSideMark>([](HpbarSideMark& m) { m.Side = m.Gap = std::nanf(""); });
  Frames(2);
  auto* bar = dynamic_cast<engine::Component*>(unit->Hpbar.get());
  ASSERT_NE(bar, nullptr);
  Vector3 end = bar->transform()->TransformPoint({40.f, 0.f, 0.f});
  EXPECT_NEAR(Vector3::Distance(mark->transform()->position(), end), 0.f, 1e-4f);

  // Hidden while its unit crosses the field, then shown with nothing moving: it goes to the end
  // of the bar where the bar is now.
  mark->SetActive(false);
  unit->transform()->SetPosition(right->WorldPos);
  Frames(2);
  mark->SetActive(true);
  Frames(1);
  end = bar->transform()->TransformPoint({40.f, 0.f, 0.f});
  EXPECT_NEAR(Vector3::Distance(mark->transform()->position(), end), 0.f, 1e-4f);

  // The unit set up again gets a wider bar while the old one still stands where it was: the mark
  // goes to the end of the new one.
  engine::GameObject* wider = engine::Instantiate(root->HpbarPrefabNormal, unit->CavasObj.get());
  ASSERT_NE(wider, nullptr);
  auto* widerRect = wider->GetComponent<engine::RectTransform>();
  ASSERT_NE(widerRect, nullptr);
  widerRect->SetSizeDelta({widerRect->sizeDelta().x * 2.f, widerRect->sizeDelta().y});
  unit->Hpbar = engine::InterfaceRef<IHpbar>(wider->GetComponent<IHpbar>());
  ASSERT_TRUE(unit->Hpbar);
  unit->Hpbar->Init(*unit);
  Frames(2);
  ASSERT_NE(bar->gameObject(), nullptr);
  const Vector3 widerEnd = wider->transform()->TransformPoint({widerRect->sizeDelta().x * 0.5f, 0.f, 0.f});
  EXPECT_NEAR(Vector3::Distance(mark->transform()->position(), widerEnd), 0.f, 1e-4f);
  EXPECT_GT(Vector3::Distance(mark->transform()->position(), end), 1e-2f);

  // With the bar gone the mark stays where it was.
  const Vector3 kept = mark->transform()->position();
  engine::Destroy(wider);
  Frames(2);
  EXPECT_EQ(mark->transform()->position(), kept);
}
