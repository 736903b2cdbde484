/*
 * Plays the buff records of the content on units of a small combat field and compares slots,
 * attributes, shield and health with fixed numbers as game time runs. Most checks follow one path:
 * place a unit, take the time, give a buff through its BuffManager, run on and read again. Plain
 * effects are rows of one table and figures whose strikes or states hand out effects are rows of
 * another, while rulings that need more steps have tests of their own. The last tests remove a
 * giver from the loaded content and expect the content check to name the effects left without one.
 * Global switches such as the pause and the buff log are put back by the test that sets them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "buffs/SkillLaunchBase.h"
#include "buffs/SkillTestObjects.h"
#include "run/ContentValidator.h"
#include "core/GameLog.h"
#include "core/GameModel.h"
#include "engine/data/Log.h"
#include "engine/physics/Collider.h"
#include "support/CombatFixture.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"
#include "units/FigureStrike.h"

namespace {

// The game's own buff records, as the content sets them, on the combat field.
class BuffCatalogueTest : public CombatFixture {
 protected:
  BuffCatalogueTest() : CombatFixture(false) {}

  void SetUp() override {
    CombatFixture::SetUp();
    // A poison of power 10, so the team bonus gives a whole number.
    std::ofstream(contentDir + "/templates/test/Poison10.json")
        << R"({"name": "Poison10", "components": [{"type": "BuffMethysisState", "fields": {"power": 10}}]})";
  }

  // The content check's lines about effect records that nothing gives.
  std::vector<std::string> GivenByNothing() const {
    std::vector<std::string> out;
    // Keeps just the messages with this wording, so unrelated content errors do not disturb the
    // tests that use the list. The text has to match the validator's message: if it changed there,
    // the check for an empty list would still pass, and the tests that expect two errors would be
    // the ones to fail.
    for (const std::string& e : ValidateContent(*root, nullptr, KnownAssets::FromContent()).errors)
      if (e.find("is given by no") != std::string::npos) out.push_back(e);
    return out;
  }

  // The health of 200 is what the expected numbers of the effect table are counted from, unless a
  // row sets its own mhp. It is set on the configuration before placing, so the unit enters the
  // field with it.
  Figure* Unit(TEAM team = TEAM::ENEMY, float mhp = 200.f, engine::Vector3Int at = {3, 0, 2}) {
    FigureConfig c = Melee();
    c.attributeBase.MHP = mhp;
    return Place(c, team, at);
  }
  // Places a copy of a content figure, so the changes below do not reach the library. An id
  // without a record gives null, which callers have to check before they use the unit.
  Figure* Carrier(int id, TEAM team, engine::Vector3Int at) {
    const FigureConfig* record = root->FigureLibraryFor(id).Get(id);
    if (!record) return nullptr;
    FigureConfig c = *record;
    // The procs are the same for both attack types; a melee carrier strikes without a bullet.
    c.AttackType = ATTACK_TYPE::MELEE;
    c.AttackEffect = "effects/Effect_Slash";
    c.Shape = SHAPE::NORMAL;
    return Place(c, team, at);
  }
  // Takes the buff id, which can differ from the effect id that was given: effect 88, for example,
  // is logged as buff 87. The result is null when the unit does not carry the buff.
  static BuffBase* Buff(const Figure& f, int buffId) { return f.m_BuffManager->GetOldBuff(buffId); }
  // Runs until that many seconds after the mark.
  void After(float seconds) { RunUntil(mark + seconds); }
  // Call this before the gifts whose duration is measured. Both later looks count from the same
  // mark, so After(0.5) followed by After(1.2) ends 1.2 seconds after it, not 1.7.
  void Mark() { mark = engine::Time::time(); }

  float mark = 0.f;
};

// ---- helpers shared by every behaviour ----

TEST(BuffPatterns, PickCountsFollowTheTwoRules) {
  struct Row {
    float n;
    int size, upTo, whole;
  };
  // UpToPicks rounds a fraction up and IntPicks cuts it off, and both stay between 0 and the list
  // size. So 2.5 of 5 gives 3 and 2, 0.5 gives 1 and 0, 7 of 3 gives 3 twice, and -1 gives 0
  // twice. The 2.9 row tells cutting off from rounding to the nearest, which would give 3.
  for (const Row& r : {Row{2.5f, 5, 3, 2}, Row{0.f, 5, 0, 0}, Row{7.f, 3, 3, 3}, Row{-1.f, 5, 0, 0},
                       Row{0.5f, 5, 1, 0}, Row{2.9f, 5, 3, 2}, Row{3.f, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(r.n) + " of " + std::to_string(r.size));
    EXPECT_EQ(combat::UpToPicks(r.n, r.size), r.upTo);
    EXPECT_EQ(combat::IntPicks(r.n, r.size), r.whole);
  }
}

TEST_F(BuffCatalogueTest, PicksComeFromACopyDistinctAndNearestFirst) {
  // The units stand on (5,0,0), (4,0,1), (5,0,2), (4,0,3) and (5,0,4). Counted in tile
  // coordinates, their squared distances from the origin are 25, 17, 29, 25 and 41. Index 1 is
  // therefore the single nearest and index 4 the single farthest, while two units in between tie
  // and have no fixed order.
  for (int z = 0; z < 5; ++z) Unit(TEAM::ENEMY, 200.f, {5 - (z % 2), 0, z});
  ASSERT_EQ(battle.enemies.size(), 5u);
  std::vector<engine::Ref<Figure>> copy = combat::TeamCopy(&battle, TEAM::ENEMY);
  // RandomPicks takes the chosen units out of the vector it is given, which is why a unit cannot
  // be drawn twice and why two of the five remain in the copy. TeamCopy supplies a vector of its
  // own, so the battle keeps its five.
  const std::vector<engine::Ref<Figure>> picked = combat::RandomPicks(copy, combat::UpToPicks(2.5f, 5));
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_NE(picked[0].get(), picked[1].get());
  EXPECT_NE(picked[1].get(), picked[2].get());
  EXPECT_NE(picked[0].get(), picked[2].get());
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(battle.enemies.size(), 5u);  // the live list is untouched

  const auto near = combat::ByDistance(combat::TeamCopy(&battle, TEAM::ENEMY), map->WorldPosition({0, 0, 0}), PriorityQueueMode::less);
  ASSERT_EQ(near.size(), 5u);
  EXPECT_EQ(near.front().get(), battle.enemies[1]);  // (4, 0, 1)
  const auto far = combat::ByDistance(combat::TeamCopy(&battle, TEAM::ENEMY), map->WorldPosition({0, 0, 0}), PriorityQueueMode::greater);
  EXPECT_EQ(far.front().get(), battle.enemies[4]);
}

TEST_F(BuffCatalogueTest, TheOuterRingLeavesTheInnerRingOut) {
  Figure* centre = Unit(TEAM::FRIEND, 200.f, {3, 0, 2});
  // One tile from the centre, this unit must be missing from the result, while the one two tiles
  // away must be in it. The size check below is what proves the exclusion.
  Figure* inner = Unit(TEAM::ENEMY, 200.f, {4, 0, 2});
  Figure* outer = Unit(TEAM::ENEMY, 200.f, {5, 0, 2});
  const auto ring = combat::OuterRing(*centre, TEAM::ENEMY);
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_EQ(ring[0].get(), outer);
  (void)inner;
}

// Records the units a skill object is told to strike; lists them only when told to.
class RecordingSkill : public SkillLaunchBase {
 public:
  std::vector<Figure*> hits;
  bool list = false;
  // The relay looks at AttackObjList to see whether a unit has been dealt with. Leaving the unit
  // off the list, as happens while list is false, means that the next contact reports it again.
  void AttackArea(Figure& unit) override {
    hits.push_back(&unit);
    if (list) AttackObjList.emplace_back(&unit);
  }
};

TEST_F(BuffCatalogueTest, TheAreaRelayReportsTheAimedSideUntilTheObjectListsAUnit) {
  Figure* friendUnit = Unit(TEAM::FRIEND, 200.f, {1, 0, 1});
  Figure* aimed = Unit(TEAM::ENEMY, 200.f, {4, 0, 1});
  Figure* other = Unit(TEAM::ENEMY, 200.f, {4, 0, 3});
  auto collider = [](Figure* f) { return f->gameObject()->GetComponent<engine::Collider>(); };
  ASSERT_NE(collider(aimed), nullptr);

  engine::GameObject* go = engine::NewObject("Skill");
  auto* skill = go->AddComponent<RecordingSkill>();
  // The area sits on a child object and hands its contacts to m_Belonger, so it can be pointed at
  // another skill later in this test without being rebuilt.
  auto* area = engine::NewObject("Area", go->transform())->AddComponent<SkillAttackArea>();
  area->m_Belonger = skill;
  skill->Init(*friendUnit, SkillData{7, 1.f, 2.f, 3.f, 4.f, 5.f});
  EXPECT_EQ(skill->SkillData.arg5, 5.f);
  skill->SetTarget(aimed);

  area->OnTriggerStay(collider(friendUnit));
  area->OnTriggerStay(collider(aimed));
  area->OnTriggerStay(collider(aimed));
  // The friend is dropped because the skill is aimed at an enemy. The aimed unit arrives twice
  // because nothing has listed it: contact alone does not limit a skill to one hit per unit.
  EXPECT_EQ(skill->hits, (std::vector<Figure*>{aimed, aimed}));
  skill->list = true;
  area->OnTriggerStay(collider(aimed));
  area->OnTriggerStay(collider(aimed));
  // With listing on, the third report puts the unit on the list and the fourth contact is
  // swallowed, so the count goes from 2 to 3 and not to 4.
  EXPECT_EQ(skill->hits.size(), 3u);

  // The target gone: the side taken when it was set still holds.
  engine::Destroy(aimed->gameObject());
  // The frame lets the destruction take effect before the next contact. The relay must then work
  // from the stored side, as there is no target left to ask for its team.
  Frames(1);
  area->OnTriggerStay(collider(other));
  EXPECT_EQ(skill->hits.back(), other);

  // Aimed at a tile: the side set by the launcher.
  auto* tileSkill = engine::NewObject("TileSkill")->AddComponent<RecordingSkill>();
  // This skill gets neither Init nor SetTarget, so TargetTeam is all the relay has to go by. The
  // enemy that was accepted a moment ago is now refused and the friend is taken.
  area->m_Belonger = tileSkill;
  tileSkill->TargetTeam = TEAM::FRIEND;
  area->OnTriggerStay(collider(other));
  area->OnTriggerStay(collider(friendUnit));
  EXPECT_EQ(tileSkill->hits, (std::vector<Figure*>{friendUnit}));
}

TEST_F(BuffCatalogueTest, ASkillObjectStaysStillWhilePaused) {
  Figure* owner = Unit(TEAM::FRIEND, 200.f, {1, 0, 2});
  auto* skill = engine::NewObject("Skill_Test2")->AddComponent<Skill_Test2>();
  // The flag is global and would hold up later tests as well. The checks before it is cleared are
  // EXPECTs, which do not leave the test early, so the reset further down is reached even when one
  // of them fails.
  GameModel::isPause = true;
  skill->Init(*owner);
  // Init works out the power even during the pause; just the movement waits. The position is then
  // compared exactly, since a paused object may not drift at all.
  EXPECT_EQ(skill->SkillPower, 50.f);  // ATK 20 x 2.5
  const engine::Vector3 start = skill->transform()->position();
  Frames(10);
  EXPECT_EQ(skill->transform()->position(), start);
  GameModel::isPause = false;
  Frames(10);
  EXPECT_GT(engine::Vector3::Distance(skill->transform()->position(), start), 2.f);
}

// ---- every effect id on a unit, at its start, mid-way and after its end ----

using Read = std::function<float(const Figure&)>;
// Builds a reader for arg1 of one slot. The slot is the place where an effect keeps its state and
// need not equal the effect's id: 102 is read at 161, 179 at 180, 58 at 59 and 88 at 87.
Read SlotA1(int slot) {
  return [slot](const Figure& f) { return f.m_BuffList[static_cast<std::size_t>(slot)].arg1; };
}
const Read kHp = [](const Figure& f) { return f.CurrentHealth(); };
const Read kShield = [](const Figure& f) { return f.CurrentShield(); };
// MSHIELD is read from the current attributes, whereas the readers below take the added share,
// which is 0 on a unit without effects. Their expected numbers are thus the bare change, such as
// -50 for a freeze.
const Read kMShield = [](const Figure& f) { return f.PlayerAttribute.attributeCurrent.MSHIELD; };
const Read kAspeedP = [](const Figure& f) { return f.PlayerAttribute.attributeAddValue.ASPEED_P; };
const Read kMcoolP = [](const Figure& f) { return f.PlayerAttribute.attributeAddValue.MCOOL_P; };
const Read kMspeed = [](const Figure& f) { return f.PlayerAttribute.attributeAddValue.MSPEED; };
const Read kAtkP = [](const Figure& f) { return f.PlayerAttribute.attributeAddValue.ATK_P; };
const Read kAtk = [](const Figure& f) { return f.PlayerAttribute.attributeAddValue.ATK; };
// Turns the presence of buff 114 into 1 or 0, so a row can test how long a poison lasts without
// depending on its damage.
const Read kPoisoned = [](const Figure& f) { return f.m_BuffManager->GetOldBuff(114) ? 1.f : 0.f; };

// One value to watch and what it must be at the three looks: right after the gifts, mid-way and
// after the end.
struct Probe {
  const char* what;
  Read read;
  float start, mid, after;
};

// One row of the effect table. The times mid and after both count from the moment of the gifts, so
// after has to be the larger one. Choose them clear of a tick or an end, as a look at the very
// moment would depend on the frame step.
struct EffectCase {
  const char* name;
  std::vector<SkillData> gifts;
  float mid, after;  // seconds
  std::vector<Probe> probes;
  float mhp = 200.f;
  // Runs before the gifts and can therefore change what an effect reads as it starts: the player
  // table, the battle type, the content record or a slot of the unit.
  std::function<void(FakeBattle&, GameRoot&, Figure&)> before = nullptr;  // ahead of the gifts
  // Runs before the first look, so its result already belongs to the start values. In the shield
  // row the 30 damage has been dealt by then, and the shield starts at 20 instead of 50.
  std::function<void(Figure&)> between = nullptr;                      // right after them
};
// Lets the test framework print a failing row by its name instead of dumping the bytes of the
// structure.
std::ostream& operator<<(std::ostream& os, const EffectCase& c) { return os << c.name; }

SkillData E(int id, float a1 = 0.f, float a2 = 0.f, float a3 = 0.f) { return SkillData{id, a1, a2, a3, 0.f, 0.f}; }

class EffectTable : public BuffCatalogueTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTable, StartMidAndEnd) {
  const EffectCase& c = GetParam();
  Figure* unit = Unit(TEAM::ENEMY, c.mhp);
  ASSERT_NE(unit, nullptr);
  if (c.before) c.before(battle, *root, *unit);
  Mark();
  for (const SkillData& gift : c.gifts) unit->m_BuffManager->AddBuff(gift);
  if (c.between) c.between(*unit);
  // No frame has run since the gifts, so whatever a row expects at the start must have been done
  // inside AddBuff itself.
  for (const Probe& p : c.probes) EXPECT_FLOAT_EQ(p.read(*unit), p.start) << p.what << " at the start";
  After(c.mid);
  for (const Probe& p : c.probes) EXPECT_FLOAT_EQ(p.read(*unit), p.mid) << p.what << " mid-way";
  After(c.after);
  for (const Probe& p : c.probes) EXPECT_FLOAT_EQ(p.read(*unit), p.after) << p.what << " after the end";
}

// The place of the duration differs by effect: it is the first argument for 161 and 80, the second
// for 137 and 19, and the third for 10, 11 and 176. Effects given twice show two ways of adding
// up. Two silts of 1 and 2 seconds slow by 60 together and by 30 once the shorter one is over,
// while two cannot-moves count 2, then 1, then 0 in their slot. The burn rows cover small, middle
// and large health: 1, 2 and 100 points a tick on 20, 125 and 8000 MHP.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, EffectTable,
    ::testing::Values(
        EffectCase{"interrupt", {E(129, 1.f, 0.5f)}, 0.3f, 0.7f, {{"slot 129", SlotA1(129), 1, 1, 0}}},
        EffectCase{"invulnerable by 161", {E(161, 1.f)}, 0.5f, 1.2f, {{"slot 161", SlotA1(161), 1, 1, 0}}},
        EffectCase{"invulnerable by 102", {E(102, 1.f)}, 0.5f, 1.2f, {{"slot 161", SlotA1(161), 1, 1, 0}}},
        EffectCase{"ice sealing", {E(137, 0.f, 1.f)}, 0.5f, 1.2f, {{"slot 137", SlotA1(137), 1, 1, 0}}},
        EffectCase{"frozen", {E(138, 0.f, 1.f)}, 0.5f, 1.2f,
                   {{"slot 138", SlotA1(138), 1, 1, 0}, {"ASPEED_P", kAspeedP, -50, -50, 0}}},
        EffectCase{"cannot attack", {E(179, 1.f)}, 0.5f, 1.2f, {{"slot 180", SlotA1(180), 1, 1, 0}}},
        EffectCase{"two cannot-move", {E(58, 1.f), E(58, 2.f)}, 1.5f, 2.2f, {{"slot 59", SlotA1(59), 2, 1, 0}}},
        EffectCase{"stun with damage 30", {E(80, 1.f)}, 0.5f, 1.2f,
                   {{"slot 80", SlotA1(80), 1, 1, 0}, {"HP", kHp, 170, 170, 170}}, 200.f,
                   [](FakeBattle& b, GameRoot&, Figure&) { b.playerTable[14] = 30.f; }},
        EffectCase{"stun in preparation deals nothing", {E(80, 1.f)}, 0.1f, 0.2f,
                   {{"slot 80", SlotA1(80), 1, 1, 1}, {"HP", kHp, 200, 200, 200}}, 200.f,
                   [](FakeBattle& b, GameRoot&, Figure&) {
                     b.playerTable[14] = 30.f;
                     // The same 30 damage costs a unit health during the fight, but in preparation
                     // the unit must stay at 200. The last look comes after 0.2 seconds, well
                     // inside the stun, so the slot is still 1 there.
                     b.type = GAME_TYPE::BATTLE_READY;
                   }},
        EffectCase{"resistance 50 leaves a 2 s stun", {E(80, 2.f)}, 1.9f, 2.2f, {{"slot 80", SlotA1(80), 1, 1, 0}},
                   200.f, [](FakeBattle&, GameRoot&, Figure& f) { CombatFixture::Set(f, Slot::ControlResistance, 50.f); }},
        EffectCase{"resistance 50 halves a control ice", {E(137, 0.f, 2.f)}, 0.9f, 1.2f,
                   {{"slot 137", SlotA1(137), 1, 1, 0}}, 200.f,
                   [](FakeBattle&, GameRoot&, Figure& f) { CombatFixture::Set(f, Slot::ControlResistance, 50.f); }},
        EffectCase{"vulnerable", {E(88, 0.f, 1.f)}, 0.5f, 1.2f, {{"slot 87", SlotA1(87), 1, 1, 0}}},
        EffectCase{"attack percent", {E(10, 1.f, 20.f, 1.f)}, 0.5f, 1.2f, {{"ATK_P", kAtkP, 20, 20, 0}}},
        EffectCase{"percent of movement changes nothing", {E(10, 16.f, 20.f, 1.f)}, 0.5f, 1.2f,
                   {{"MSPEED", kMspeed, 0, 0, 0}, {"ATK_P", kAtkP, 0, 0, 0}}},
        EffectCase{"flat slow", {E(11, 16.f, -2.f, 3.f)}, 1.5f, 3.2f, {{"MSPEED", kMspeed, -2, -2, 0}}},
        EffectCase{"flat attack", {E(11, 1.f, 5.f, 1.f)}, 0.5f, 1.2f, {{"ATK", kAtk, 5, 5, 0}}},
        EffectCase{"timed attack of relic 34", {E(104, 1.f, 15.f, 1.f)}, 0.5f, 1.2f, {{"ATK", kAtk, 15, 15, 0}}},
        EffectCase{"sludge", {E(171, 0.f, 1.f)}, 0.5f, 1.2f, {{"MSPEED", kMspeed, -2, -2, 0}}},
        EffectCase{"two silts", {E(176, 0.f, 0.f, 1.f), E(176, 0.f, 0.f, 2.f)}, 1.5f, 2.2f,
                   {{"ASPEED_P", kAspeedP, -60, -30, 0}, {"MCOOL_P", kMcoolP, -60, -30, 0}, {"MSPEED", kMspeed, -4, -2, 0}}},
        EffectCase{"shield 50 after 30 damage", {E(154, 1.f, 50.f)}, 0.5f, 1.2f,
                   {{"MSHIELD", kMShield, 50, 50, 0}, {"shield", kShield, 20, 20, 0}, {"HP", kHp, 200, 200, 200}},
                   200.f, nullptr,
                   [](Figure& f) {
                     // The hit is taken wholly by the shield of 50, which leaves 20 and health at
                     // 200. When the buff ends, the remaining 20 goes together with the maximum.
                     HurtData hit = combat::MakeHit(combat::HitFamily::OverTime, 30.f, DAMAGE_TYPE::NORMAL, nullptr, f);
                     f.Damage(hit);
                   }},
        EffectCase{"regeneration", {E(50, 5.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 100, 110, 120}}, 200.f, nullptr,
                   [](Figure& f) { f.CurrentHealth(100.f); }},
        EffectCase{"burn on 20 MHP", {E(19, 0.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 20, 19, 18}}, 20.f},
        EffectCase{"burn on 125 MHP", {E(19, 0.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 125, 123, 121}}, 125.f},
        EffectCase{"burn on 8000 MHP", {E(19, 0.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 8000, 7900, 7800}}, 8000.f},
        EffectCase{"poison with team bonus 50", {E(114, 0.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 200, 185, 170}}, 200.f,
                   [](FakeBattle& b, GameRoot& r, Figure&) {
                     // A bonus of 50 percent turns the power of 10 into 15 a tick, so health goes
                     // from 200 to 185 and then 170.
                     b.playerTable[13] = 50.f;
                     // Points the poison record at the template written in SetUp. This has to
                     // happen before the gift, since the buff is built from the record as it is
                     // added.
                     r.BuffLibConfig.Dic.Get(114)->m_Buffprefab = "test/Poison10";
                   }},
        EffectCase{"a (0, 5, 0) poison lasts 5 s", {E(114, 0.f, 5.f, 0.f)}, 4.5f, 5.3f,
                   {{"poisoned", kPoisoned, 1, 1, 0}}},
        EffectCase{"bleed", {E(32, 0.f, 6.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 200, 194, 188}}},
        EffectCase{"imprisonment", {E(142, 7.f, 1.5f)}, 0.5f, 1.2f, {{"HP", kHp, 200, 193, 186}}},
        EffectCase{"imprisonment of nothing ends at once", {E(142, 0.f, 5.f)}, 0.1f, 0.2f, {{"HP", kHp, 200, 200, 200}}},
        EffectCase{"entangled", {E(121, 4.f, 1.5f)}, 0.5f, 1.2f,
                   {{"HP", kHp, 200, 196, 192}, {"ASPEED_P", kAspeedP, -50, -50, -50}, {"MCOOL_P", kMcoolP, -50, -50, -50}}},
        EffectCase{"entanglement ends", {E(121, 4.f, 1.f)}, 0.5f, 1.2f,
                   {{"ASPEED_P", kAspeedP, -50, -50, 0}, {"MCOOL_P", kMcoolP, -50, -50, 0}}},
        EffectCase{"a lethal tick through revive", {E(32, 0.f, 500.f, 0.5f)}, 0.2f, 0.6f,
                   {{"HP", kHp, 200, 200, 200}, {"revives", SlotA1(Slot::Revives), 1, 0, 0}}, 200.f,
                   [](FakeBattle&, GameRoot&, Figure& f) { CombatFixture::Set(f, Slot::Revives, 1.f); }},
        EffectCase{"attribute type 40 changes nothing",
                   {E(11, 40.f, 5.f, 1.f), E(10, 40.f, 5.f, 1.f)}, 0.5f, 1.2f,
                   {{"ATK", kAtk, 0, 0, 0}, {"ATK_P", kAtkP, 0, 0, 0}, {"MSPEED", kMspeed, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<EffectCase>& info) {
      std::string name;
      // Test names may hold just letters, digits and underscores, so the blanks and brackets of
      // the row names are replaced. Names must still differ after that. The cast keeps isalnum
      // from getting a negative value, which is undefined.
      for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// ---- the rulings and the ends that need more than a table row ----

TEST_F(BuffCatalogueTest, AClearEndsEveryStateAndRestoresWhatItChanged) {
  Figure* unit = Unit();
  for (const SkillData& gift : {E(129, 1.f, 5.f), E(161, 5.f), E(137, 0.f, 5.f), E(138, 0.f, 5.f), E(179, 5.f),
                                E(58, 5.f), E(80, 5.f), E(88, 0.f, 5.f), E(176, 0.f, 0.f, 5.f), E(121, 1.f, 5.f),
                                E(154, 5.f, 40.f)})
    ASSERT_NE(unit->m_BuffManager->AddBuff(gift), nullptr) << gift.ID;
  // The gifts all last 5 seconds and no time has passed, so whatever is undone below was undone by
  // the clear and not by a normal end.
  unit->m_BuffManager->ClearBuffList();
  for (int slot : {129, 161, 137, 138, 180, 59, 80, 87}) EXPECT_EQ(unit->m_BuffList[slot].arg1, 0.f) << slot;
  // The freeze, the silt and the entanglement each lower this value, so 0 proves that all three
  // gave back their own share and nothing more.
  EXPECT_EQ(kAspeedP(*unit), 0.f);
  EXPECT_EQ(kMcoolP(*unit), 0.f);
  EXPECT_EQ(kMspeed(*unit), 0.f);
  EXPECT_EQ(kMShield(*unit), 0.f);
  EXPECT_EQ(kShield(*unit), 0.f);
}

TEST_F(BuffCatalogueTest, AReductionActsAtTheNextRecomputeOnly) {
  Figure* unit = Unit();
  // A reference, so each check below sees the value of that moment. The buff's start and its end
  // leave it alone: it goes from 0 to 20 and back to 0 at the two calls of AttributeUpdate.
  const float& reduce = unit->PlayerAttribute.attributeCurrent.P_REDUCE_INJURY;
  Mark();
  unit->m_BuffManager->AddBuff(E(190, 20.f, 1.f));
  EXPECT_EQ(reduce, 0.f);
  unit->AttributeUpdate(ATTRIBUTE::P_REDUCE_INJURY);
  EXPECT_FLOAT_EQ(reduce, 20.f);
  After(1.2f);
  EXPECT_FLOAT_EQ(reduce, 20.f);
  unit->AttributeUpdate(ATTRIBUTE::P_REDUCE_INJURY);
  EXPECT_EQ(reduce, 0.f);
}

TEST_F(BuffCatalogueTest, ShieldsEndingTogetherNeverLeaveANegativeShield) {
  Figure* unit = Unit();
  unit->m_BuffManager->AddBuff(E(154, 5.f, 50.f));
  unit->m_BuffManager->AddBuff(E(154, 5.f, 50.f));
  EXPECT_EQ(kShield(*unit), 100.f);
  // If each of the two ends simply took off its 50, the 30 left here would become -20 and then
  // -70. The current shield has to stop at 0, while the maximum goes back by the full 100.
  unit->CurrentShield(30.f);  // taken down without the buffs knowing
  unit->m_BuffManager->ClearBuffList();
  EXPECT_EQ(kShield(*unit), 0.f);
  EXPECT_EQ(kMShield(*unit), 0.f);
}

TEST_F(BuffCatalogueTest, DelayedChargeAddsToItsSlotAndAnIndexOutsideTheTableChangesNothing) {
  // The capture has to exist before the gifts run out, because it counts the messages written
  // while it is alive.
  engine::Log::Capture game{kGameLogSource};
  Figure* unit = Unit();
  Mark();
  unit->m_BuffManager->AddBuff(E(174, 1.f, 117.f, 1.f));
  // The second argument names the slot. Both 250 and -3 lie outside the table, so these gifts must
  // end in one log message each and write nothing, while slot 117 gains its 1 when the delay is
  // over.
  unit->m_BuffManager->AddBuff(E(174, 1.f, 250.f, 1.f));
  unit->m_BuffManager->AddBuff(E(174, 1.f, -3.f, 1.f));
  After(0.5f);
  EXPECT_EQ(unit->m_BuffList[117].arg5, 0.f);
  After(1.2f);
  EXPECT_EQ(unit->m_BuffList[117].arg5, 1.f);
  EXPECT_EQ(game.Count("槽位超出范围"), 2u);
}

TEST_F(BuffCatalogueTest, AStunWhoseDamageKillsLeavesNothingBehind) {
  battle.playerTable[14] = 50.f;
  Figure* unit = Unit(TEAM::ENEMY, 20.f);
  // The object may be destroyed during the frames below, after which the plain pointer must not be
  // used. The reference can still be asked whether the unit exists.
  engine::Ref<Figure> ref(unit);
  unit->m_BuffManager->AddBuff(E(80, 2.f));
  EXPECT_TRUE(unit->Dead);
  Frames(130);  // past the stun's end
  // Holds if the object is gone and also if it is still there but dead. It fails if the stun's end
  // brought the unit back to life.
  EXPECT_FALSE(ref && !ref->Dead);
}

TEST_F(BuffCatalogueTest, BuffStartsAndEndsAreLoggedOnlyWhenAsked) {
  engine::Log::Capture game{kGameLogSource};
  Figure* unit = Unit();
  unit->m_BuffManager->AddBuff(E(88, 0.f, 1.f));
  unit->m_BuffManager->ClearBuffList();
  EXPECT_EQ(game.Count("[buff]"), 0u);
  BuffBase::LogBuffs = true;
  unit->m_BuffManager->AddBuff(E(88, 0.f, 1.f));
  unit->m_BuffManager->ClearBuffList();
  // The switch is shared by all buffs, so it is turned off before the first ASSERT, which could
  // leave the test early and keep the log running for later tests.
  BuffBase::LogBuffs = false;
  std::vector<std::string> lines;
  for (const std::string& l : game.Texts())
    if (l.find("[buff]") != std::string::npos) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("start effect=88 buff=87 class=BuffVulnerabilityState"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("end effect=88 buff=87"), std::string::npos) << lines[1];
}

// ---- the carriers: content units whose procs give these effects ----

enum class Trigger { Strike, StruckBy, LowHp, Carried };
// One figure of the content and the buffs its proc must leave behind. The list holds buff ids, so
// the hunter's row expects 87 although the effect it gives is 88.
struct CarrierCase {
  const char* name;
  int unit;
  Trigger how;
  std::vector<int> buffs;  // found on the victim (on the carrier for LowHp and Carried)
  float wait = 0.f;        // seconds before looking
};
std::ostream& operator<<(std::ostream& os, const CarrierCase& c) { return os << c.name; }

class CarrierTable : public BuffCatalogueTest, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(CarrierTable, TheProcGivesItsEffect) {
  const CarrierCase& c = GetParam();
  Figure* carrier = Carrier(c.unit, TEAM::FRIEND, {2, 0, 2});
  ASSERT_NE(carrier, nullptr);
  // The unit stands on the tile next to the carrier. Its 2000 health lets it survive the strike,
  // so its buffs can still be read afterwards.
  Figure* other = Unit(TEAM::ENEMY, 2000.f, {3, 0, 2});
  Set(*carrier, Slot::Luck, 200.f);  // every chance passes
  Figure* holder = carrier;
  switch (c.how) {
    case Trigger::Strike:
      // Strike is handed just the attacker and finds the victim through m_Target, so the target
      // must be set first.
      carrier->m_Target = other;
      FigureStrike::Strike(*carrier);
      holder = other;
      break;
    case Trigger::StruckBy:
      other->m_Target = carrier;
      FigureStrike::Strike(*other);
      // Here the carrier is the one being struck, and its proc lands on the unit that struck it.
      // The buff is therefore looked for on the attacker.
      holder = other;
      break;
    case Trigger::LowHp:
      // Setting the health to 30 percent is enough to set off the proc. No strike and no frame is
      // needed, as these rows have no wait.
      carrier->CurrentHealth(carrier->PlayerAttribute.attributeCurrent.MHP * 0.3f);
      break;
    case Trigger::Carried:
      break;
  }
  // Rows without a wait are checked before any frame runs, so their buffs must be there as soon as
  // the strike returns. The two shield rows wait 5.2 and 6.2 seconds because their shield comes
  // later.
  if (c.wait > 0.f) RunUntil(engine::Time::time() + c.wait);
  for (int id : c.buffs) EXPECT_NE(Buff(*holder, id), nullptr) << "buff " << id;
}

// A row with two ids needs both buffs at the same look, as with the slime's 114 and 176. The names
// go to the framework unchanged, so a new row may use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, CarrierTable,
    ::testing::Values(CarrierCase{"golem_stuns", 15, Trigger::Strike, {80}},
                      CarrierCase{"longbow_freezes", 7, Trigger::Strike, {138}},
                      CarrierCase{"apprentice_ices", 4, Trigger::Strike, {137}},
                      CarrierCase{"hunter_makes_vulnerable", 2, Trigger::Strike, {87}},
                      CarrierCase{"pyromancer_burns", 9, Trigger::Strike, {19}},
                      CarrierCase{"assassin_bleeds", 12, Trigger::Strike, {32}},
                      CarrierCase{"pickpocket_bleeds", 5, Trigger::Strike, {32}},
                      CarrierCase{"slime_poisons_and_silts", 17, Trigger::Strike, {114, 176}},
                      CarrierCase{"tree_king_stuns_around", 2001, Trigger::Strike, {80}},
                      CarrierCase{"bear_stuns_its_attacker", 8, Trigger::StruckBy, {80}},
                      CarrierCase{"guard_regenerates", 6, Trigger::LowHp, {50}},
                      CarrierCase{"abyss_lord_turns_invulnerable", 16, Trigger::LowHp, {161, 174}},
                      CarrierCase{"sage_shields_itself", 13, Trigger::Carried, {191, 154}, 5.2f},
                      CarrierCase{"tree_king_shields_itself", 2001, Trigger::Carried, {154}, 6.2f},
                      CarrierCase{"clockwork_knight_reduces_injury", 10, Trigger::Carried, {190}}),
    [](const ::testing::TestParamInfo<CarrierCase>& info) { return std::string(info.param.name); });

TEST_F(BuffCatalogueTest, AGolemsStrikeStopsItsVictimWhoChasesAgainAtTheEnd) {
  Figure* golem = Carrier(15, TEAM::FRIEND, {2, 0, 2});
  Figure* victim = Unit(TEAM::ENEMY, 2000.f, {3, 0, 2});
  // The mover of the fixture counts how often it was told to start again. The cast gives null if
  // the unit has another kind of mover, and the test stops there.
  auto* mover = dynamic_cast<GridMover*>(victim->m_MoveContrl.get());
  ASSERT_NE(mover, nullptr);
  Set(*golem, Slot::Luck, 200.f);
  golem->m_Target = victim;
  Mark();
  FigureStrike::Strike(*golem);
  EXPECT_EQ(victim->m_BuffList[Slot::Stunned].arg1, 1.f);
  After(1.9f);
  EXPECT_EQ(victim->m_BuffList[Slot::Stunned].arg1, 1.f);
  EXPECT_EQ(mover->restarts, 0);
  After(2.2f);
  EXPECT_EQ(victim->m_BuffList[Slot::Stunned].arg1, 0.f);
  // The chase must start again exactly once, and not before the end: the count is still 0 at 1.9
  // seconds, when the 2 second stun is running.
  EXPECT_EQ(mover->restarts, 1);
}

// ---- the content check: every effect record has a giver ----

TEST_F(BuffCatalogueTest, TheContentCheckNamesAnEffectWhoseCarrierIsGone) {
  RegisterItemGifts();  // the relics, engravings and consumables give effects too
  EXPECT_EQ(GivenByNothing(), std::vector<std::string>{});
  // The hunter carried the only vulnerability proc.
  std::erase_if(root->FigureLibConfig.Get(2)->PassiveSkill, [](const SkillData& s) { return s.ID == 86; });
  // The proc's own record and the effect it gave.
  const std::vector<std::string> errors = GivenByNothing();
  ASSERT_EQ(errors.size(), 2u);
  // The blank after the number keeps the text from matching a longer id that begins with the same
  // digits, such as 860.
  EXPECT_NE(errors[0].find("effect 86 "), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("effect 88 "), std::string::npos) << errors[1];
}

TEST_F(BuffCatalogueTest, TheContentCheckCountsTheEffectsItemsGive) {
  RegisterItemGifts();
  // The self-destruct potion is the only giver of 160, the shock engraving of 163.
  root->ConsumablesLibConfig.dic.Get(8)->EffectDataList.clear();
  // Giving the engraving another effect id leaves the engraving itself in place but takes the last
  // giver from 163.
  root->EngravingLibConfig.dic.Get(14)->SacredData.ID = 1;
  const std::vector<std::string> errors = GivenByNothing();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("effect 160 "), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("effect 163 "), std::string::npos) << errors[1];
}

}  // namespace
