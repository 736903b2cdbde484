/*
 * Tests the buffs that act on other units: shooters that send out links, twines, controls and
 * degeneration, throwers of potions, and tapping. A buff is given to its carrier, game time runs
 * past the volley and the flight, and then the receivers are examined for buffs, health, side and
 * place in the battle's lists. Table rows hold a function that receives the fixture, so each row
 * is a small test of its own under a shared name. Rulings on sources, merging, death and free
 * tiles follow as single tests. The last table breaks one content record at a time and looks for
 * the matching message of the record check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "buffs/CarrierShots.h"
#include "buffs/HealingPotions.h"
#include "buffs/LinkBuffs.h"
#include "buffs/StrikeSupport.h"
#include "core/CarrierRecordChecks.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "support/CombatFixture.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"

namespace {

// These buffs sit on the unit that shoots, throws or taps. Several of the numbers serve both as
// the effect id handed to Gift and as the buff id used for the lookup, so the two have to stay
// equal in the records.
constexpr int kDizzyShoot = 155, kTwineShoot = 156, kPuppetShoot = 157, kDegenerateShoot = 158, kLinkShoot = 177,
              kTapping = 184, kAdvancedPotion = 185, kHealingPotion = 186, kAlchemyPotion = 187;
// These are the buffs looked for on the units that were hit. Some tests also give them directly,
// without a shooter.
constexpr int kDizzyLink = 178, kTwine = 121, kControl = 124, kDegenerate = 52, kLink = 54, kInvincible = 161;

// The game's own records of the shooters, links, potions and tapping, on the combat field.
class CarrierTest : public CombatFixture {
 protected:
  CarrierTest() : CombatFixture(false) {}

 public:
  using UnitFixture::battle;
  using UnitFixture::Frames;

  // This and the helpers below are public because the rows of the tables are plain functions
  // outside the class and reach the fixture through a reference.
  Figure* Unit(TEAM team, engine::Vector3Int at, float mhp = 200.f, float atk = 20.f, float matk = 0.f) {
    FigureConfig c = Melee();
    c.attributeBase.MHP = mhp;
    c.attributeBase.ATK = atk;
    c.attributeBase.MATK = matk;
    return Place(c, team, at);
  }
  Figure* Foe(engine::Vector3Int at, float mhp = 200.f) { return Unit(TEAM::ENEMY, at, mhp); }
  // The ASSERT leaves just this helper and not the calling test, so a refused gift is reported
  // while the row runs on. Where null is the expected answer, the tests call AddBuff themselves.
  void Give(Figure* f, const SkillData& gift) { ASSERT_NE(f->m_BuffManager->AddBuff(gift), nullptr) << gift.ID; }
  static bool Has(const Figure* f, int buff) { return f->m_BuffManager->GetOldBuff(buff) != nullptr; }
  static float Hp(const Figure* f) { return f->CurrentHealth(); }
  static void Wound(Figure* f, float hp) { f->CurrentHealth(hp); }
  // The argument is a point on the game clock and not a span. Tests that need a span add it to the
  // current time.
  void Until(float seconds) { RunUntil(seconds); }
  // True for exactly one entry. A unit listed twice gives false, just like one that is missing, so
  // the tests about double entries count for themselves.
  static bool Listed(const std::vector<Figure*>& list, const Figure* f) {
    return std::count(list.begin(), list.end(), f) == 1;
  }
  // Units made mid-fight stand on the tile under the point they were made at.
  void LetTheBattleMakeUnits() {
    // The point asked for is noted before the unit is moved to the tile under it, so made shows
    // what the buff requested and not where the unit ended up. The point must lie over a tile, as
    // the result of the lookup is used unchecked.
    battle.create = [this](const FigureConfig& c, TEAM t, engine::Vector3 p) {
      made.push_back(p);
      return Place(c, t, map->Tile(p)->Position());
    };
  }
  std::vector<engine::Vector3> made;
};

// ---- one table per family: place, give, run, look ----

struct Row {
  const char* name;
  std::function<void(CarrierTest&)> run;
};
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name; }

// The names are passed on unchanged, so they may hold just letters, digits and underscores and
// must differ within their table.
std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class ShooterTable : public CarrierTest, public ::testing::WithParamInterface<Row> {};
TEST_P(ShooterTable, Volley) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Shooters, ShooterTable,
    ::testing::Values(
        Row{"dizzy_link_of_three_on_two_foes_links_and_stuns_each_once",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              t.Wound(o, 100.f);
              Figure* a = t.Foe({4, 0, 1});
              Figure* b = t.Foe({4, 0, 3});
              // Three links are asked for and there are two foes, so the number is cut to two and
              // no foe gets a second link.
              t.Give(o, Gift(kDizzyShoot, 1.f, 3.f, 2.f, 10.f));
              // A moment after the volley at 1 second the bullets are still in flight and can be
              // counted. By 1.6 they have arrived and the links have made their first tick.
              t.Until(1.02f);
              EXPECT_EQ(engine::FindObjectsOfType<BulletDizzinessLink>().size(), 2u);
              t.Until(1.6f);
              for (Figure* f : {a, b}) {
                EXPECT_TRUE(CarrierTest::Has(f, kDizzyLink));
                EXPECT_EQ(f->m_BuffList[Slot::Stunned].arg1, 1.f);
                EXPECT_EQ(CarrierTest::Hp(f), 198.f);  // 10 % of the shooter's ATK 20, at once
              }
              // Each of the two links took 2 health and gave it to the shooter, who was wounded to
              // 100 beforehand so that the gain of 4 can show.
              EXPECT_EQ(CarrierTest::Hp(o), 104.f);
            }},
        Row{"a_link_ends_the_frame_after_its_shooter_dies_and_ticks_no_more",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* foe = t.Foe({4, 0, 2});
              t.Give(o, Gift(kDizzyShoot, 1.f, 1.f, 5.f, 10.f));
              t.Until(1.6f);
              ASSERT_TRUE(CarrierTest::Has(foe, kDizzyLink));
              // Taken after the first tick, so the comparison at 4 seconds covers just what
              // happens after the shooter's death.
              const float hp = CarrierTest::Hp(foe);
              o->Damage(combat::MakeHit(combat::HitFamily::OverTime, 1000.f, DAMAGE_TYPE::NORMAL, nullptr, *o));
              t.Frames(1);
              EXPECT_FALSE(CarrierTest::Has(foe, kDizzyLink));
              // The further 2.4 seconds leave room for more ticks, so unchanged health shows that
              // the link really stopped and did not merely lose its entry.
              t.Until(4.f);
              EXPECT_EQ(CarrierTest::Hp(foe), hp);
            }},
        Row{"a_drain_link_heals_its_shooter_the_full_power_through_a_shield",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 5.f);
              t.Wound(o, 100.f);
              Figure* foe = t.Foe({4, 0, 2});
              // The shield has to be there before the link's first tick, which it is meant to
              // take.
              t.Give(foe, Gift(combat_ids::kShield, 10.f, 100.f));
              t.Give(o, Gift(kLinkShoot, 1.f, 1.f, 3.f, 5.f));
              t.Until(1.6f);
              ASSERT_TRUE(CarrierTest::Has(foe, kLink));
              EXPECT_EQ(foe->m_BuffList[Slot::Stunned].arg1, 0.f);  // this link does not stun
              EXPECT_EQ(CarrierTest::Hp(foe), 200.f);
              EXPECT_EQ(foe->CurrentShield(), 90.f);  // (a4 5 + MATK 5) taken by the shield
              // The shooter gains the full 10, from 100 to 110, although the foe lost no health.
              // The heal follows the power of the tick and not the health taken.
              EXPECT_EQ(CarrierTest::Hp(o), 110.f);
            }},
        Row{"twine_of_two_entangles_two_of_three_foes",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              std::vector<Figure*> foes{t.Foe({4, 0, 0}), t.Foe({4, 0, 2}), t.Foe({4, 0, 4})};
              // The number 2.9 is cut to 2. Rounding up would entangle all three foes. Which two
              // are hit is left open, so the check counts them.
              t.Give(o, Gift(kTwineShoot, 1.f, 2.9f, 5.f, 3.f));
              t.Until(1.6f);
              EXPECT_EQ(std::count_if(foes.begin(), foes.end(), [](Figure* f) { return CarrierTest::Has(f, kTwine); }), 2);
            }},
        Row{"a_friendly_control_moves_a_foe_to_the_players_list_and_back",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* foe = t.Foe({4, 0, 2});
              FigureConfig hero = CombatFixture::Melee();
              hero.IsHero = true;
              Figure* enemyHero = t.Place(hero, TEAM::ENEMY, {5, 0, 4});
              // Two foes are asked for, but one of the two enemies is a hero, so a single control
              // is sent out and the hero stays behind as the only enemy.
              t.Give(o, Gift(kPuppetShoot, 1.f, 2.f, 2.f));
              t.Until(1.6f);
              EXPECT_EQ(foe->m_Team, TEAM::FRIEND);
              EXPECT_TRUE(CarrierTest::Listed(t.battle.friends, foe));
              EXPECT_FALSE(CarrierTest::Listed(t.battle.enemies, foe));
              EXPECT_EQ(o->GetEnemyList(), std::vector<Figure*>{enemyHero});  // heroes are never controlled
              // The control lasts 2 seconds and was in place by 1.6, so it is over by 3.6. The
              // unit must then be back on its first side and gone from the other list.
              t.Until(3.8f);
              EXPECT_EQ(foe->m_Team, TEAM::ENEMY);
              EXPECT_TRUE(CarrierTest::Listed(t.battle.enemies, foe));
              EXPECT_FALSE(CarrierTest::Listed(t.battle.friends, foe));
            }}),
    RowName);

// ---- rulings ----

TEST_F(CarrierTest, TwoControlsListAUnitOnceAndAControlOfTheOtherSideLeavesItWhereItBegan) {
  Figure* foe = Foe({4, 0, 2});
  // The second argument picks the side that takes the unit: 1 moves it to the friends and 2 to the
  // enemies.
  Give(foe, Gift(kControl, 5.f, 1.f));
  Give(foe, Gift(kControl, 5.f, 1.f));  // the record covers: the first turns back, the second over again
  EXPECT_EQ(std::count(battle.friends.begin(), battle.friends.end(), foe), 1);
  EXPECT_TRUE(battle.enemies.empty());
  Give(foe, Gift(kControl, 5.f, 2.f));  // an enemy puppeteer takes it over
  EXPECT_EQ(foe->m_Team, TEAM::ENEMY);
  // By 6 seconds the last control of 5 seconds has run out. The unit was controlled by its own
  // side at that point, so its end must neither move it nor enter it a second time.
  RunUntil(6.f);
  EXPECT_EQ(foe->m_Team, TEAM::ENEMY);
  EXPECT_EQ(std::count(battle.enemies.begin(), battle.enemies.end(), foe), 1);
  EXPECT_TRUE(battle.friends.empty());

  // Even two separate controls (a record that stacks NONE, which the content check refuses) keep
  // the unit in one list at most once.
  root->BuffLibConfig.Dic.Get(kControl)->m_canComposition = BUFF_COMPOSITION_TYPE::NONE;
  Figure* other = Foe({5, 0, 2});
  Give(other, Gift(kControl, 5.f, 1.f));
  // With this stacking both controls exist side by side, and the second finds the unit already
  // among the friends. It must not add another entry.
  Give(other, Gift(kControl, 5.f, 1.f));
  EXPECT_EQ(std::count(battle.friends.begin(), battle.friends.end(), other), 1);
}

TEST_F(CarrierTest, AControlledUnitThatDiesIsNotListedAgainWhenItsControlEnds) {
  Figure* foe = Foe({4, 0, 2});
  Give(foe, Gift(kControl, 5.f, 1.f));
  // The death takes the unit off the friends' list and also ends its control. That end would
  // normally put the unit back among the enemies, which must not happen with a dead one.
  foe->Damage(combat::MakeHit(combat::HitFamily::OverTime, 1000.f, DAMAGE_TYPE::NORMAL, nullptr, *foe));
  EXPECT_TRUE(battle.friends.empty());
  EXPECT_TRUE(battle.enemies.empty());
}

TEST_F(CarrierTest, ALinkWithoutASourceEndsAtOnceWithoutATick) {
  Figure* foe = Foe({4, 0, 2});
  for (int id : {kDizzyLink, kLink}) {
    // No BuffSource was set, so the link has nobody to belong to. It is over before AddBuff
    // returns, which is why the result is null. The time that follows leaves room for a tick that
    // must not come.
    EXPECT_EQ(foe->m_BuffManager->AddBuff(id, 5.f, 10.f, 0.f), nullptr) << id;
    RunUntil(engine::Time::time() + 1.5f);
    EXPECT_EQ(Hp(foe), 200.f) << id;
  }
}

TEST_F(CarrierTest, EveryAddUsesUpThePendingSourceEvenWhenItIsRefusedOrMerged) {
  Figure* source = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* foe = Foe({4, 0, 2});
  // Full resistance makes the stun below a refused gift, which is the case where a pending source
  // could be left behind.
  CombatFixture::Set(*foe, Slot::ControlResistance, 100.f);
  // The source is set just before a gift and holds for that one gift. If it stayed, the next
  // unrelated link would be tied to a unit that never sent it.
  foe->m_BuffManager->BuffSource = engine::Ref<Figure>(source);
  EXPECT_EQ(foe->m_BuffManager->AddBuff(combat_ids::kStun, 2.f, 2.f, 0.f), nullptr);  // refused
  EXPECT_FALSE(foe->m_BuffManager->BuffSource);
  // The link given next has no source of its own, so it ends at once.
  EXPECT_EQ(foe->m_BuffManager->AddBuff(kLink, 5.f, 10.f, 0.f), nullptr);

  foe->m_BuffManager->BuffSource = engine::Ref<Figure>(source);
  Give(foe, Gift(kLink, 5.f, 10.f));
  foe->m_BuffManager->BuffSource = engine::Ref<Figure>(source);
  // Changed between the two gifts, so the first link is made in the normal way and the second one
  // is added to it. Such a merge creates no new buff, yet it has to use up the source too.
  root->BuffLibConfig.Dic.Get(kLink)->m_canComposition = BUFF_COMPOSITION_TYPE::COMPOSITION_TIME;
  Give(foe, Gift(kLink, 5.f, 10.f));  // merged into the first
  EXPECT_FALSE(foe->m_BuffManager->BuffSource);
}

// ---- degeneration and tapping ----

TEST_F(CarrierTest, DegenerationTakesAttackAndPoisonsAtOnceAndAMergeRestoresExactlyTheFirstLoss) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* foe = Foe({4, 0, 2});
  // The fourth argument is the attack taken and the fifth the poison, so the foe shows -5 ATK and
  // has gone from 200 to 196 by the first look.
  Give(o, Gift(kDegenerateShoot, 1.f, 1.f, 3.f, 5.f, 4.f));
  RunUntil(1.6f);
  ASSERT_TRUE(Has(foe, kDegenerate));
  EXPECT_EQ(foe->PlayerAttribute.attributeAddValue.ATK, -5.f);
  EXPECT_EQ(Hp(foe), 196.f);
  // Ends the shooter's buff, since its further volleys would reach the second foe and spoil the
  // numbers of the merge below.
  o->m_BuffManager->GetOldBuff(kDegenerateShoot)->BuffEnd();

  Figure* other = Foe({5, 0, 0});
  root->BuffLibConfig.Dic.Get(kDegenerate)->m_canComposition = BUFF_COMPOSITION_TYPE::COMPOSITION_ALL;
  Give(other, Gift(kDegenerate, 2.f, 5.f, 1.f));
  Give(other, Gift(kDegenerate, 2.f, 7.f, 1.f));
  // The second gift asks for 7, but a merge takes no further attack, so the loss stays at 5.
  EXPECT_EQ(other->PlayerAttribute.attributeAddValue.ATK, -5.f);
  RunUntil(engine::Time::time() + 10.f);  // the merge added a2 to the duration
  EXPECT_FALSE(Has(other, kDegenerate));
  // The end must give back what was really taken. If it gave back the merged 12 instead, the unit
  // would be left with 7 attack too many.
  EXPECT_EQ(other->PlayerAttribute.attributeAddValue.ATK, 0.f);
  EXPECT_EQ(foe->PlayerAttribute.attributeAddValue.ATK, 0.f);
}

TEST_F(CarrierTest, TappingOfTwoOnASingleFoeStrikesItOnce) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* foe = Foe({4, 0, 2});
  // Two strikes of 30 are asked for with one foe on the field. The foe is struck once and stands
  // at 170; the second strike is not turned on it as well, which would leave 140.
  Give(o, Gift(kTapping, 1.f, 2.f, 30.f, 44.f));
  RunUntil(1.05f);
  EXPECT_EQ(Hp(foe), 170.f);
  EXPECT_TRUE(battle.casters.empty());  // tapping counts no spell
}

TEST_F(CarrierTest, TappingRaisesAGhostOnTheKilledFoesTileAndNoneWhenNoTileIsFree) {
  LetTheBattleMakeUnits();
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  // With 20 health the foe dies from the tap of 30, and a ghost is raised just for a kill. The
  // last argument of the gift, 44, is the figure id of that ghost.
  Foe({4, 0, 2}, 20.f);
  Give(o, Gift(kTapping, 1.f, 1.f, 30.f, 44.f));
  RunUntil(1.05f);
  ASSERT_EQ(made.size(), 1u);
  // The ghost is requested at the dead foe's own tile, so the foe must have freed that tile by the
  // time the place is chosen.
  EXPECT_EQ(made[0], map->WorldPosition({4, 0, 2}));
  ASSERT_EQ(battle.friends.size(), 2u);
  EXPECT_EQ(battle.friends[1]->FigureConfig.ID, 44);

  // A foe off the field frees no tile as it dies, and every tile is taken.
  FigureConfig c = Melee();
  c.attributeBase.MHP = 20.f;
  // This foe is made without a tile, so its death opens no place. With each tile marked as taken,
  // the second tap at 2 seconds still kills but can raise nobody: the list of made units stays at
  // one and a message is logged.
  MakeUnit(c, TEAM::ENEMY, true);
  for (auto& [key, tile] : map->Tiles) tile->occupied = true;
  engine::Log::Capture game{kGameLogSource};
  RunUntil(2.05f);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_TRUE(game.Contains("没有空闲地块"));
}

TEST_F(CarrierTest, AUnitMadeMidFightTakesTheTileUnderItWhenFreeElseTheNearestFreeOne) {
  const engine::Vector3 at = map->WorldPosition({3, 0, 2});
  EXPECT_EQ(strike::FreeTileFor(map.get(), at), map->Tile(engine::Vector3Int{3, 0, 2}));
  for (auto& [key, tile] : map->Tiles) tile->occupied = true;
  EXPECT_EQ(strike::FreeTileFor(map.get(), at), nullptr);
  map->Tile(engine::Vector3Int{6, 0, 4})->occupied = false;
  map->Tile(engine::Vector3Int{3, 0, 4})->occupied = false;
  // Of the two free tiles, (3,0,4) is two rows away from the point, while (6,0,4) is three columns
  // and two rows away, so the first is nearest. With no free tile, or with no map, the answer is
  // null, and callers have to expect that.
  EXPECT_EQ(strike::FreeTileFor(map.get(), at), map->Tile(engine::Vector3Int{3, 0, 4}));
  EXPECT_EQ(strike::FreeTileFor(nullptr, at), nullptr);
}

// ---- potions ----

class PotionTable : public CarrierTest, public ::testing::WithParamInterface<Row> {};
TEST_P(PotionTable, Throw) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Potions, PotionTable,
    ::testing::Values(
        Row{"a_thrower_at_full_hp_among_the_wounded_never_targets_itself",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 2});
              t.Wound(ally, 100.f);
              // Three potions are allowed but there is one wounded unit. It is healed once, from
              // 100 to 140, and the spare potions go neither to it again nor to the unhurt
              // thrower.
              t.Give(o, Gift(kHealingPotion, 1.f, 3.f, 40.f));
              t.Until(1.8f);
              EXPECT_EQ(CarrierTest::Hp(ally), 140.f);
              EXPECT_EQ(t.battle.casters, std::vector<Figure*>{o});  // a throw is a spell
            }},
        Row{"alone_and_wounded_the_thrower_heals_itself",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              t.Wound(o, 100.f);
              t.Give(o, Gift(kHealingPotion, 1.f, 1.f, 40.f));
              t.Until(1.8f);
              EXPECT_EQ(CarrierTest::Hp(o), 140.f);
            }},
        Row{"two_potions_go_to_the_two_lowest_of_three_and_five_to_each_once",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* a = t.Unit(TEAM::FRIEND, {2, 0, 0});
              Figure* b = t.Unit(TEAM::FRIEND, {2, 0, 2});
              Figure* c = t.Unit(TEAM::FRIEND, {2, 0, 4});
              t.Wound(a, 50.f);
              t.Wound(b, 150.f);
              t.Wound(c, 60.f);
              t.Give(o, Gift(kHealingPotion, 1.f, 2.f, 10.f));
              t.Until(1.8f);
              EXPECT_EQ(CarrierTest::Hp(a), 60.f);
              EXPECT_EQ(CarrierTest::Hp(b), 150.f);
              EXPECT_EQ(CarrierTest::Hp(c), 70.f);
              // The number is changed on the running buff and takes effect with the next volley,
              // at 2 seconds. Five potions for three wounded units then heal each of them once by
              // 10.
              o->m_BuffManager->GetOldBuff(kHealingPotion)->SkillData.arg2 = 5.f;
              t.Until(2.8f);
              EXPECT_EQ(CarrierTest::Hp(a), 70.f);
              EXPECT_EQ(CarrierTest::Hp(b), 160.f);
              EXPECT_EQ(CarrierTest::Hp(c), 80.f);
            }},
        Row{"slot_101_of_1_9_adds_one_potion_and_says_so",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* a = t.Unit(TEAM::FRIEND, {2, 0, 0});
              Figure* b = t.Unit(TEAM::FRIEND, {2, 0, 4});
              Figure* c = t.Unit(TEAM::FRIEND, {3, 0, 2});
              for (Figure* f : {a, b, c}) t.Wound(f, 100.f);
              // The extra of 1.9 is cut to 1, so one potion becomes two. Rounding up would send
              // out three and bring the sum to 330.
              CombatFixture::Set(*o, Slot::PotionExtraB, 1.9f);
              t.Give(o, Gift(kHealingPotion, 1.f, 1.f, 10.f));
              t.Until(1.8f);
              // The three units are equally wounded, so which two get a potion is not fixed. The
              // sum holds for any choice: 300 and two heals of 10.
              EXPECT_EQ(CarrierTest::Hp(a) + CarrierTest::Hp(b) + CarrierTest::Hp(c), 320.f);
              EXPECT_EQ(t.CountText("药剂额外作用"), 1);
            }},
        Row{"an_advanced_potion_raises_max_hp_before_it_heals",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 2});
              t.Wound(ally, 190.f);
              // The maximum has to rise first: 190 plus 30 is exactly the new maximum of 220.
              // Healing first would stop at the old maximum of 200 and lose 20 of the heal.
              t.Give(o, Gift(kAdvancedPotion, 1.f, 1.f, 30.f, 20.f));
              t.Until(1.8f);
              EXPECT_EQ(ally->PlayerAttribute.attributeCurrent.MHP, 220.f);
              EXPECT_EQ(CarrierTest::Hp(ally), 220.f);
            }},
        Row{"an_alchemy_potion_heals_50_and_boosts_attack_and_speed",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 2});
              t.Wound(ally, 100.f);
              // The gift carries no amounts. The heal of 50, the attack of 10 and the speed come
              // from the potion itself, and the speed arrives as a separate buff on the ally.
              t.Give(o, Gift(kAlchemyPotion, 1.f));
              t.Until(1.8f);
              EXPECT_EQ(CarrierTest::Hp(ally), 150.f);
              EXPECT_EQ(ally->PlayerAttribute.attributeAddValue.ATK, 10.f);
              EXPECT_TRUE(CarrierTest::Has(ally, 10));
              EXPECT_EQ(t.CountText("攻击+10 攻速+30%"), 1);
            }},
        Row{"with_nobody_wounded_nothing_is_thrown",
            [](CarrierTest& t) {
              Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
              t.Unit(TEAM::FRIEND, {2, 0, 2});
              t.Give(o, Gift(kHealingPotion, 1.f, 2.f, 10.f));
              // Just past the first volley, where a thrown potion would still be in the air and
              // its sound would already have been noted.
              t.Until(1.1f);
              EXPECT_TRUE(engine::FindObjectsOfType<BulletHealingPotion>().empty());
              EXPECT_TRUE(t.battle.sounds.empty());
            }}),
    RowName);

TEST_F(CarrierTest, APotionKeepsItsThrowersSlot100AndGivesTheExtraAfterTheThrowerDied) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* ally = Unit(TEAM::FRIEND, {5, 0, 2});
  Wound(ally, 100.f);
  CombatFixture::Set(*o, Slot::PotionExtraA, 2.f, 0.f);
  Give(o, Gift(kHealingPotion, 1.f, 1.f, 10.f));
  // The potion is in the air now and the ally stands four tiles away, which leaves time to kill
  // the thrower before it lands.
  RunUntil(1.02f);
  ASSERT_EQ(engine::FindObjectsOfType<BulletHealingPotion>().size(), 1u);
  o->Damage(combat::MakeHit(combat::HitFamily::OverTime, 1000.f, DAMAGE_TYPE::NORMAL, nullptr, *o));
  RunUntil(2.f);
  EXPECT_EQ(Hp(ally), 110.f);
  // The extra is decided by the thrower's slot, yet the thrower is dead when the potion lands. The
  // potion must have taken the value along when it was thrown.
  EXPECT_TRUE(Has(ally, kInvincible));
  EXPECT_EQ(CountText("药剂获得额外恢复"), 1);
}

}  // namespace

// ---- the content check's rules for these records ----

namespace {

// One change to the content and a piece of the message it must cause. The directory is passed for
// rows that need a template of their own, which has to be written before the check runs.
struct RecordCase {
  const char* name;
  std::function<void(GameRoot&, const std::string& contentDir)> make;
  const char* problem;  // null: none
};
std::ostream& operator<<(std::ostream& os, const RecordCase& c) { return os << c.name; }

class CarrierRecords : public CarrierTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(CarrierRecords, TheContentCheckNamesWhatWouldNotAct) {
  const RecordCase& c = GetParam();
  c.make(*root, contentDir);
  std::string problems;
  for (const std::string& line : CarrierRecordProblems(*root)) problems += line + "\n";
  // A broken record needs just the given piece somewhere in the messages, so other messages do not
  // matter. The untouched records must give no message at all.
  if (c.problem) EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  else EXPECT_EQ(problems, "");
}

// The first row changes nothing and proves that the records as loaded pass. Each of the others
// breaks one rule, so its message can be traced to that change.
INSTANTIATE_TEST_SUITE_P(
    Hostile, CarrierRecords,
    ::testing::Values(
        RecordCase{"the_game_records", [](GameRoot&, const std::string&) {}, nullptr},
        RecordCase{"a_control_resisted_control",
                   [](GameRoot& r, const std::string&) { r.BuffLibConfig.Dic.Get(kControl)->IsControl = true; },
                   "must not be IsControl"},
        RecordCase{"a_control_stacking_none",
                   [](GameRoot& r, const std::string&) {
                     r.BuffLibConfig.Dic.Get(kControl)->m_canComposition = BUFF_COMPOSITION_TYPE::NONE;
                   },
                   "must not stack NONE"},
        RecordCase{"a_charged_link",
                   [](GameRoot& r, const std::string&) { r.BuffLibConfig.Dic.Get(kLink)->ExecuteType = BUFF_EXECUTE_TYPE::SKILL; },
                   "BuffLibConfig[54] (effect 54): must be BUFF_TRIGGER or BUFF_TIME"},
        RecordCase{"a_shooter_launching_another_carrier",
                   [](GameRoot& r, const std::string& dir) {
                     // The template names a launched object that carries a link and not the twine
                     // this shooter needs. The check has to look into the launched template to
                     // notice that.
                     std::ofstream(dir + "/templates/test/BadShooter.json")
                         << R"({"name": "BadShooter", "components": [{"type": "BuffTwineShoot", "fields": {"AttackObj": "skills/Skill_Link"}}]})";
                     // The path is given relative to the templates directory and without the
                     // file's ending, and must match the file just written.
                     r.BuffLibConfig.Dic.Get(kTwineShoot)->m_Buffprefab = "test/BadShooter";
                   },
                   "launches 'skills/Skill_Link', which holds no BulletTwine"},
        RecordCase{"a_thrower_without_a_potion",
                   [](GameRoot& r, const std::string& dir) {
                     // This thrower's template sets no launched object, so the message names an
                     // empty path.
                     std::ofstream(dir + "/templates/test/BadThrower.json")
                         << R"({"name": "BadThrower", "components": [{"type": "BuffHealingPotion", "fields": []}]})";
                     r.BuffLibConfig.Dic.Get(kHealingPotion)->m_Buffprefab = "test/BadThrower";
                   },
                   "launches '', which holds no BulletHealingPotion"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

}  // namespace
