/*
 * Checks which tiles are marked and which units are highlighted while a warcry or a skill is being
 * aimed. The fixture sets units on the scene's real field and reads the display back as two sets:
 * Marked from the tile markers and Lit from the units' select flags. Comparing whole sets also
 * catches a tile or unit that should not be there. A show call has to replace the display before
 * it, and HideInfoObj has to clear both parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tilemap/TileMarkers.h"
#include "support/CatalogueFixture.h"

namespace {

using TileSet = std::set<const tilemap::TileEntity*>;
using UnitSet = std::set<const Figure*>;

// Three friends in a column (士兵 between 射手 and 罪犯), a far 射手, and an enemy standing inside
// the first friends' area, on the battle scene's real field and markers.
class RangeDisplayTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    cols = Columns(TEAM::FRIEND);
    soldier = Bond(TEAM::FRIEND, cols[1][1], TRAMMELS::士兵);
    archer = Bond(TEAM::FRIEND, cols[1][0], TRAMMELS::射手);
    criminal = Bond(TEAM::FRIEND, cols[1][2], TRAMMELS::罪犯);
    farArcher = Bond(TEAM::FRIEND, cols[4][0], TRAMMELS::射手);
    // The friends must already be placed, because the enemy takes the first tile of the area
    // without a figure. Once enemy is set, the remaining tiles are passed over.
    for (tilemap::TileEntity* t : Area(cols[1][1], 1))
      if (!t->CurrentFigure() && !enemy) enemy = Bond(TEAM::ENEMY, t, TRAMMELS::射手);
    ASSERT_TRUE(enemy);
  }
  std::vector<tilemap::TileEntity*> Area(const tilemap::TileEntity* centre, int range) const {
    return manager->Map()->AreaTiles(centre->Position(), static_cast<float>(range));
  }
  // A tile whose marker is gone counts as unmarked, so this also works after a marker has been
  // destroyed.
  TileSet Marked() const {
    TileSet out;
    for (const auto& [pos, t] : manager->Map()->Tiles)
      if (t->warcryInfoObj && t->warcryInfoObj->activeSelf()) out.insert(t);
    return out;
  }
  // Walks both teams, so an enemy lit by mistake shows up in the set.
  UnitSet Lit() const {
    UnitSet out;
    for (TEAM team : {TEAM::FRIEND, TEAM::ENEMY})
      for (Figure* f : Side(team))
        if (f->IsSelect()) out.insert(f);
    return out;
  }
  // An empty tag list means no filter by tag.
  static PassiveSkillConfig Warcry(WARCRY_RANGE_TYPE type, int range, std::vector<TRAMMELS> tags = {}) {
    PassiveSkillConfig p;
    p.type = SKILL_TYPE::WARCRY;
    p.WarcryRangeType = type;
    p.WarcryRange = range;
    p.WarcryTag = std::move(tags);
    return p;
  }
  static ActiveSkillConfig Aim(TEAM team, int range) {
    ActiveSkillConfig s;
    s.ActiveType = ACTIVE_TYPE::DRAG;
    s.TargetType = ACTIVE_TARGET_TYPE::TILE;
    s.TargetTeam = team;
    s.skillRange = range;
    return s;
  }
  // Collects the tiles the units stand on; CurrentTiles may hold null entries, which are left out.
  static TileSet TilesOf(std::initializer_list<const Figure*> units) {
    TileSet out;
    for (const Figure* f : units)
      for (const tilemap::TileEntity* t : f->CurrentTiles)
        if (t) out.insert(t);
    return out;
  }

  std::vector<std::vector<tilemap::TileEntity*>> cols;
  Figure *soldier = nullptr, *archer = nullptr, *criminal = nullptr, *farArcher = nullptr, *enemy = nullptr;
};

TEST_F(RangeDisplayTest, MarksAndHighlightsByRangeTypeTagsAndTargetTeam) {
  struct Case {
    const char* label;
    // Kept as a callable so that it runs inside the loop, after the leftover display has been set
    // up.
    std::function<void()> show;
    TileSet marks;
    UnitSet lit;
  };
  tilemap::TileEntity* centre = cols[1][1];
  tilemap::TileEntity* freeTile = cols[3][2];
  const std::vector<tilemap::TileEntity*> area = Area(centre, 1);
  const TileSet around(area.begin(), area.end());
  // Range 1 covers the centre and its six neighbours.
  ASSERT_EQ(around.size(), 7u);
  const std::vector<Case> cases = {
      {"RANGE 0 marks the pointer tile and lights its occupant",
       [&] { manager->ShowWarcryRange(*centre, Warcry(WARCRY_RANGE_TYPE::RANGE, 0)); }, {centre}, {soldier}},
      {"RANGE 0 over a free tile lights nobody",
       [&] { manager->ShowWarcryRange(*freeTile, Warcry(WARCRY_RANGE_TYPE::RANGE, 0)); }, {freeTile}, {}},
      {"RANGE 1 lights the friends inside, never the enemy standing there",
       [&] { manager->ShowWarcryRange(*centre, Warcry(WARCRY_RANGE_TYPE::RANGE, 1)); }, around,
       {soldier, archer, criminal}},
      {"RANGE 1 with a tag keeps the tagged friends",
       [&] { manager->ShowWarcryRange(*centre, Warcry(WARCRY_RANGE_TYPE::RANGE, 1, {TRAMMELS::射手})); }, around,
       {archer}},
      {"ALL_FRIEND without tags covers every friend wherever the pointer is",
       [&] { manager->ShowWarcryRange(*freeTile, Warcry(WARCRY_RANGE_TYPE::ALL_FRIEND, 0)); },
       TilesOf({soldier, archer, criminal, farArcher}), {soldier, archer, criminal, farArcher}},
      {"ALL_FRIEND with a tag",
       [&] { manager->ShowWarcryRange(*centre, Warcry(WARCRY_RANGE_TYPE::ALL_FRIEND, 0, {TRAMMELS::射手})); },
       TilesOf({archer, farArcher}), {archer, farArcher}},
      {"SPECIAL shows nothing and clears the friends' highlight",
       [&] { manager->ShowWarcryRange(*centre, Warcry(WARCRY_RANGE_TYPE::SPECIAL, 3)); }, {}, {}},
      {"an ENEMY skill at range 1 lights only the enemy",
       [&] { manager->ShowSkillRange(*centre, Aim(TEAM::ENEMY, 1)); }, around, {enemy}},
      {"a FRIEND skill at range 0", [&] { manager->ShowSkillRange(*cols[1][0], Aim(TEAM::FRIEND, 0)); },
       {cols[1][0]}, {archer}},
      {"an ALL skill lights nobody", [&] { manager->ShowSkillRange(*centre, Aim(TEAM::ALL, 1)); }, around, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A display left over from before: every friend lit and a far marker shown.
    for (Figure* f : Side(TEAM::FRIEND)) f->IsSelect(true);
    // No case expects this tile, so a show call that failed to clear old markers would leave it as
    // an extra mark.
    tilemap::SetMarkerShown(cols[4][2]->warcryInfoObj, true);
    c.show();
    EXPECT_EQ(Marked(), c.marks);
    EXPECT_EQ(Lit(), c.lit);
    // Hiding has to clear the enemy's highlight too, as in the case of the ENEMY skill.
    manager->HideInfoObj();
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(Lit().empty());
  }
}

TEST_F(RangeDisplayTest, ATileWithoutAMarkerIsSkipped) {
  tilemap::TileEntity* centre = cols[1][1];
  engine::Destroy(centre->warcryInfoObj.get());
  // Lets the destruction take effect before a range is shown over the tile.
  world.Step();
  manager->ShowWarcryRange(*centre, Warcry(WARCRY_RANGE_TYPE::RANGE, 1));
  // One of the seven markers is missing, which leaves six. The soldier on that very tile is still
  // lit, so highlighting does not depend on the marker.
  EXPECT_EQ(Marked().size(), 6u);
  EXPECT_EQ(Lit(), (UnitSet{soldier, archer, criminal}));
  // The skill range is drawn straight over the warcry range, without a hide in between, and must
  // cope with the gap as well.
  manager->ShowSkillRange(*centre, Aim(TEAM::FRIEND, 1));
  EXPECT_EQ(Marked().size(), 6u);
}

}  // namespace
