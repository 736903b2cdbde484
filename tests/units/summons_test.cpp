/*
 * Runs the summoning, merging and form-changing buffs through timed volleys on a small tile field
 * and checks who appears, who goes and what the battle was told. Each table row holds a name and a
 * function, and the one parameterized test hands the fixture to that function. A row places units,
 * gives one of them a buff, lets game time pass, then reads the recorded units, deaths, judgments
 * and log. New units come through the battle's creation hook, which set-up points back at the
 * fixture, so the row sees each of them in order of making.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Log.h"
#include "support/CombatFixture.h"
#include "units/BuffManager.h"

namespace {

constexpr int kCall = 46, kMerge = 47, kTransform = 51;
constexpr int kSkeleton = 40, kWolf = 3, kWolfKing = 41, kBoss = 2001, kWrath = 2002;

// The game's summon, merge and transformation records on the combat field; the fake battle makes
// the new units on the tile under the point it is given.
class SummonTest : public CombatFixture {
 protected:
  SummonTest() : CombatFixture(false) {}
  void SetUp() override {
    CombatFixture::SetUp();
    // The hook turns the world point back into a tile and places the unit there, so where a new
    // unit stands depends on the point the game passes. The map is read when the hook runs, not
    // when it is set.
    battle.create = [this](const FigureConfig& c, TEAM team, engine::Vector3 at) {
      Figure* f = Place(c, team, map->WorldPosToTile(at, map->TileSize));
      made.push_back(f);
      return f;
    };
  }

 public:
  using UnitFixture::battle;
  // Only the id and the maximum health differ from the plain melee configuration. A unit given the
  // wolf's id is therefore a wolf to an id search, but fights with the melee values.
  Figure* Unit(TEAM team, engine::Vector3Int at, int id = 1, float mhp = 200.f) {
    FigureConfig c = Melee();
    c.ID = id;
    c.attributeBase.MHP = mhp;
    return Place(c, team, at);
  }
  // A failed assertion here leaves this helper but not the row that called it, so the row goes on
  // without its buff.
  void Give(Figure* f, int id, float a1, float a2, float a3) {
    ASSERT_NE(f->m_BuffManager->AddBuff(SkillData{id, a1, a2, a3, 0.f, 0.f}), nullptr);
  }
  // A volley is taken as one second, with 0.05 s to spare so that the last one has surely fired.
  // The spare time adds up over calls: four calls of one volley end 4.2 s after the start, still
  // short of a fifth volley.
  void Volleys(int n) { RunUntil(engine::Time::time() + n * 1.f + 0.05f); }
  // Every unit on one tile, each tile holding one.
  void ExpectOneUnitATile() const {
    // Only the friendly list is walked, and empty entries among a unit's tiles are skipped. If two
    // friends claimed one tile, the tile could name just one of them and the check would fail for
    // the other.
    for (Figure* f : battle.friends)
      for (tilemap::TileEntity* t : f->CurrentTiles)
        if (t) {
          EXPECT_EQ(t->CurrentFigure(), f);
        }
  }
  // Units from the creation hook, oldest first. Nothing is taken out again, so the size counts the
  // units made and not those still standing.
  std::vector<Figure*> made;
};

// Still in the fight: not destroyed, nor on its way out.
bool Held(const engine::Ref<Figure>& f) { return f && !f->gameObject()->destroyRequested(); }

// The name also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SummonRow {
  const char* name;
  std::function<void(SummonTest&)> run;
};
// Lets the test framework print a row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const SummonRow& r) { return os << r.name; }

// The rows are plain functions outside the class, so whatever they call on the fixture has to be
// public.
class SummonTable : public SummonTest, public ::testing::WithParamInterface<SummonRow> {};

// An assertion that stops a row returns from the row's function alone. Nothing may follow the call
// that relies on the row having finished.
TEST_P(SummonTable, Volleys) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Catalogue, SummonTable,
    ::testing::Values(
        SummonRow{"a_summoner_of_three_with_two_free_tiles_places_two_then_one_a_volley",
                  [](SummonTest& t) {
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2});
                    std::vector<Figure*> walls;
                    // Enemies fill the free tiles around the holder except those to its left and
                    // right, x = 2 and x = 4. At least two walls must result, because two are
                    // taken down by index later on.
                    for (const tilemap::TileEntity* tile : t.map->AreaTiles({3, 0, 2}, 1.f))
                      if (!tile->occupied && tile->Position() != engine::Vector3Int{2, 0, 2} &&
                          tile->Position() != engine::Vector3Int{4, 0, 2})
                        walls.push_back(t.Unit(TEAM::ENEMY, tile->Position()));
                    // The arguments are the interval, the number of units and the unit id, the id
                    // passed as a float like the rest.
                    t.Give(o.get(), kCall, 1.f, 3.f, kSkeleton);
                    t.Volleys(1);
                    // Three were asked for and two tiles were free, so two are made and the third
                    // is dropped.
                    ASSERT_EQ(t.made.size(), 2u);
                    for (Figure* s : t.made) {
                      EXPECT_EQ(s->FigureConfig.ID, kSkeleton);
                      EXPECT_EQ(s->m_Team, TEAM::FRIEND);
                    }
                    // Comparing the whole lists checks that each new unit got its area buffs once
                    // and in the order of making.
                    EXPECT_EQ(t.battle.areaBuffed, t.made);
                    t.Volleys(1);
                    EXPECT_EQ(t.made.size(), 2u);  // nowhere free
                    for (int i = 0; i < 2; ++i) {
                      // Removing a wall frees its tile for the next volley. The total goes from 2
                      // to 3 and then to 4, so the count of three is no ceiling on the units made
                      // over time.
                      walls[static_cast<std::size_t>(i)]->Delect();
                      t.Volleys(1);
                      EXPECT_EQ(t.made.size(), 3u + static_cast<std::size_t>(i));  // one a volley, past the count
                    }
                    t.ExpectOneUnitATile();
                  }},
        SummonRow{"a_summoner_of_none_still_places_one_a_volley",
                  [](SummonTest& t) {
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2});
                    // A count of zero does not switch the buff off: the first volley makes one
                    // unit, and so does the second.
                    t.Give(o.get(), kCall, 1.f, 0.f, kSkeleton);
                    t.Volleys(1);
                    EXPECT_EQ(t.made.size(), 1u);
                    t.Volleys(1);
                    EXPECT_EQ(t.made.size(), 2u);
                  }},
        SummonRow{"a_summoner_whose_id_is_no_unit_library_key_summons_nothing_and_says_so",
                  [](SummonTest& t) {
                    // The capture has to exist before the volley runs, or the line looked for
                    // below would not be in it.
                    engine::Log::Capture log;
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2});
                    t.Give(o.get(), kCall, 1.f, 2.f, kBoss);  // a boss resolves, but is no unit-library key
                    t.Volleys(1);
                    EXPECT_TRUE(t.made.empty());
                    EXPECT_TRUE(log.Contains("召唤的单位不在单位库中：2001"));
                  }},
        SummonRow{"a_merge_without_a_partner_changes_nothing",
                  [](SummonTest& t) {
                    // The holder's id 29 differs from the wolf's, so the holder cannot count as
                    // its own partner.
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2}, 29);
                    t.Unit(TEAM::ENEMY, {4, 0, 2}, kWolf);  // a wolf of the other side is no partner
                    // For a merge the second argument is the partner's id and the third the id of
                    // the unit to make.
                    t.Give(o.get(), kMerge, 1.f, kWolf, kWolfKing);
                    t.Volleys(2);
                    EXPECT_TRUE(t.made.empty());
                    EXPECT_TRUE(Held(o));
                  }},
        SummonRow{"a_merge_takes_both_away_without_a_death_and_makes_the_king_where_the_holder_stood",
                  [](SummonTest& t) {
                    // Kept as references rather than raw pointers, because they are asked about
                    // after the merge may have destroyed the units.
                    engine::Ref<Figure> wolf = t.Unit(TEAM::FRIEND, {1, 0, 1}, kWolf);
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2}, 29);
                    t.Give(o.get(), kMerge, 1.f, kWolf, kWolfKing);
                    t.Volleys(1);
                    ASSERT_EQ(t.made.size(), 1u);
                    EXPECT_EQ(t.made[0]->FigureConfig.ID, kWolfKing);
                    // The partner stood on (1, 0, 1), so this tells the holder's place from the
                    // partner's.
                    EXPECT_EQ(t.made[0]->CurrentTiles.front(), t.map->Tile(engine::Vector3Int{3, 0, 2}));
                    EXPECT_FALSE(Held(wolf));
                    EXPECT_FALSE(Held(o));
                    EXPECT_TRUE(t.battle.deaths.empty());
                    EXPECT_TRUE(t.battle.areaBuffed.empty());  // no area buffs for a merge
                    // One judgment for the whole merge, although two units left the field.
                    EXPECT_EQ(t.battle.judgments, 1);
                    // Equality with a list of one shows both old units off the team as well as the
                    // new one on it.
                    EXPECT_EQ(t.battle.friends, std::vector<Figure*>{t.made[0]});
                  }},
        SummonRow{"a_merge_whose_holder_is_its_own_first_partner_takes_only_the_holder",
                  [](SummonTest& t) {
                    // The holder carries the partner's id itself and is placed before the other
                    // wolf, so a search in placing order meets it first.
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2}, kWolf);
                    engine::Ref<Figure> other = t.Unit(TEAM::FRIEND, {1, 0, 1}, kWolf);
                    t.Give(o.get(), kMerge, 1.f, kWolf, kWolfKing);
                    t.Volleys(1);
                    ASSERT_EQ(t.made.size(), 1u);
                    EXPECT_FALSE(Held(o));
                    EXPECT_TRUE(Held(other));
                  }},
        SummonRow{"a_merge_into_an_id_that_resolves_to_nothing_removes_nobody",
                  [](SummonTest& t) {
                    engine::Log::Capture log;
                    engine::Ref<Figure> wolf = t.Unit(TEAM::FRIEND, {1, 0, 1}, kWolf);
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2}, 29);
                    t.Give(o.get(), kMerge, 1.f, kWolf, 9999.f);
                    t.Volleys(1);
                    EXPECT_TRUE(t.made.empty());
                    // The new id has to be resolved before anyone is removed, or a bad id would
                    // cost the player two units.
                    EXPECT_TRUE(Held(wolf));
                    EXPECT_TRUE(Held(o));
                    EXPECT_TRUE(log.Contains("9999"));
                  }},
        SummonRow{"a_transformation_at_30_keeps_the_hp_with_no_death",
                  [](SummonTest& t) {
                    // With a maximum of 100, the threshold of 30 means the same whether read as
                    // points or as percent.
                    engine::Ref<Figure> o = t.Unit(TEAM::ENEMY, {3, 0, 2}, 1, 100.f);
                    t.Give(o.get(), kTransform, 30.f, kWolfKing, 0.f);
                    // One above the threshold leaves the unit as it is. The next step sets exactly
                    // 30, which shows that the limit itself counts.
                    o->CurrentHealth(31.f);
                    t.Volleys(1);
                    EXPECT_TRUE(t.made.empty());
                    o->CurrentHealth(30.f);
                    t.Volleys(1);
                    ASSERT_EQ(t.made.size(), 1u);
                    EXPECT_EQ(t.made[0]->FigureConfig.ID, kWolfKing);
                    EXPECT_EQ(t.made[0]->m_Team, TEAM::ENEMY);
                    // The new form takes over the remaining health and does not start at its own
                    // maximum.
                    EXPECT_EQ(t.made[0]->CurrentHealth(), 30.f);
                    EXPECT_EQ(t.made[0]->CurrentTiles.front(), t.map->Tile(engine::Vector3Int{3, 0, 2}));
                    // Unlike a merge, a change of form asks for the area buffs of the new unit.
                    EXPECT_EQ(t.battle.areaBuffed, t.made);
                    EXPECT_FALSE(Held(o));
                    EXPECT_TRUE(t.battle.deaths.empty());
                    // Judged though nobody died: a controlled last foe changing form leaves no foe.
                    EXPECT_EQ(t.battle.judgments, 1);
                  }},
        SummonRow{"a_transformation_whose_new_form_cannot_be_made_is_still_judged",
                  [](SummonTest& t) {
                    engine::Ref<Figure> o = t.Unit(TEAM::ENEMY, {3, 0, 2}, 1, 100.f);
                    // With the hook empty, the battle answers each creation request with null.
                    t.battle.create = nullptr;  // the battle makes nothing
                    t.Give(o.get(), kTransform, 30.f, kWolfKing, 0.f);
                    o->CurrentHealth(10.f);
                    t.Volleys(1);
                    EXPECT_TRUE(t.made.empty());
                    // The id resolves here, so the holder is already given up when the creation
                    // fails, and the judgment still has to follow.
                    EXPECT_FALSE(Held(o));
                    EXPECT_EQ(t.battle.judgments, 1);
                  }},
        SummonRow{"a_transformation_into_an_id_that_resolves_to_nothing_keeps_the_holder",
                  [](SummonTest& t) {
                    engine::Log::Capture log;
                    engine::Ref<Figure> o = t.Unit(TEAM::ENEMY, {3, 0, 2}, 1, 100.f);
                    t.Give(o.get(), kTransform, 30.f, 9999.f, 0.f);
                    o->CurrentHealth(10.f);
                    t.Volleys(1);
                    EXPECT_TRUE(t.made.empty());
                    // An id that does not resolve is caught earlier than a failed creation, so
                    // here the holder stays.
                    EXPECT_TRUE(Held(o));
                    EXPECT_TRUE(log.Contains("9999"));
                  }},
        SummonRow{"a_unit_made_over_a_taken_tile_takes_the_nearest_free_one",
                  [](SummonTest& t) {
                    engine::Ref<Figure> o = t.Unit(TEAM::FRIEND, {3, 0, 2}, 1, 100.f);
                    Figure* neighbour = t.Unit(TEAM::FRIEND, {4, 0, 2});
                    t.Give(o.get(), kTransform, 30.f, kWolfKing, 0.f);
                    o->CurrentHealth(10.f);
                    // Caught mid-step over its neighbour's tile.
                    o->transform()->SetPosition(t.map->WorldPosition(engine::Vector3Int{4, 0, 2}));
                    t.Volleys(1);
                    ASSERT_EQ(t.made.size(), 1u);
                    const tilemap::TileEntity* at = t.made[0]->CurrentTiles.front();
                    EXPECT_NE(at, t.map->Tile(engine::Vector3Int{4, 0, 2}));
                    // Distance 1 from the taken tile is what counts; which of the tiles at that
                    // distance is chosen is left open.
                    EXPECT_EQ(t.map->Distance(at, t.map->Tile(engine::Vector3Int{4, 0, 2})), 1.f);
                    EXPECT_EQ(neighbour->CurrentTiles.front()->CurrentFigure(), neighbour);
                    t.ExpectOneUnitATile();
                  }},
        SummonRow{"with_no_free_place_nobody_is_made_or_removed_and_the_game_says_so",
                  [](SummonTest& t) {
                    engine::Log::Capture log;
                    engine::Ref<Figure> o = t.Unit(TEAM::ENEMY, {3, 0, 2}, kBoss, 100.f);
                    // Each free tile gets a friend, so the only ground the holder could give up is
                    // its own.
                    for (const auto& [pos, tile] : t.map->Tiles)
                      if (!tile->occupied) t.Unit(TEAM::FRIEND, pos);
                    t.Give(o.get(), kTransform, 30.f, kWrath, 0.f);  // the wrath is big: one tile is not enough
                    o->CurrentHealth(10.f);
                    t.Volleys(1);
                    EXPECT_TRUE(t.made.empty());
                    // The place must be found before the holder is removed, otherwise a full field
                    // would make it vanish with nothing in return.
                    EXPECT_TRUE(Held(o));
                    EXPECT_TRUE(log.Contains("没有空闲地块"));
                  }}),
    [](const ::testing::TestParamInfo<SummonRow>& info) { return std::string(info.param.name); });

}  // namespace
