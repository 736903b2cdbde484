/*
 * Drives a unit's press, drag and release handlers during preparation and checks the effect on the
 * map, the drag image, the displays and the bonuses. Unit() places a unit, Grab() presses it and
 * moves long enough to start a drag, Move() adds further steps and Release() drops it. CanPut() is
 * read between the last move and the release, while the drag is still open. The fake battle
 * supplies the tile under the pointer and records calls in lists and counters that last for the
 * whole test, so tests that loop over cases clear the field between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalCard.h"
#include "engine/input/Input.h"
#include "support/MapUnitFixture.h"

using engine::Vector2;
using engine::Vector3;
using tilemap::TileEntity;

namespace {

// The drag image: records the skeleton it was given and its tint.
class RecordingMoveImage : public engine::Component, public IMoveImage {
 public:
  // One entry per CreateSkeleton call, so a drag that built its image twice would show up as a
  // second name.
  std::vector<std::string> skeletons;
  GameColor color;
  void CreateSkeleton(TEAM, const std::string& name) override { skeletons.push_back(name); }
  void ChangeColor(GameColor c) override { color = c; }
};

// Screen points, not world ones. Tests that drag to the hand pair the lower point with a null
// tile, since both the pointer position and the missing tile take part in that drop.
constexpr Vector2 kOverField{640.f, 400.f};
constexpr Vector2 kOverHand{640.f, 100.f};
constexpr int kWarcry = 40;

// Preparation on a small hexagon field: the left half (x <= 0) is the player's, the right half the
// enemy's. Tile centres: x = 0, -3, ... at whole rows, x = -1.5, -4.5, ... between them. The pointer is faked: the battle reports the tile the test puts under it.
class DragTest : public MapUnitFixture {
 protected:
  void SetUp() override {
    MapUnitFixture::SetUp();
    battle.type = GAME_TYPE::WAIT_START;
    engine::Input::Reset();
    // The tolerance keeps the column centred on x = 0 on the player's side even if its computed
    // centre is off by a rounding error. The next column, at x = 1.5, is well past it.
    for (const auto& [pos, t] : map->Tiles) t->Team = t->WorldPos.x <= 0.01f ? TEAM::FRIEND : TEAM::ENEMY;
    engine::GameObject* go = engine::NewObject("MoveImage");
    image = go->AddComponent<RecordingMoveImage>();
    // Starts hidden, so ImageShown() can turn true only through the drag itself.
    go->SetActive(false);
    battle.moveImage = go;
    // Registers the effect in the library. A unit still has no warcry until a test puts this ID
    // into its PassiveSkill list.
    AddPassive(kWarcry, SKILL_TYPE::WARCRY);
  }
  void TearDown() override {
    engine::Input::Reset();
    MapUnitFixture::TearDown();
  }

  // A friendly unit with a lineup card (unless cardless) on the tile at the point.
  Figure* Unit(Vector3 at, SHAPE shape = SHAPE::NORMAL, bool withCard = true, TEAM team = TEAM::FRIEND) {
    // The ID is the number of units on the field plus one: the first unit gets 1, the second 2. It
    // is computed before Place adds the new unit, and it restarts at 1 once a test empties the
    // lists.
    FigureConfig c = PlainConfig(static_cast<int>(battle.friends.size() + battle.enemies.size()) + 1);
    c.Shape = shape;
    // A big unit on the corner above the tile, as the battle places it.
    Figure* u = Place(TileAt(at)->WorldPos + (shape == SHAPE::BIG ? Vector3{0.f, 0.f, 0.875f} : Vector3{}), team, c);
    if (withCard) {
      // The card gets its own object and an equal config, so it can outlive the unit when the unit
      // goes back to the hand.
      auto* card = engine::NewObject("Card")->AddComponent<GlobalCard>();
      card->FigureConfig = c;
      card->UnitType = UNIT_TYPE::FIGURE;
      u->m_GlobalCard = card;
    }
    return u;
  }
  // Null if the unit's card is not a GlobalCard, so callers use it only on units built with a
  // card.
  static GlobalCard* CardOf(Figure* u) { return dynamic_cast<GlobalCard*>(u->m_GlobalCard.get()); }

  // One move of the held pointer over the tile (none: off the field) at the screen point.
  void Move(Figure* u, TileEntity* over, Vector2 at = kOverField) {
    // Time advances first, then the fake pointer is set, then the handler runs. In this order
    // OnDrag sees both the elapsed frame and the new tile; the hold time grows through these
    // steps, not through the number of events alone.
    world.Step();
    battle.pointerTile = over;
    // The ground point and the tile go together: off the field both are empty.
    battle.ground = over ? std::optional<Vector3>(over->WorldPos) : std::nullopt;
    engine::Input::SetPointer(at);
    engine::PointerEventData e;
    u->OnDrag(e);
  }
  // Press, then moves for a little more than the press time, ending over the tile.
  void Grab(Figure* u, TileEntity* over, Vector2 at = kOverField) {
    engine::PointerEventData e;
    u->OnPointerDown(e);
    // Seven steps are enough to pass the press time, while the five in the short press test are
    // not. All of them are over the target, so the tile is entered once the drag begins and the
    // later moves stay on it.
    for (int i = 0; i < 7; ++i) Move(u, over, at);
  }
  void Release(Figure* u) {
    engine::PointerEventData e;
    u->OnPointerUp(e);
  }
  bool ImageShown() const { return image->gameObject()->activeSelf(); }

  RecordingMoveImage* image = nullptr;
};

}  // namespace

// Crosses enemy ground first and then enters a free friendly tile, so one drag shows both
// verdicts, both tints and the switch of the range display.
TEST_F(DragTest, AUnitDraggedToAFreeFriendlyTileMovesThereAndTheBonusesFollow) {
  Figure* u = Unit({-3.f, 0.f, 0.f});
  Figure* ally = Unit({-3.f, 0.f, kRow});
  u->FigureConfig.PassiveSkill = {SkillData{kWarcry}};
  // Stands in for the reach calculation: only the dragged unit casting this warcry reaches the
  // ally. Any other query gives an empty list, so an ally flagged later was flagged through this
  // call.
  battle.warcryReach = [&](Figure& caster, const SkillData& s) {
    return &caster == u && s.ID == kWarcry ? std::vector<Figure*>{ally} : std::vector<Figure*>{};
  };
  // Selected beforehand, so that the check after the drop proves the selection was cleared and not
  // just absent.
  ally->IsSelect(true);
  TileEntity* from = TileAt(u->Position());
  TileEntity* to = TileAt({-3.f, 0.f, -kRow});
  // The column at x = 1.5 lies between the whole rows, hence the half row in z. It is the nearest
  // enemy column.
  TileEntity* enemy = TileAt({1.5f, 0.f, 0.5f * kRow});

  Grab(u, enemy);
  ASSERT_TRUE(u->InDrag);
  EXPECT_TRUE(ImageShown());
  EXPECT_EQ(image->skeletons, std::vector<std::string>{"melee"});
  EXPECT_EQ(battle.areaShows, std::vector<AREA_SHOW_TYPE>{AREA_SHOW_TYPE::NORMAL});
  EXPECT_EQ(battle.boxShapes, std::vector<SHAPE>{SHAPE::NORMAL});
  EXPECT_EQ(u->CanPut(), PUT_TYPE::FALSE);
  EXPECT_EQ(image->color, root->CanNotPutColor);
  EXPECT_GT(battle.warcryHides, 0) << "off the friendly tiles the range display hides";
  // The image snaps to the centre of the tile even where the unit can't be put.
  EXPECT_EQ(image->transform()->position(), enemy->WorldPos);

  EXPECT_TRUE(battle.warcryRanges.empty()) << "no warcry display over enemy ground";
  Move(u, to);
  EXPECT_EQ(u->CanPut(), PUT_TYPE::TILE);
  EXPECT_EQ(image->color, root->CanPutColor);
  EXPECT_EQ(u->MoveBeforTile, to);
  EXPECT_EQ(image->transform()->position(), to->WorldPos);
  // A second move over the same tile must not ask for the range again; the list would otherwise
  // hold two entries.
  Move(u, to);
  ASSERT_EQ(battle.warcryRanges.size(), 1u) << "once per tile entered";
  EXPECT_EQ(battle.warcryRanges[0].tile, to);
  EXPECT_EQ(battle.warcryRanges[0].warcry, root->PassiveSkillLibConfig.Get(kWarcry));
  Release(u);
  // Hidden by the release. The panel itself was opened by the press, which is why infoShown below
  // holds the unit exactly once.
  EXPECT_EQ(battle.infoHides, 1);

  EXPECT_FALSE(u->InDrag);
  EXPECT_FALSE(ImageShown());
  EXPECT_EQ(battle.areaShows.back(), AREA_SHOW_TYPE::HIDE);
  EXPECT_EQ(u->Position(), map->WorldPosition(to));
  // Checks both ends of the move: the new tile points to the unit and the old one is free again. A
  // tile left behind would block later drops.
  EXPECT_EQ(to->CurrentFigure(), u);
  EXPECT_EQ(from->CurrentFigure(), nullptr);
  EXPECT_EQ(u->BeforTile, to);
  EXPECT_TRUE(u->IsMoveTarget && u->ShowGainEffect);
  EXPECT_TRUE(ally->ShowGainEffect) << "reached by the warcry";
  EXPECT_FALSE(ally->IsSelect());
  // One drop costs one bonus pass, although both the mover and the ally are flagged for the gain
  // effect.
  EXPECT_EQ(battle.friendAdditions, 1);
  EXPECT_EQ(battle.infoShown, std::vector<Figure*>{u});
}

// Two normal units trade places. The occupied tile gives UNIT instead of TILE, yet the tint is the
// same as for a free tile.
TEST_F(DragTest, AUnitDroppedOnAnotherSwapsPlacesWithIt) {
  Figure* a = Unit({-3.f, 0.f, 0.f});
  Figure* b = Unit({-3.f, 0.f, kRow});
  TileEntity* ta = TileAt(a->Position());
  TileEntity* tb = TileAt(b->Position());
  Grab(a, tb);
  EXPECT_EQ(a->CanPut(), PUT_TYPE::UNIT);
  EXPECT_EQ(image->color, root->CanPutColor);
  EXPECT_TRUE(battle.warcryRanges.empty()) << "a unit without a warcry shows no range";
  Release(a);

  EXPECT_EQ(a->Position(), map->WorldPosition(tb));
  EXPECT_EQ(b->Position(), map->WorldPosition(ta));
  // Tile to unit and unit to tile are stored separately, so a swap has to update four links. The
  // checks here and below cover each of them.
  EXPECT_EQ(tb->CurrentFigure(), a);
  EXPECT_EQ(ta->CurrentFigure(), b);
  EXPECT_EQ(a->OccupiedTiles()[0], tb);
  EXPECT_EQ(b->OccupiedTiles()[0], ta);
  for (Figure* f : {a, b}) EXPECT_TRUE(f->IsMoveTarget && f->ShowGainEffect);
  // The swap moves two units but still runs a single pass.
  EXPECT_EQ(battle.friendAdditions, 1);
}

// Each drop that changes nothing: the unit stays on its tiles, unflagged, and no bonus pass runs.
TEST_F(DragTest, DropsThatChangeNothing) {
  // OWN and OTHER are resolved from the tiles the units occupy, the last two from fixed points on
  // the map.
  enum Target { OWN, OTHER, ENEMY_TILE, HALF_ON_ENEMY };
  struct Case {
    const char* name;
    SHAPE shape;
    SHAPE other;  // of a unit further down the column
    Target target;
    PUT_TYPE put;
  };
  const std::vector<Case> cases = {
      {"its own tile", SHAPE::NORMAL, SHAPE::NORMAL, OWN, PUT_TYPE::TILE},
      {"a big unit on one of its tiles", SHAPE::BIG, SHAPE::NORMAL, OWN, PUT_TYPE::TILE},
      {"an enemy tile", SHAPE::NORMAL, SHAPE::NORMAL, ENEMY_TILE, PUT_TYPE::FALSE},
      {"onto a big unit", SHAPE::NORMAL, SHAPE::BIG, OTHER, PUT_TYPE::FALSE},
      {"a big unit onto a unit", SHAPE::BIG, SHAPE::NORMAL, OTHER, PUT_TYPE::FALSE},
      {"a big unit half on enemy ground", SHAPE::BIG, SHAPE::NORMAL, HALF_ON_ENEMY, PUT_TYPE::FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Figure* u = Unit({-3.f, 0.f, 0.f}, c.shape);
    Figure* other = Unit({-3.f, 0.f, -3 * kRow}, c.other);
    const Vector3 start = u->Position();
    const std::vector<TileEntity*> tiles = u->OccupiedTiles();
    // A big unit covers four tiles, and index 3 takes the last of them, so it is dropped on a part
    // of itself. For HALF_ON_ENEMY the tile at x = 0 is friendly on its own, but the big footprint
    // around it reaches into the enemy half and the verdict is FALSE.
    TileEntity* target = c.target == OWN          ? tiles[c.shape == SHAPE::BIG ? 3 : 0]
                         : c.target == OTHER      ? other->OccupiedTiles()[0]
                         : c.target == ENEMY_TILE ? TileAt({1.5f, 0.f, 0.5f * kRow})
                                                  : TileAt({0.f, 0.f, 2 * kRow});
    ASSERT_NE(target, nullptr);
    Grab(u, target);
    // TILE for the unit's own tiles: the place is allowed, and it is the release that must notice
    // nothing changed.
    EXPECT_EQ(u->CanPut(), c.put);
    Release(u);
    EXPECT_EQ(u->Position(), start);
    EXPECT_EQ(u->OccupiedTiles(), tiles);
    for (TileEntity* t : tiles) {
      // The list may hold null entries, as a normal unit does not fill all of its slots.
      if (t) {
        EXPECT_EQ(t->CurrentFigure(), u);
      }
    }
    EXPECT_FALSE(u->IsMoveTarget || other->IsMoveTarget);
    // The counter is not reset between cases, so zero here covers all the cases run so far.
    EXPECT_EQ(battle.friendAdditions, 0);
    EXPECT_FALSE(ImageShown());
    // ClearSelf leaves the team list alone, so the list is emptied by hand, and the step lets the
    // destroyed objects go before the next case uses the same tiles.
    for (Figure* f : {u, other}) f->ClearSelf();
    battle.friends.clear();
    world.Step();
  }
}

// The new footprint shares tiles with the old one. The unit must not count as an obstacle to
// itself, and freeing the old tiles must not wipe the shared ones.
TEST_F(DragTest, ABigUnitMovesOntoAFreeFriendlyFootprintEvenPartlyOverItsOwn) {
  Figure* u = Unit({-3.f, 0.f, 0.f}, SHAPE::BIG);
  const std::vector<TileEntity*> before = map->FigureTiles(u->Position(), SHAPE::BIG);
  ASSERT_EQ(u->OccupiedTiles(), before);
  TileEntity* to = TileAt({-3.f, 0.f, -kRow});
  // A big unit stands on a corner and not on a tile centre, so the pointer's tile is shifted by
  // the same offset that Unit() uses.
  const Vector3 corner = to->WorldPos + Vector3{0.f, 0.f, 0.875f};
  const std::vector<TileEntity*> after = map->FigureTiles(corner, SHAPE::BIG);
  ASSERT_NE(std::find(after.begin(), after.end(), before[2]), after.end()) << "the footprints overlap";
  Grab(u, to);
  ASSERT_EQ(u->CanPut(), PUT_TYPE::TILE);
  Release(u);
  EXPECT_EQ(u->Position(), corner);
  EXPECT_EQ(u->OccupiedTiles(), after);
  for (TileEntity* t : after) EXPECT_EQ(t->CurrentFigure(), u);
  for (TileEntity* t : before) {
    // Only tiles outside the new footprint have to be free; the shared ones were checked as
    // occupied above.
    if (std::find(after.begin(), after.end(), t) == after.end()) {
      EXPECT_EQ(t->CurrentFigure(), nullptr);
    }
  }
}

TEST_F(DragTest, ReleasedOverTheHandTheUnitBecomesACardWithItsConsumables) {
  Figure* u = Unit({-3.f, 0.f, 0.f});
  TileEntity* from = TileAt(u->Position());
  GlobalCard* card = CardOf(u);
  // Must be replaced, not extended: after the drop the list is {3, 4} without the 9.
  card->ArticleID = {9};  // left from an earlier battle
  u->ArticleID = {3, 4};
  u->ArticlePassiveSkill = {SkillData{160, 2.f}};
  Grab(u, nullptr, kOverHand);
  EXPECT_EQ(u->CanPut(), PUT_TYPE::BACK_TO_CARD);
  EXPECT_EQ(image->color, root->CanPutColor);
  Release(u);

  ASSERT_EQ(battle.cards.size(), 1u);
  EXPECT_EQ(battle.cards[0].id, u->FigureConfig.ID);
  // The same card object returns to the hand, now carrying the unit's consumables and their
  // passive effects.
  EXPECT_EQ(battle.cards[0].card, card);
  EXPECT_EQ(card->ArticleID, (std::vector<int>{3, 4}));
  ASSERT_EQ(card->ArticlePassiveSkill.size(), 1u);
  EXPECT_EQ(card->ArticlePassiveSkill[0].ID, 160);
  EXPECT_TRUE(battle.friends.empty());
  EXPECT_EQ(from->CurrentFigure(), nullptr);
  EXPECT_GE(battle.friendAdditions, 1);
  // Taken while the unit still exists, because destruction waits for the next step. Afterwards the
  // reference reads as empty, whereas the raw pointer would dangle.
  engine::Ref<Figure> gone(u);
  world.Step();
  EXPECT_FALSE(gone);
}

// Each round lacks one of the two: first the card with a hand present, then the hand with a card
// present.
TEST_F(DragTest, AUnitWithoutACardOrWithoutAHandStaysOnTheField) {
  for (bool withCard : {false, true}) {
    SCOPED_TRACE(withCard);
    battle.hand = withCard ? false : true;
    Figure* u = Unit({-3.f, 0.f, 0.f}, SHAPE::NORMAL, withCard);
    Grab(u, nullptr, kOverHand);
    // A missing card already shows in the verdict. A missing hand does not: the verdict is still
    // BACK_TO_CARD, and the release leaves the unit in place.
    EXPECT_EQ(u->CanPut(), withCard ? PUT_TYPE::BACK_TO_CARD : PUT_TYPE::FALSE);
    Release(u);
    EXPECT_TRUE(battle.cards.empty());
    EXPECT_EQ(TileAt({-3.f, 0.f, 0.f})->CurrentFigure(), u);
    u->ClearSelf();
    battle.friends.clear();
    world.Step();
  }
}

// Five moves stay under the press time. The press still opens the info panel, but no area is
// displayed and the drop over another tile is ignored.
TEST_F(DragTest, APressShorterThanATenthOfASecondOfMovesNeverDrags) {
  Figure* u = Unit({-3.f, 0.f, 0.f});
  engine::PointerEventData e;
  u->OnPointerDown(e);
  for (int i = 0; i < 5; ++i) Move(u, TileAt({-3.f, 0.f, -kRow}));
  EXPECT_FALSE(u->InDrag);
  EXPECT_FALSE(ImageShown());
  Release(u);
  EXPECT_EQ(TileAt({-3.f, 0.f, 0.f})->CurrentFigure(), u);
  EXPECT_EQ(battle.infoShown, std::vector<Figure*>{u});
  EXPECT_TRUE(battle.areaShows.empty());
}

// Who may be pressed for the info panel, and who may be dragged.
TEST_F(DragTest, EnemiesTheTutorialTestModeAndDialoguesKeepUnitsInPlace) {
  // The info flag tells whether the press opens the panel. It is independent of dragging, which is
  // refused in all four cases.
  struct Case {
    const char* name;
    TEAM team;
    GAME_MODE mode;
    bool testMode;
    bool dialogue;
    bool info;
  };
  const std::vector<Case> cases = {
      {"an enemy", TEAM::ENEMY, GAME_MODE::CHAPTER, false, false, true},
      {"the tutorial", TEAM::FRIEND, GAME_MODE::TUTORIAL, false, false, true},
      {"test mode", TEAM::FRIEND, GAME_MODE::CHAPTER, true, false, true},
      {"a dialogue", TEAM::FRIEND, GAME_MODE::CHAPTER, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root->GameMode = c.mode;
    root->IsTestMode = c.testMode;
    battle.dialogue = c.dialogue;
    battle.infoShown.clear();
    // The enemy is placed at x = 3, on its own half; the others use the usual friendly tile.
    Figure* u = Unit({c.team == TEAM::ENEMY ? 3.f : -3.f, 0.f, 0.f}, SHAPE::NORMAL, true, c.team);
    u->DragTime = 0.1f;
    engine::PointerEventData e;
    u->OnPointerDown(e);
    EXPECT_EQ(battle.infoShown.size(), c.info ? 1u : 0u);
    if (c.dialogue) u->OnPointerUp(e);  // the press went to the dialogue
    else {
      for (int i = 0; i < 7; ++i) Move(u, TileAt({-3.f, 0.f, -kRow}));
      EXPECT_FALSE(u->InDrag);
      Release(u);
    }
    EXPECT_FALSE(ImageShown());
    EXPECT_EQ(battle.friendAdditions, 0);
    // Both lists are emptied here because one case adds an enemy.
    u->ClearSelf();
    battle.friends.clear();
    battle.enemies.clear();
    world.Step();
  }
  // Outside preparation a press shows nothing.
  root->GameMode = GAME_MODE::CHAPTER;
  root->IsTestMode = false;
  battle.dialogue = false;
  battle.infoShown.clear();
  battle.type = GAME_TYPE::BATTLE;
  engine::PointerEventData e;
  // The last case left its settings behind, so they were put back first; only the phase can now be
  // what suppresses the panel.
  Unit({-3.f, 0.f, 0.f})->OnPointerDown(e);
  EXPECT_TRUE(battle.infoShown.empty());
}

// The phase changes without any pointer event, so the cancel has to come from the unit's own
// update during the step.
TEST_F(DragTest, APhaseChangeMidDragCancelsItAndTheUnitStays) {
  Figure* u = Unit({-3.f, 0.f, 0.f});
  TileEntity* from = TileAt(u->Position());
  Grab(u, TileAt({-3.f, 0.f, -kRow}));
  ASSERT_TRUE(u->InDrag);
  // The grab may already have hidden the panel, so the check compares with this count instead of a
  // fixed number.
  const int hides = battle.infoHides;
  battle.type = GAME_TYPE::BATTLE;
  world.Step();
  EXPECT_FALSE(u->InDrag);
  EXPECT_FALSE(ImageShown());
  EXPECT_EQ(battle.areaShows.back(), AREA_SHOW_TYPE::HIDE);
  EXPECT_GT(battle.infoHides, hides);
  // The player still holds the pointer when the drag is cancelled, so a late release arrives. It
  // must not complete the move to the tile last hovered.
  Release(u);
  EXPECT_EQ(from->CurrentFigure(), u);
  EXPECT_EQ(u->Position(), from->WorldPos);
  EXPECT_EQ(battle.friendAdditions, 0);
}
