/*
 * Tests the in-battle consumables bar by giving the player's bag stacks, calling a button's
 * pointer handlers by hand and checking the bag, the units and the screen. A stack enters through
 * Give, gets a button when the bar rebuilds, and is spent when the button is released over a unit
 * that may take it. The effects are then stored on that unit, and an attribute pass turns them
 * into added values. A friend's pass is scheduled, so tests step the world before reading a
 * friend's attributes. The game phase, the gold and the pointer are static state, and the handlers
 * depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/support/FlowFixture.h"
#include "battle/BattleRegistration.h"
#include "battle/UI_HeroSkillContrl.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "run/BattleArticlesList.h"
#include "run/BattleArticlesListItem.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"

namespace {

// Ids of the consumables the fixture's library holds; each raises maximum HP by 100 unless said.
enum : int { kForFriend = 1, kForEnemy = 2, kForAll = 3, kOnTile = 4, kByClick = 5, kShelf = 6, kStrength = 7 };
// With skill 68 the first argument picks the attribute and the second is the amount: 0 with 100
// adds 100 maximum HP, while kStrength's 1 with 10 adds 10 attack.
constexpr float kPotionHp = 100.f;

// The Chapter1 scene in preparation with two friendly units and the level's enemies, seen by the
// battle's camera; the bar's buttons are dragged by calling their pointer handlers with the pointer
// placed so that the ray (pointer + DargOffset) meets the unit aimed at.
class ArticlesBar : public FlowFixture {
 protected:
  // The order matters: the consumables library and the camera are ready before the room opens, and
  // the two cards are placed first so that the preparation starts with two friendly units. A
  // failed ASSERT here keeps the test body from running, so the tests use friendA, friendB, enemy
  // and Bar() without checking them again.
  void SetUp() override {
    FlowFixture::SetUp();
    root->EvolutionItemRankSprite.insert_or_assign(RANK::NORMAL, "widgets/EvolutionItem_NORMAL");
    auto& lib = root->ConsumablesLibConfig.dic;
    lib[kForFriend] = Potion(kForFriend, TEAM::FRIEND);
    lib[kForEnemy] = Potion(kForEnemy, TEAM::ENEMY);
    lib[kForAll] = Potion(kForAll, TEAM::ALL);
    // From here to kShelf each entry departs from Potion's defaults in one field, so a different
    // outcome can be put down to that field alone.
    lib[kOnTile] = Potion(kOnTile, TEAM::FRIEND);
    lib[kOnTile].TargetType = ACTIVE_TARGET_TYPE::TILE;
    lib[kByClick] = Potion(kByClick, TEAM::FRIEND);
    lib[kByClick].ActiveType = ACTIVE_TYPE::CLICK;
    lib[kShelf] = Potion(kShelf, TEAM::FRIEND);
    lib[kShelf].CanUse = false;
    lib[kStrength] = Potion(kStrength, TEAM::FRIEND, {Skill(68, 1.f, 10.f)});
    camera = CreateBattleCamera();
    // The input state is global to the process; it is reset here and in TearDown so that a pointer
    // placed by one test does not carry into the next.
    engine::Input::Reset();

    Card(1, UNIT_TYPE::FIGURE, kFriendA);
    Card(2, UNIT_TYPE::FIGURE, kFriendB);
    EnterRoom(ROOM_TYPE::BATTLE_NORMAL);
    ASSERT_EQ(BattleManager::GameType, GAME_TYPE::WAIT_START);
    Steps(15);  // the preparation's friendly pass
    const std::vector<Figure*> friends = Side(TEAM::FRIEND), enemies = Side(TEAM::ENEMY);
    ASSERT_EQ(friends.size(), 2u);
    ASSERT_FALSE(enemies.empty());
    friendA = friends[0];
    friendB = friends[1];
    enemy = enemies[0];
    ASSERT_TRUE(Bar() && Bar()->Arrow && Ui()->BattleItemInfo && manager->TipText);
    ASSERT_EQ(Bar()->Arrow.get(), Ui()->UI_HeroSkillContrl->Arrow.get()) << "one arrow serves both bars";
  }
  void TearDown() override {
    engine::Input::Reset();
    FlowFixture::TearDown();
  }
  // Defaults to a consumable that is usable in battle, dragged, aimed at a unit and worth 100
  // maximum HP. Name and Introduction carry the id, which lets the info panel's texts be traced to
  // one entry.
  static ConsumablesConfig Potion(int id, TEAM team, std::vector<SkillData> effects = {Skill(68, 0.f, kPotionHp)}) {
    ConsumablesConfig c;
    c.ID = id;
    c.Name = "药水" + std::to_string(id);
    c.Introduction = "说明" + std::to_string(id);
    c.Icon = "emoji/🧪";
    c.CanUse = true;
    c.ActiveType = ACTIVE_TYPE::DRAG;
    c.TargetTeam = team;
    c.TargetType = ACTIVE_TARGET_TYPE::UNIT;
    c.EffectDataList = std::move(effects);
    return c;
  }

  // Looks the bar up by its scene path at each call and gives null when the path or the component
  // is absent.
  BattleArticlesList* Bar() const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Battle/ArticlesBar");
    return t ? t->gameObject()->GetComponent<BattleArticlesList>() : nullptr;
  }
  // The bar's live button of the consumable (a rebuilt bar's old buttons linger until the frame ends).
  BattleArticlesListItem* Button(int id) const {
    // Gives null once the stack has no live button. A pointer obtained earlier goes stale when the
    // bar rebuilds, so fetch the button again after a use.
    for (const engine::Ref<engine::Transform>& t : Bar()->ItemList)
      if (t && !t->gameObject()->destroyRequested())
        if (auto* b = t->gameObject()->GetComponent<BattleArticlesListItem>(); b && b->Config.ID == id) return b;
    return nullptr;
  }
  // Keeps the bar's own order, so comparisons with it also check that buttons follow the order in
  // which the stacks were given.
  std::vector<int> Shown() const {
    std::vector<int> ids;
    for (const engine::Ref<engine::Transform>& t : Bar()->ItemList)
      if (t && !t->gameObject()->destroyRequested())
        if (auto* b = t->gameObject()->GetComponent<BattleArticlesListItem>()) ids.push_back(b->Config.ID);
    return ids;
  }
  // What the badge says, empty while it is hidden.
  std::string Badge(int id) const {
    // An empty result means either a hidden badge or no button at all; a test that must tell them
    // apart also checks Button or ItemNum.
    BattleArticlesListItem* b = Button(id);
    if (!b || !b->itemNumRoot || !b->itemNumRoot->activeSelf()) return "";
    return b->itemNumText->text;
  }
  // A stack travels as a Vector2 with the id in x and the count in y; Held returns the same pairs,
  // so {1, 2} is two of kForFriend.
  void Give(int id, int count) { Lineup()->GlobalConsumablesList->AddItem({static_cast<float>(id), static_cast<float>(count)}); }
  std::vector<engine::Vector2> Held() const { return Lineup()->GlobalConsumablesList->Items(); }
  bool ArrowShown() const { return Bar()->Arrow->gameObject()->activeSelf(); }
  bool InfoShown() const { return Ui()->BattleItemInfo->gameObject()->activeSelf(); }

  // The pointer where the ray through it and the drag offset meets the unit's body; none: the
  // top-left corner, where the ray meets nobody.
  void PointAt(const Figure* unit) {
    engine::Vector2 at{4.f, 700.f};
    if (unit) {
      // Aims 0.6 above the unit's foot, at its body. The offset is subtracted because the drag
      // adds it back: for a body seen at (600, 300) and an offset of, say, (0, 50), the pointer
      // goes to (600, 250) and the ray passes through (600, 300).
      const engine::Vector3 s = camera->WorldToScreenPoint(unit->Position() + engine::Vector3{0.f, 0.6f, 0.f});
      at = engine::Vector2{s.x, s.y} - engine::Vector2{root->DargOffset.x, root->DargOffset.y};
    }
    engine::Input::SetPointer(at);
  }
  // Pressed, dragged over each of the units in turn (none: nobody) and released.
  void Drag(BattleArticlesListItem* button, const std::vector<const Figure*>& over) {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerDown(e);
    world.Step();
    button->OnBeginDrag(e);
    for (const Figure* unit : over) {
      PointAt(unit);
      button->OnDrag(e);
      world.Step();
    }
    // The pointer still rests on the last unit of the list, so that unit decides who is dosed. The
    // release comes before the end of the drag, and the tests that call the handlers directly keep
    // the same order.
    button->OnPointerUp(e);
    button->OnEndDrag(e);
  }
  static bool Marked(const std::vector<Figure*>& units) {
    for (const Figure* f : units)
      if (f->IsSelect()) return true;
    return false;
  }

  engine::Camera* camera = nullptr;
  Figure* friendA = nullptr;
  Figure* friendB = nullptr;
  Figure* enemy = nullptr;
};

}  // namespace

// Follows one stack of two: the first use leaves 1, a repeat on the same unit is refused and still
// leaves 1, and a use on the other unit takes it to 0 and removes the button.
TEST_F(ArticlesBar, TheBarShowsEachUsableStackWithItsCountAndTheBadgeFollowsEachUse) {
  Give(kForFriend, 2);
  Give(kShelf, 1);
  Give(kForAll, 1);
  EXPECT_EQ(Shown(), (std::vector<int>{kForFriend, kForAll})) << "a consumable not usable in battle has no button";
  EXPECT_EQ(Badge(kForFriend), "x2");
  EXPECT_EQ(Badge(kForAll), "") << "a single one shows no badge";
  EXPECT_EQ(Button(kForFriend)->Image->sprite, "emoji/🧪");
  EXPECT_EQ(Button(kForFriend)->gameObject()->name(), "Article_1");

  Drag(Button(kForFriend), {friendA});
  EXPECT_EQ(friendA->ArticleID, std::vector<int>{kForFriend});
  EXPECT_EQ(Badge(kForFriend), "");
  EXPECT_EQ(Button(kForFriend)->ItemNum(), 1);
  // The manager's list has to match the bag after each use, including the kShelf stack, which is
  // held although it has no button.
  EXPECT_EQ(manager->PlayerConsumablesList, (std::vector<engine::Vector2>{{kForFriend, 1}, {kShelf, 1}, {kForAll, 1}}));

  // The same kind again on the same unit: the tip, and nothing is spent.
  Drag(Button(kForFriend), {friendA});
  EXPECT_EQ(manager->TipText->text, "同一种药水只能对同一个单位生效一次哦");
  EXPECT_EQ(friendA->ArticleID, std::vector<int>{kForFriend});
  EXPECT_EQ(Button(kForFriend)->ItemNum(), 1);

  Drag(Button(kForFriend), {friendB});
  EXPECT_EQ(friendB->ArticleID, std::vector<int>{kForFriend});
  EXPECT_EQ(Button(kForFriend), nullptr) << "the last one used, its button goes";
  EXPECT_EQ(Held(), (std::vector<engine::Vector2>{{kShelf, 1}, {kForAll, 1}}));
  EXPECT_EQ(manager->PlayerConsumablesList, Held());
  // Friends' attributes are recomputed by a scheduled pass, hence the steps. Exactly 100 on
  // friendA also shows that the refused second potion added nothing.
  Steps(15);
  EXPECT_EQ(friendA->PlayerAttribute.attributeAddValue.MHP, kPotionHp);
  EXPECT_EQ(friendB->PlayerAttribute.attributeAddValue.MHP, kPotionHp);
}

TEST_F(ArticlesBar, WhoTakesTheConsumableDependsOnItsTargetTeamAndWhatTheRayMetLast) {
  enum Who { NOBODY, FRIEND_A, ENEMY_UNIT };
  struct Case {
    const char* name;
    int id;
    std::vector<Who> over;  // the ray's targets in turn; NOBODY: it meets nothing
    Who dosed;
  };
  // The last entry of each list decides: a friend potion dragged over a friend and then an enemy
  // doses nobody, because the enemy replaces the friend as the ray's target and is on the wrong
  // side.
  const std::vector<Case> cases = {
      {"friend potion on a friend", kForFriend, {FRIEND_A}, FRIEND_A},
      {"friend potion on an enemy", kForFriend, {ENEMY_UNIT}, NOBODY},
      {"friend potion over nothing", kForFriend, {NOBODY}, NOBODY},
      {"friend potion: friend, then off it", kForFriend, {FRIEND_A, NOBODY}, NOBODY},
      {"friend potion: friend, then an enemy", kForFriend, {FRIEND_A, ENEMY_UNIT}, NOBODY},
      {"enemy poison on an enemy", kForEnemy, {ENEMY_UNIT}, ENEMY_UNIT},
      {"enemy poison on a friend", kForEnemy, {FRIEND_A}, NOBODY},
      {"either side: an enemy", kForAll, {ENEMY_UNIT}, ENEMY_UNIT},
      {"either side: a friend", kForAll, {FRIEND_A}, FRIEND_A},
      {"either side: friend, then an enemy", kForAll, {FRIEND_A, ENEMY_UNIT}, ENEMY_UNIT},
      {"aimed at a tile", kOnTile, {FRIEND_A}, NOBODY},
      {"used by a click", kByClick, {FRIEND_A}, NOBODY},
  };
  // NOBODY maps to null, which equals no real unit, so the comparisons below expect every unit to
  // be undosed in such a case.
  auto unit = [&](Who w) -> Figure* { return w == FRIEND_A ? friendA : w == ENEMY_UNIT ? enemy : nullptr; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Figure* f : {friendA, enemy}) {
      // A unit refuses a kind it has already taken, and several cases reuse the same id, so both
      // records are emptied before each case.
      f->ArticleID.clear();
      f->ArticlePassiveSkill.clear();
    }
    // Recomputes the enemy without the effects just cleared. Otherwise the baseline read below
    // would still contain an earlier case's 100 HP, and a new dose would not show as a rise of
    // 100.
    manager->UpdateEnemyAddition();
    Steps(15);
    const float enemyHp = enemy->PlayerAttribute.attributeCurrent.MHP;
    Give(c.id, 1);
    BattleArticlesListItem* button = Button(c.id);
    ASSERT_NE(button, nullptr);

    engine::PointerEventData e;
    button->OnPointerDown(e);
    button->OnBeginDrag(e);
    EXPECT_EQ(ArrowShown(), c.id != kByClick) << "only a dragged consumable aims with the arrow";
    for (Who w : c.over) {
      PointAt(unit(w));
      // No frame is stepped between the moves, so the selection and highlight checked below come
      // from the handlers themselves.
      button->OnDrag(e);
    }
    const bool aimsAtUnits = c.id != kOnTile && c.id != kByClick;
    Figure* marked = aimsAtUnits ? unit(c.dosed) : nullptr;
    EXPECT_EQ(button->SelectFigure.get(), marked);
    if (marked) {
      EXPECT_TRUE(marked->IsSelect()) << "the target is highlighted";
    }
    button->OnPointerUp(e);
    button->OnEndDrag(e);

    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(InfoShown()) << "a drag is no tap";
    EXPECT_FALSE(Marked(Side(TEAM::FRIEND)) || Marked(Side(TEAM::ENEMY))) << "no unit stays highlighted";
    for (Figure* f : {friendA, enemy}) {
      const bool dosed = f == unit(c.dosed);
      EXPECT_EQ(f->ArticleID, dosed ? std::vector<int>{c.id} : std::vector<int>{}) << f->FigureConfig.ID;
    }
    EXPECT_EQ(Held().empty(), c.dosed != NOBODY);
    // An enemy's pass runs at once; a friend's is scheduled.
    EXPECT_EQ(enemy->PlayerAttribute.attributeCurrent.MHP, enemyHp + (c.dosed == ENEMY_UNIT ? kPotionHp : 0.f));
    // Lets buttons replaced by a rebuild be destroyed before the next case.
    Steps(1);
    // A refused consumable is still in the bag. Left there, it would make the next case start with
    // two kinds or a count of 2, and a successful use would no longer empty the bag.
    if (!Held().empty()) Lineup()->GlobalConsumablesList->Spend(c.id);
  }
}

TEST_F(ArticlesBar, AGoldScaledEffectIsStoredAsItsSkillForTheGoldHeldAndOneWithoutAStepIsLeftOut) {
  // For skill 183 the first argument is the gold step and the second the gain per step. Two of the
  // four entries have an unusable step, so two are stored, in their original order, with skill 66
  // unchanged.
  root->ConsumablesLibConfig.dic[kForFriend].EffectDataList = {Skill(183, 20.f, 3.f), Skill(183, 0.f, 3.f),
                                                                 Skill(183, -5.f, 3.f), Skill(66, 10.f)};
  // Set before the use, because the stored amount is worked out from the gold held.
  BattleManager::Gold.SetValue(40);
  Give(kForFriend, 1);
  Drag(Button(kForFriend), {friendA});
  // 3 for every 20 gold of 40 is 6; a step of 0 or below cannot scale.
  ASSERT_EQ(friendA->ArticlePassiveSkill.size(), 2u);
  EXPECT_EQ(friendA->ArticlePassiveSkill[0].ID, 161);
  EXPECT_EQ(friendA->ArticlePassiveSkill[0].arg1, 6.f);
  EXPECT_EQ(friendA->ArticlePassiveSkill[0].arg2, 0.f);
  EXPECT_EQ(friendA->ArticlePassiveSkill[1].ID, 66);
  EXPECT_EQ(friendA->ArticlePassiveSkill[1].arg1, 10.f);
  // Leaving out effects does not cancel the use: the potion is still spent.
  EXPECT_TRUE(Held().empty());
}

TEST_F(ArticlesBar, AShortTapShowsTheConsumablesInfoAndAPressHeldHalfASecondShowsNothing) {
  Give(kForFriend, 1);
  engine::PointerEventData e;
  BattleArticlesListItem* button = Button(kForFriend);
  button->OnPointerDown(e);
  // At 60 steps a second, 31 steps last about 0.52 s, just past the half-second limit; the 20
  // steps of the second press last about 0.33 s and count as a tap.
  Steps(31);
  button->OnPointerUp(e);
  // The flag is still set after a long press is released, so the next press has to start its own
  // timing, or the short tap below would count as held too.
  EXPECT_TRUE(button->m_IsPress);
  EXPECT_FALSE(InfoShown());
  EXPECT_FALSE(Ui()->InfoCloseTouch->activeSelf());

  button->OnPointerDown(e);
  Steps(20);
  button->OnPointerUp(e);
  ASSERT_TRUE(InfoShown());
  EXPECT_EQ(Ui()->BattleItemInfo->Name->text, "药水1");
  EXPECT_EQ(Ui()->BattleItemInfo->Explain->text, "说明1");
  EXPECT_EQ(Ui()->BattleItemInfo->Image->sprite, "emoji/🧪");
  EXPECT_TRUE(Ui()->InfoCloseTouch->activeSelf());
  // Closed here so that the last check can only be failed by the tap made outside the preparation.
  Ui()->CloseInfo();
  EXPECT_FALSE(InfoShown());

  // Outside the preparation the bar takes no taps.
  BattleManager::GameType = GAME_TYPE::BATTLE;
  button->OnPointerDown(e);
  button->OnPointerUp(e);
  // The phase is static and outlives this test's objects, so it is put back before the check.
  BattleManager::GameType = GAME_TYPE::WAIT_START;
  EXPECT_FALSE(InfoShown());
}

// The arrow is shared with the hero skill bar and is not the button's own, so removing a button in
// mid-drag must also hide it; the old button gets no release or end-of-drag call here.
TEST_F(ArticlesBar, AButtonRebuiltAwayMidDragTakesTheArrowWithIt) {
  Give(kForFriend, 1);
  engine::PointerEventData e;
  BattleArticlesListItem* button = Button(kForFriend);
  button->OnPointerDown(e);
  button->OnBeginDrag(e);
  ASSERT_TRUE(ArrowShown());
  // Rebuilds the bar with the bag unchanged, so the old button is replaced even though its stack
  // still exists.
  Bar()->UpdateItem();
  // The replaced button lives until the frame ends, so the arrow is checked after one step.
  Steps(1);
  EXPECT_FALSE(ArrowShown());
}

// The stack spent elsewhere while the button was dragged (the last one): the bar's rebuild hides the
// old button at once, and the release gives the unit nothing and reports no use.
TEST_F(ArticlesBar, AConsumableGoneFromTheBagMidDragGivesNothing) {
  Give(kForFriend, 1);
  BattleArticlesListItem* button = Button(kForFriend);
  ASSERT_NE(button, nullptr);
  // Cleared first, so that finding it set later could only come from this drag.
  friendA->ShowGainEffect = false;
  engine::PointerEventData e;
  button->OnPointerDown(e);
  button->OnBeginDrag(e);
  PointAt(friendA);
  button->OnDrag(e);
  ASSERT_EQ(button->SelectFigure.get(), friendA);
  ASSERT_TRUE(Lineup()->GlobalConsumablesList->Spend(kForFriend));
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "the old button leaves this frame's drawing";
  // Capturing starts after the spend, so the log checks cover only the release. No frame has been
  // stepped since the rebuild, so the old button still exists to receive it.
  engine::Log::Capture log;
  button->OnPointerUp(e);
  button->OnEndDrag(e);
  EXPECT_TRUE(friendA->ArticleID.empty());
  EXPECT_TRUE(friendA->ArticlePassiveSkill.empty());
  EXPECT_FALSE(friendA->ShowGainEffect);
  EXPECT_FALSE(friendA->IsSelect());
  EXPECT_TRUE(log.Contains("不在背包中"));
  EXPECT_FALSE(log.Contains("使用道具成功"));
  // Gives a wrongly scheduled pass time to run before the HP is read.
  Steps(15);
  EXPECT_EQ(friendA->PlayerAttribute.attributeAddValue.MHP, 0.f);
}

// Slot 8 is worth 30 here and friendA takes two consumables, so it gains 60 on top of the potion's
// 100: 160 in all. kStrength gives no HP of its own but counts as a use; it must be a different
// kind, since a repeat would be refused.
TEST_F(ArticlesBar, TeamSlot8GivesMaximumHpPerConsumableUsedAndEveryPassKeepsIt) {
  manager->PlayerBuff[8].arg1 = 30.f;
  Give(kForFriend, 1);
  Give(kStrength, 1);
  Drag(Button(kForFriend), {friendA});
  Drag(Button(kStrength), {friendA});
  Steps(15);
  EXPECT_EQ(friendA->PlayerAttribute.attributeAddValue.MHP, kPotionHp + 60.f);
  EXPECT_EQ(friendB->PlayerAttribute.attributeAddValue.MHP, 0.f);
  // Runs the friendly pass again with nothing new used: the total must stay 160, which shows that
  // the pass rebuilds the bonus and does not add to the previous result.
  manager->StartUpdataFriendAddition();
  Steps(15);
  EXPECT_EQ(friendA->PlayerAttribute.attributeAddValue.MHP, kPotionHp + 60.f) << "neither lost nor added twice";
  EXPECT_EQ(friendA->PlayerAttribute.attributeAddValue.ATK, 10.f);
}
TEST_F(ArticlesBar, TheRayReachesAUnitOnEveryTileOfTheField) {
  Give(kForFriend, 1);
  BattleArticlesListItem* button = Button(kForFriend);
  ASSERT_NE(button, nullptr);
  engine::PointerEventData e;
  button->OnBeginDrag(e);
  // A unit's body (its collider) moved over each tile, aimed at through its foot, middle and head.
  for (const auto& [pos, tile] : manager->Map()->Tiles) {
    // Only the transform is moved, and no frame is stepped before the drag, so the ray must meet
    // the body at its current position.
    friendA->transform()->SetPosition(tile->WorldPos);
    for (float height : {0.2f, 0.6f, 1.f}) {
      // Cleared before each aim, so that a hit from the previous height or tile cannot satisfy the
      // check.
      button->SelectFigure = nullptr;
      const engine::Vector3 s = camera->WorldToScreenPoint(tile->WorldPos + engine::Vector3{0.f, height, 0.f});
      engine::Input::SetPointer(engine::Vector2{s.x, s.y} - engine::Vector2{root->DargOffset.x, root->DargOffset.y});
      button->OnDrag(e);
      EXPECT_EQ(button->SelectFigure.get(), friendA)
          << "tile at " << tile->WorldPos.x << ", " << tile->WorldPos.z << ", height " << height;
    }
  }
  button->OnEndDrag(e);
}
