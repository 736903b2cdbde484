/*
 * Plays out aura buffs, death actions, units left behind and tile hazards on a combat field, and
 * checks what they do to the units around. A test places units, attaches a SkillData record
 * through AddBuff, then lets time run or kills the owner, and reads lost health, added attributes,
 * log lines or living objects. In the two tables each row is a function that receives a fresh
 * fixture. Death actions strike inside the kill itself, so state they read, such as gold or
 * playerTable, has to be set before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "buffs/TileHazards.h"
#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "support/CombatFixture.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"

namespace {

// Arguments are positional and omitted ones are 0. What a1 to a5 mean depends on the ID, so a
// value can't be moved from one record to another by its position.
SkillData E(int id, float a1 = 0.f, float a2 = 0.f, float a3 = 0.f, float a4 = 0.f, float a5 = 0.f) {
  return SkillData{id, a1, a2, a3, a4, a5};
}

// The aura and death-action records as the content sets them, on the combat field.
class AuraDeathTest : public CombatFixture {
 public:
  AuraDeathTest() : CombatFixture(false) {}
  using UnitFixture::battle;
  using UnitFixture::Frames;
  using UnitFixture::world;

  void TearDown() override {
    // Ends the log capture before the base fixture takes the rest down.
    gameLog.reset();
    CombatFixture::TearDown();
  }

  // A melee unit with the given maximum health. Many expected numbers rest on its defaults: 10 %
  // of 200 MHP is 20, and 50 % of its ATK of 20 is 10.
  Figure* Unit(TEAM team, engine::Vector3Int at, float mhp = 200.f, std::vector<TRAMMELS> bonds = {},
               SHAPE shape = SHAPE::NORMAL) {
    FigureConfig c = Melee();
    c.attributeBase.MHP = mhp;
    c.Trammels = std::move(bonds);
    c.Shape = shape;
    return Place(c, team, at);
  }
  // Gives the unit its death action and kills it with one hit.
  static void DiesWith(Figure& unit, const SkillData& action) {
    // A failed ASSERT leaves just this helper, not the calling test; the unit then stays alive and
    // the checks of the caller fail as well.
    ASSERT_NE(unit.m_BuffManager->AddBuff(action), nullptr) << action.ID;
    Kill(unit);
  }
  static void Kill(Figure& unit) {
    // Far more damage than any unit here has health, and no attacker, so nothing can be credited
    // to or triggered on a killer.
    unit.Damage(combat::MakeHit(combat::HitFamily::OverTime, 100000.f, DAMAGE_TYPE::NORMAL, nullptr, unit));
  }
  // Measured against the current maximum, so growth of MHP without healing counts as loss too: a
  // maximum of 160 with 100 health gives 60.
  static float Lost(const Figure& f) { return f.PlayerAttribute.attributeCurrent.MHP - f.CurrentHealth(); }
  static int CountHurt(const std::vector<Figure*>& units) {
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](Figure* f) { return Lost(*f) > 0.f; }));
  }
  // Starts a new capture, so earlier lines don't count.
  void CaptureLog() {
    gameLog.reset();
    gameLog.emplace(kGameLogSource);
  }
  // Gives 0 when no capture is running, so a check for zero lines means something only after
  // CaptureLog.
  int Logged(const std::string& text) const {
    return gameLog ? static_cast<int>(gameLog->Count(text)) : 0;
  }
  // Counts from the present moment, so successive calls add up: After(4.9) and then After(10.2)
  // ends at 15.1 s.
  void After(float seconds) { RunUntil(engine::Time::time() + seconds); }
  static const AttributeAddValue& Add(const Figure& f) { return f.PlayerAttribute.attributeAddValue; }
  template <class T>
  int Count() {
    return static_cast<int>(world.FindObjectsOfType<T>().size());
  }

  std::optional<engine::Log::Capture> gameLog;  // the game's lines, once asked for
};

struct Row {
  const char* name;
  std::function<void(AuraDeathTest&)> run;
};
// Lets a failing test print the row's name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name; }
// Test names may hold only letters, digits and underscores, so each other byte becomes an
// underscore. Names within a table must still differ after that, or the registration fails. The
// cast is needed because isalnum is undefined for negative char values.
template <class P>
std::string RowName(const ::testing::TestParamInfo<P>& info) {
  std::string name;
  for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

class AuraTable : public AuraDeathTest, public ::testing::WithParamInterface<Row> {};
TEST_P(AuraTable, Volleys) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Auras, AuraTable,
    ::testing::Values(
        Row{"commander grows after whole intervals only",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2}, 100.f);
              // Every 5 s the holder gains 10 MCOOL_P and 20 MHP. Nothing happens at time 0; the
              // volleys at 5, 10 and 15 s add up to 30 and 60.
              holder->m_BuffManager->AddBuff(E(43, 5.f, 10.f, 20.f));
              t.After(4.9f);
              EXPECT_EQ(t.Add(*holder).MCOOL_P, 0.f);
              t.After(10.2f);  // 15.1 s: three volleys
              EXPECT_FLOAT_EQ(t.Add(*holder).MCOOL_P, 30.f);
              EXPECT_FLOAT_EQ(t.Add(*holder).MHP, 60.f);
              EXPECT_FLOAT_EQ(holder->PlayerAttribute.attributeCurrent.MHP, 160.f);
              EXPECT_FLOAT_EQ(holder->CurrentHealth(), 100.f);  // room to heal, not health
              EXPECT_EQ(t.CountText("指挥官"), 3);
            }},
        Row{"commander's growth outlives the buff",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2}, 100.f);
              holder->m_BuffManager->AddBuff(E(43, 1.f, 10.f, 0.f));
              t.After(1.1f);
              // One volley has fired by now. Clearing the list removes the buff but not what it
              // has already added to the attributes.
              holder->m_BuffManager->ClearBuffList();
              EXPECT_FLOAT_EQ(t.Add(*holder).MCOOL_P, 10.f);
            }},
        Row{"beast fury grants the beasts only, the holder included",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2}, 200.f, {TRAMMELS::野兽});
              Figure* beast = t.Unit(TEAM::FRIEND, {2, 0, 0}, 200.f, {TRAMMELS::士兵, TRAMMELS::野兽});
              Figure* soldier = t.Unit(TEAM::FRIEND, {2, 0, 4}, 200.f, {TRAMMELS::士兵});
              Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2}, 200.f, {TRAMMELS::野兽});
              // Buff 11 is the sign of the grant. The second beast carries its bond behind another
              // one, so the whole bond list counts, not just its first entry.
              holder->m_BuffManager->AddBuff(E(44, 0.3f));
              t.Frames(2);
              EXPECT_NE(holder->m_BuffManager->GetOldBuff(11), nullptr);
              EXPECT_NE(beast->m_BuffManager->GetOldBuff(11), nullptr);
              EXPECT_EQ(soldier->m_BuffManager->GetOldBuff(11), nullptr);
              EXPECT_EQ(foe->m_BuffManager->GetOldBuff(11), nullptr);
            }},
        Row{"beast fury without beasts gives nothing",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2}, 200.f, {TRAMMELS::士兵});
              holder->m_BuffManager->AddBuff(E(44, 0.3f));
              t.Frames(2);
              EXPECT_EQ(holder->m_BuffManager->GetOldBuff(11), nullptr);
            }},
        Row{"transient enhancement of two on a side of one picks it once",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2});
              // Each second two allies are to gain 5 ATK for 3 s. The holder is the sole
              // candidate, and being picked twice in a volley would show as 10.
              holder->m_BuffManager->AddBuff(E(45, 1.f, 2.f, 5.f, 0.3f, 3.f));
              t.After(1.1f);
              EXPECT_FLOAT_EQ(t.Add(*holder).ATK, 5.f);
              t.After(3.f);  // the grants end after a5; the next volleys grant again
              // By 4.1 s four volleys have fired. Without expiry their grants would add up to 20;
              // at most three can overlap.
              EXPECT_LE(t.Add(*holder).ATK, 15.f);
            }},
        Row{"sustained attack growth reaches the allies present at each volley",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2});
              Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 0});
              Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
              // Every 5 s, type 1 (attack), 3 points. Unlike the commander's growth, the first
              // volley comes without waiting.
              holder->m_BuffManager->AddBuff(E(49, 5.f, 1.f, 3.f));
              t.Frames(2);  // Time 0: the first volley at once
              EXPECT_FLOAT_EQ(t.Add(*holder).ATK, 3.f);
              EXPECT_FLOAT_EQ(t.Add(*ally).ATK, 3.f);
              // Placed after the first volley, so it gets just the second one: 3 against the
              // holder's 6. The recipients are looked up anew for each volley.
              Figure* late = t.Unit(TEAM::FRIEND, {2, 0, 4});
              t.After(5.1f);
              EXPECT_FLOAT_EQ(t.Add(*holder).ATK, 6.f);
              EXPECT_FLOAT_EQ(t.Add(*late).ATK, 3.f);
              EXPECT_EQ(t.Add(*foe).ATK, 0.f);
              EXPECT_NE(std::find(t.battle.effects.begin(), t.battle.effects.end(), "effects/Effect_Growth"),
                        t.battle.effects.end());
            }},
        Row{"sustained growth of type 3 raises critical damage, another type nothing",
            [](AuraDeathTest& t) {
              Figure* a = t.Unit(TEAM::FRIEND, {2, 0, 2});
              Figure* b = t.Unit(TEAM::ENEMY, {5, 0, 2});
              // The second argument selects the attribute: 3 leads to CRT_D, while 16 matches none
              // and is ignored without an error.
              a->m_BuffManager->AddBuff(E(49, 5.f, 3.f, 4.f));
              b->m_BuffManager->AddBuff(E(49, 5.f, 16.f, 4.f));
              t.Frames(2);
              EXPECT_FLOAT_EQ(t.Add(*a).CRT_D, 4.f);
              EXPECT_EQ(t.Add(*b).MSPEED, 0.f);
              EXPECT_EQ(t.Add(*b).ATK, 0.f);
            }},
        Row{"rotten breath hits a large foe once a second, and breathes with nobody near",
            [](AuraDeathTest& t) {
              Figure* holder = t.Unit(TEAM::FRIEND, {2, 0, 2}, 200.f, {}, SHAPE::BIG);
              Figure* big = t.Unit(TEAM::ENEMY, {4, 0, 3}, 500.f, {}, SHAPE::BIG);
              Figure* far = t.Unit(TEAM::ENEMY, {6, 0, 0});
              auto near = holder->m_MoveContrl->GetNearFigure(1, TEAM::ENEMY, false);
              // Guards the layout: unless the large foe is the single enemy next to the holder,
              // the damage figures below prove nothing.
              ASSERT_TRUE(near && near->size() == 1 && near->front() == big) << "the fixture's large foe is next to the holder";
              // Counts the contacts between the holder's tiles and the foe. With two or more, a
              // strike per contact would hurt the same foe several times in one tick, which is
              // what the 20 below rules out.
              int touching = 0;
              // A large footprint can reach past the edge of the field, where its entries are
              // null.
              for (tilemap::TileEntity* mine : t.map->FigureTiles(holder->Position(), SHAPE::BIG))
                if (mine)
                  for (tilemap::ITileOccupant* o : t.map->GetTilesFigures(mine->Position(), 1.f, TEAM::ENEMY))
                    touching += o == big;
              ASSERT_GE(touching, 2) << "several of the holder's tiles touch the foe";
              holder->m_BuffManager->AddBuff(E(53, 50.f));  // 50 % of ATK 20
              t.After(1.5f);
              EXPECT_FLOAT_EQ(t.Lost(*big), 20.f);  // ticks at 0 and 1 s, 10 each
              EXPECT_EQ(t.Lost(*far), 0.f);
              // Taken before the near foe dies. The tick at 2 s then has no target and must still
              // add exactly one breath.
              const auto breaths = std::count(t.battle.effects.begin(), t.battle.effects.end(), "effects/Effect_Breath");
              t.Kill(*big);
              t.After(1.f);
              EXPECT_EQ(std::count(t.battle.effects.begin(), t.battle.effects.end(), "effects/Effect_Breath"), breaths + 1);
            }}),
    RowName<Row>);

// ---- the death actions ----

class DeathTable : public AuraDeathTest, public ::testing::WithParamInterface<Row> {};
TEST_P(DeathTable, OnDeath) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    DeathActions, DeathTable,
    ::testing::Values(
        Row{"3 repeated by team slot 3 strikes four distinct foes",
            [](AuraDeathTest& t) {
              // A 1 in slot 3 makes death actions run one extra time; the rows that set it expect
              // twice the strikes or hazards.
              t.battle.playerTable[3] = 1.f;
              Figure* owner = t.Unit(TEAM::FRIEND, {1, 0, 2});
              std::vector<Figure*> foes;
              for (int z = 0; z < 5; ++z) foes.push_back(t.Unit(TEAM::ENEMY, {5, 0, z}));
              t.CaptureLog();
              // Two foes per run for 10 % of MHP. Two runs give four strikes, and foes already
              // struck are left out of the second run.
              t.DiesWith(*owner, E(3, 2.f, 10.f));
              // The line is written once per death, not once per run.
              EXPECT_EQ(t.Logged("触发亡语：3"), 1);
              EXPECT_EQ(t.CountHurt(foes), 4);
              // Either untouched or struck once: 40 would mean that the second run picked the same
              // foe again.
              for (Figure* f : foes) EXPECT_TRUE(t.Lost(*f) == 0.f || t.Lost(*f) == 20.f);  // MHP 200 x 10 %
            }},
        Row{"3 with three foes strikes three and ends",
            [](AuraDeathTest& t) {
              t.battle.playerTable[3] = 1.f;
              Figure* owner = t.Unit(TEAM::FRIEND, {1, 0, 2});
              std::vector<Figure*> foes;
              for (int z = 0; z < 3; ++z) foes.push_back(t.Unit(TEAM::ENEMY, {5, 0, z}));
              // Four strikes are wanted but only three foes exist. The picking has to stop when
              // the candidates run out instead of repeating one or looping on.
              t.DiesWith(*owner, E(3, 2.f, 10.f));
              EXPECT_EQ(t.CountHurt(foes), 3);
              for (Figure* f : foes) EXPECT_FLOAT_EQ(t.Lost(*f), 20.f);
            }},
        Row{"30 of a friend gains gold and strikes by the gold after the gain",
            [](AuraDeathTest& t) {
              t.battle.gold = 40;
              Figure* owner = t.Unit(TEAM::FRIEND, {1, 0, 2});
              std::vector<Figure*> foes{t.Unit(TEAM::ENEMY, {5, 0, 1}), t.Unit(TEAM::ENEMY, {5, 0, 3})};
              // The gain of 10 comes first, so the strike uses 50 gold. Striking before the gain
              // would use 40 and take 20 instead of 25.
              t.DiesWith(*owner, E(30, 10.f, 5.f, 50.f, 100.f));
              EXPECT_EQ(t.battle.gold, 50);
              for (Figure* f : foes) EXPECT_FLOAT_EQ(t.Lost(*f), 25.f);  // 50 x min(100, 50) / 100
            }},
        Row{"30 of an enemy does nothing",
            [](AuraDeathTest& t) {
              t.battle.gold = 40;
              Figure* owner = t.Unit(TEAM::ENEMY, {5, 0, 2});
              Figure* foe = t.Unit(TEAM::FRIEND, {1, 0, 2});
              // The same record as for the friend, but neither the gold nor the strike happens
              // when the owner is an enemy.
              t.DiesWith(*owner, E(30, 10.f, 5.f, 50.f, 100.f));
              EXPECT_EQ(t.battle.gold, 40);
              EXPECT_EQ(t.Lost(*foe), 0.f);
            }},
        Row{"89 shows a text per survivor at one place and raises their attack",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::FRIEND, {2, 0, 2});
              std::vector<Figure*> allies{t.Unit(TEAM::FRIEND, {1, 0, 0}), t.Unit(TEAM::FRIEND, {1, 0, 2}),
                                          t.Unit(TEAM::FRIEND, {1, 0, 4})};
              Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
              // The owner is dead by then, so three texts for four friends placed.
              t.DiesWith(*owner, E(89, 3.f));
              ASSERT_EQ(t.CountText("友方单位攻击加3！"), 3);
              std::vector<engine::Vector3> at;
              for (const auto& text : t.battle.flyStrings.texts)
                if (text.text == "友方单位攻击加3！") at.push_back(text.position);
              EXPECT_EQ(at[0], at[1]);
              EXPECT_EQ(at[1], at[2]);
              for (Figure* a : allies) EXPECT_FLOAT_EQ(t.Add(*a).ATK, 3.f);
              EXPECT_EQ(t.Add(*foe).ATK, 0.f);
            }},
        Row{"170 leaves a sludge on every tile around the owner for every repeat",
            [](AuraDeathTest& t) {
              t.battle.playerTable[3] = 1.f;
              Figure* owner = t.Unit(TEAM::FRIEND, {3, 0, 2});
              // Asked from the field itself, so the expected count follows its layout; the lower
              // bound keeps the row from passing with hardly any tiles.
              const std::size_t tiles = t.map->AreaTiles({3, 0, 2}, 1.f).size();
              ASSERT_GE(tiles, 5u);
              t.DiesWith(*owner, E(170, 5.f, 3.f, 0.f, 10.f));
              // Both runs cover the same tiles, so two sludges lie on each of them. A sludge
              // doesn't replace one that is already there.
              EXPECT_EQ(t.Count<Sludge>(), static_cast<int>(tiles * 2));
              EXPECT_EQ(t.Count<PoisonouMist>(), 0);
            }},
        Row{"a sludge of (5, 3) takes 10 a second off 200 MHP and keeps the foe slowed",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::FRIEND, {3, 0, 2});
              Figure* foe = t.Unit(TEAM::ENEMY, {4, 0, 2});
              Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 2});
              // A single run, so the foe stands in one sludge: 5 % of 200 MHP is 10 per tick.
              // Ticks come at 1, 2, 3 and 4 s, and the last one still lands before the sludge
              // goes, which makes 40 in the end.
              t.DiesWith(*owner, E(170, 5.f, 3.f, 0.f, 4.f));
              t.After(0.9f);
              EXPECT_EQ(t.Lost(*foe), 0.f);  // the first tick comes after 1 s
              t.After(0.2f);
              EXPECT_FLOAT_EQ(t.Lost(*foe), 10.f);
              EXPECT_FLOAT_EQ(t.Add(*foe).MSPEED, -2.f);
              t.After(2.f);
              EXPECT_FLOAT_EQ(t.Lost(*foe), 30.f);
              EXPECT_FLOAT_EQ(t.Add(*foe).MSPEED, -2.f);  // renewed, not stacked
              EXPECT_EQ(t.Lost(*ally), 0.f);              // its own side is spared
              t.After(1.5f);                              // gone after a4 = 4 s
              EXPECT_EQ(t.Count<Sludge>(), 0);
              EXPECT_FLOAT_EQ(t.Lost(*foe), 40.f);
            }},
        Row{"172 mists poison the foe standing in them",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::ENEMY, {3, 0, 2});
              Figure* foe = t.Unit(TEAM::FRIEND, {2, 0, 2});
              // Here the owner is an enemy and the victim a friend: the hazard works against the
              // side opposite to its owner. Buff 114 is the poison.
              t.DiesWith(*owner, E(172, 0.f, 0.f, 0.f, 3.f));
              EXPECT_GT(t.Count<PoisonouMist>(), 0);
              t.After(1.1f);
              EXPECT_NE(foe->m_BuffManager->GetOldBuff(114), nullptr);
            }},
        Row{"167 strikes the foes around and marks them for the chain",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::ENEMY, {3, 0, 2});
              Figure* near = t.Unit(TEAM::FRIEND, {2, 0, 2});
              Figure* far = t.Unit(TEAM::FRIEND, {1, 0, 0});
              Figure* own = t.Unit(TEAM::ENEMY, {4, 0, 2});
              // near stands on the next tile, far is out of reach, and own is just as close as
              // near but belongs to the owner's side.
              t.DiesWith(*owner, E(167, 30.f));
              EXPECT_FLOAT_EQ(t.Lost(*near), 30.f);
              EXPECT_NE(near->m_BuffManager->GetOldBuff(168), nullptr);
              EXPECT_EQ(t.Lost(*far), 0.f);
              EXPECT_EQ(t.Lost(*own), 0.f);
            }},
        Row{"a 168 chain kills each unit once",
            [](AuraDeathTest& t) {
              std::vector<Figure*> line;
              for (int x = 1; x <= 4; ++x) line.push_back(t.Unit(TEAM::FRIEND, {x, 0, 2}, 40.f));
              Figure* last = t.Unit(TEAM::FRIEND, {5, 0, 2}, 200.f);
              // Each death strikes its neighbours for 50, more than their 40 health, so one kill
              // runs down the line. Unlike 167, the 168 action hurts the unit's own side.
              for (Figure* f : line) f->m_BuffManager->AddBuff(E(168, 50.f));
              t.CaptureLog();
              // The whole chain runs inside this call. Each dying unit also has its dead
              // predecessor as a neighbour, which must not die, or act, a second time.
              t.Kill(*line[0]);
              for (Figure* f : line) EXPECT_EQ(std::count(t.battle.deaths.begin(), t.battle.deaths.end(), f), 1);
              EXPECT_EQ(t.battle.deaths.size(), 4u);
              EXPECT_EQ(t.Logged("触发亡语：168"), 4);
              // The last unit touches just the fourth of the line, so it takes one strike and
              // survives.
              EXPECT_FLOAT_EQ(t.Lost(*last), 50.f);
            }},
        Row{"166 repeated strikes each foe and kills it once",
            [](AuraDeathTest& t) {
              t.battle.playerTable[3] = 1.f;
              Figure* owner = t.Unit(TEAM::FRIEND, {1, 0, 2});
              std::vector<Figure*> foes{t.Unit(TEAM::ENEMY, {5, 0, 1}, 100.f), t.Unit(TEAM::ENEMY, {5, 0, 3}, 400.f)};
              // Two runs of 150. The small foe falls in the first and must not be recorded as dead
              // again in the second; the large one takes both, 300 of its 400.
              t.DiesWith(*owner, E(166, 150.f));
              EXPECT_EQ(t.battle.deaths.size(), 2u);  // the owner and the small foe, once
              EXPECT_EQ(std::count(t.battle.deaths.begin(), t.battle.deaths.end(), foes[0]), 1);
              EXPECT_FLOAT_EQ(t.Lost(*foes[1]), 300.f);
            }},
        Row{"163 stuns every foe",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
              t.DiesWith(*owner, E(163, 2.f));
              // Read from the stun slot right after the kill, so the stun is in place without a
              // frame passing.
              EXPECT_EQ(foe->m_BuffList[Slot::Stunned].arg1, 1.f);
            }},
        Row{"42 strikes the foes next to the footprint without an attacker",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::FRIEND, {3, 0, 2});
              Figure* near = t.Unit(TEAM::ENEMY, {4, 0, 2});
              Figure* far = t.Unit(TEAM::ENEMY, {6, 0, 2});
              Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 2});
              // The ally is as close as near but is spared, in contrast to 160, which strikes both
              // sides.
              t.DiesWith(*owner, E(42, 40.f));
              EXPECT_FLOAT_EQ(t.Lost(*near), 40.f);
              EXPECT_EQ(t.Lost(*far), 0.f);
              EXPECT_EQ(t.Lost(*ally), 0.f);
            }},
        Row{"160 strikes both sides around, 169 by the owner's attack, 35 random foes by attack",
            [](AuraDeathTest& t) {
              Figure* a = t.Unit(TEAM::FRIEND, {2, 0, 1});
              Figure* foe = t.Unit(TEAM::ENEMY, {3, 0, 1});
              Figure* ally = t.Unit(TEAM::FRIEND, {1, 0, 1});
              // 15 damage to friend and foe alike within reach.
              t.DiesWith(*a, E(160, 15.f));
              EXPECT_FLOAT_EQ(t.Lost(*foe), 15.f);
              EXPECT_FLOAT_EQ(t.Lost(*ally), 15.f);
              Figure* b = t.Unit(TEAM::FRIEND, {2, 0, 3});
              Figure* near = t.Unit(TEAM::ENEMY, {3, 0, 3});
              t.DiesWith(*b, E(169, 50.f));  // 50 % of ATK 20
              EXPECT_FLOAT_EQ(t.Lost(*near), 10.f);
              Figure* c = t.Unit(TEAM::FRIEND, {1, 0, 4});
              // Both foes carry damage from the two earlier deaths, so the last action is measured
              // as a difference: two foes x 20 = 40, although five picks are allowed.
              const float before = t.Lost(*foe) + t.Lost(*near);
              t.DiesWith(*c, E(35, 5.f, 100.f));  // more picks than foes: each once, ATK 20
              EXPECT_FLOAT_EQ(t.Lost(*foe) + t.Lost(*near) - before, 40.f);
            }},
        Row{"a removal without death does nothing",
            [](AuraDeathTest& t) {
              Figure* owner = t.Unit(TEAM::FRIEND, {1, 0, 2});
              Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
              owner->m_BuffManager->AddBuff(E(3, 2.f, 10.f));
              // The capture starts before the removal, so the zero below is a real count.
              t.CaptureLog();
              owner->Delect();
              t.Frames(2);
              EXPECT_EQ(t.Logged("触发亡语"), 0);
              EXPECT_EQ(t.Lost(*foe), 0.f);
            }}),
    RowName<Row>);

// ---- leaving a unit behind ----

class LeaveUnitTest : public AuraDeathTest {
 protected:
  void SetUp() override {
    AuraDeathTest::SetUp();
    // Stands in for the battle's way of creating units: places the unit on the tile of the given
    // position and records it. map is read at the time of the call, so a replaced field is picked
    // up.
    battle.create = [this](const FigureConfig& c, TEAM team, engine::Vector3 at) {
      Figure* f = Place(c, team, map->WorldPosToTile(at, map->TileSize));
      made.push_back(f);
      return f;
    };
  }
  std::vector<Figure*> made;
};

// The 30 of the record and the 10 set under 66 make a threshold of 40. A roll of 40 still leaves a
// unit, 41 doesn't.
TEST_F(LeaveUnitTest, TheRollDecidesAtItsBoundaryAndTheNewUnitChasesAtOnce) {
  for (int roll : {40, 41}) {
    SCOPED_TRACE(roll);
    made.clear();
    Figure* owner = Unit(TEAM::FRIEND, {2, 0, 2});
    Set(*owner, 66, 10.f);
    // Read before the kill, to compare with the place of the new unit.
    const engine::Vector3 at = owner->Position();
    owner->m_BuffManager->AddBuff(E(162, 30.f));
    // Seeded right before the kill, so that no other random draw comes between the seed and the
    // roll.
    SeedRollInto(0, roll, roll);
    Kill(*owner);
    if (roll == 41) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    Figure* left = made[0];
    EXPECT_TRUE(left->FigureConfig.ID == 34 || left->FigureConfig.ID == 35) << left->FigureConfig.ID;
    EXPECT_EQ(left->m_Team, TEAM::FRIEND);
    EXPECT_EQ(left->Position(), at);
    // Checked without running a frame: the new unit is already chasing when the kill returns.
    EXPECT_EQ(left->StateMachine.CurrentFigureState, left->ChaseState.get());
    // The left unit occupies the tile on which the next round places its owner, so it has to go
    // first; the frame lets its removal take effect.
    Kill(*left);
    Frames(1);
  }
}

TEST_F(LeaveUnitTest, AnOwnerWithoutTilesLeavesNothing) {
  // Off the grid: the footprint holds no tile.
  Figure* off = Unit(TEAM::FRIEND, {9, 0, 9});
  // Moves the transform itself to the far position, so the footprint lookup at death really starts
  // from there.
  off->transform()->SetPosition(map->WorldPosition({9, 0, 9}));
  // With 200 here and 100 in the record the roll can't fail, so an empty result comes from the
  // lack of tiles.
  Set(*off, 66, 200.f);
  DiesWith(*off, E(162, 100.f));
  EXPECT_TRUE(made.empty());
  // A large owner at the edge: only its existing tiles are candidates.
  Figure* edge = Unit(TEAM::FRIEND, {0, 0, 0}, 200.f, {}, SHAPE::BIG);
  std::vector<tilemap::TileEntity*> tiles = map->FigureTiles(edge->Position(), SHAPE::BIG);
  // Makes sure that part of the footprint lies outside the field; otherwise the null entries
  // wouldn't be tried at all.
  ASSERT_NE(std::count(tiles.begin(), tiles.end(), nullptr), 0);
  Set(*edge, 66, 200.f);
  DiesWith(*edge, E(162, 100.f));
  ASSERT_EQ(made.size(), 1u);
  // The chosen place has to be a real tile and not one of the null entries.
  EXPECT_NE(map->Tile(made[0]->Position()), nullptr);
}

// ---- the hazards ----

TEST_F(AuraDeathTest, AHazardOfAReplacedBattlefieldDoesNothing) {
  Figure* owner = Unit(TEAM::FRIEND, {3, 0, 2});
  DiesWith(*owner, E(170, 5.f, 3.f, 0.f, 5.f));
  ASSERT_GT(Count<Sludge>(), 0);
  for (Sludge* s : world.FindObjectsOfType<Sludge>()) EXPECT_NE(s->Tile(), nullptr);
  // Replaces the field while the sludges live on. Their Tile() has to turn null rather than point
  // into the old field.
  map = MakeField();  // the old field is gone
  for (Sludge* s : world.FindObjectsOfType<Sludge>()) EXPECT_EQ(s->Tile(), nullptr);
  After(2.1f);  // ticks run, touching nothing
  // Only 2.1 of their 5 s have passed, so the sludges are still there: losing the tile doesn't end
  // them early.
  EXPECT_GT(Count<Sludge>(), 0);
}

TEST_F(AuraDeathTest, AHazardAfterTheBattleStillSlowsButNoLongerHurts) {
  Figure* owner = Unit(TEAM::FRIEND, {3, 0, 2});
  Figure* foe = Unit(TEAM::ENEMY, {4, 0, 2});
  DiesWith(*owner, E(170, 5.f, 3.f, 0.f, 5.f));
  // The phase changes after the hazards are laid, so the action itself still ran during the
  // battle.
  battle.type = GAME_TYPE::WAIT_START;
  // Long enough for the first tick at 1 s, which brings the slow (171) but no damage.
  After(1.1f);
  EXPECT_EQ(Lost(*foe), 0.f);
  EXPECT_NE(foe->m_BuffManager->GetOldBuff(171), nullptr);
}

TEST_F(AuraDeathTest, TheMarkOfTheCarrierShowsForItsOwnId) {
  Figure* unit = Unit(TEAM::FRIEND, {3, 0, 2});
  // The ID of the record selects the child to show: 30 lights BadgeGold and leaves Badge dark, 42
  // lights Badge.
  BuffBase* bounty = unit->m_BuffManager->AddBuff(E(30, 10.f));
  BuffBase* blast = unit->m_BuffManager->AddBuff(E(42, 10.f));
  ASSERT_NE(bounty, nullptr);
  ASSERT_NE(blast, nullptr);
  EXPECT_TRUE(bounty->transform()->Find("BadgeGold")->gameObject()->activeSelf());
  EXPECT_FALSE(bounty->transform()->Find("Badge")->gameObject()->activeSelf());
  EXPECT_TRUE(blast->transform()->Find("Badge")->gameObject()->activeSelf());
}

// ---- hostile content: templates and records the death action reads ----

struct HostileCase {
  const char* name;
  const char* fields;  // of the death action's template
  int id;
  bool dropLeftUnits = false;
};
std::ostream& operator<<(std::ostream& os, const HostileCase& c) { return os << c.name; }

class HostileDeathContent : public AuraDeathTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDeathContent, TheActionSkipsWhatIsMissing) {
  const HostileCase& c = GetParam();
  // Each stream is a temporary that closes at the end of its statement, so the file is complete
  // before the kill makes the action read it. NoHazard is a valid template that just lacks a
  // hazard component.
  std::ofstream(contentDir + "/templates/test/NoHazard.json")
      << R"({"name": "NoHazard", "components": [{"type": "PSEffectBase", "fields": {}}]})";
  std::ofstream(contentDir + "/templates/test/HostileDeath.json")
      << R"({"name": "HostileDeath", "components": [{"type": "Buff_DeadAction", "fields": )" << c.fields << "}]}";
  // Points the record of this id at the template above, so the usual AddBuff path loads the broken
  // content.
  root->BuffLibConfig.Dic.Get(c.id)->m_Buffprefab = "test/HostileDeath";
  if (c.dropLeftUnits) {
    // 162 chooses between these two figures, so both have to go for it to find none.
    root->FigureLibConfig.dic.erase(34);
    root->FigureLibConfig.dic.erase(35);
  }
  std::vector<Figure*> made;
  battle.create = [&](const FigureConfig& config, TEAM team, engine::Vector3 at) {
    Figure* f = Place(config, team, map->WorldPosToTile(at, map->TileSize));
    made.push_back(f);
    return f;
  };
  Figure* owner = Unit(TEAM::FRIEND, {3, 0, 2});
  Figure* foe = Unit(TEAM::ENEMY, {4, 0, 2});
  // Keeps the roll of 162 from failing, so that the empty result is due to the content; the other
  // ids are tested with the same setting.
  Set(*owner, 66, 200.f);
  // A hazard of this record would last 2 s and take 100 % of MHP per tick. After 1.5 s it would
  // still exist and would have ticked once, so zero objects and zero loss show that none was made.
  DiesWith(*owner, E(c.id, 100.f, 3.f, 0.f, 2.f));
  After(1.5f);
  EXPECT_EQ(Count<Sludge>() + Count<PoisonouMist>(), 0);
  EXPECT_EQ(Lost(*foe), 0.f);
  EXPECT_TRUE(made.empty());
}

// The texts are inserted as they stand as the fields of the template. They cover a path that leads
// nowhere, a template without the needed component, an absent or empty entry, a badge name without
// a child, null in place of a table, and a library without the figures.
INSTANTIATE_TEST_SUITE_P(
    Content, HostileDeathContent,
    ::testing::Values(
        HostileCase{"sludge template missing", R"({"EffectObj": {"污泥": "test/NoSuchTemplate"}})", 170},
        HostileCase{"sludge template without the hazard", R"({"EffectObj": {"污泥": "test/NoHazard"}})", 170},
        HostileCase{"mist entry missing", R"({"EffectObj": {"污泥": "hazards/Sludge"}})", 172},
        HostileCase{"mist entry empty", R"({"EffectObj": {"毒雾": ""}})", 172},
        HostileCase{"badge child missing", R"({"EffectDic": {"170": "NoSuchChild"}, "EffectObj": {}})", 170},
        HostileCase{"both tables null", R"({"EffectDic": null, "EffectObj": null})", 170},
        HostileCase{"left units missing from the library", R"({})", 162, true}),
    RowName<HostileCase>);

}  // namespace
