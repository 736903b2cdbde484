/*
 * Checks the arithmetic that turns a unit's base and added values into current values, and the
 * calls this makes on the unit. FigureAttributes and a call-logging FakeHost share one
 * PlayerAttribute block: a test writes base or added values there, runs AttributeUpdate, and reads
 * the result from the block or through a getter. Dodge and injury reduction also need
 * ResetNoLimitAttributeList after the base is set, as it copies the base into their source lists.
 * Gain texts need a reset, then a change, then an update, since they show the difference from the
 * values remembered at the reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "units/FigureAttributes.h"

// Readable failure output.
void PrintTo(const GainText& t, std::ostream* os) {
  *os << "{" << t.text << ", " << t.size << ", " << static_cast<int>(t.attribute) << ", (" << t.offset.x << ", "
      << t.offset.y << ")}";
}
void PrintTo(const BuffIcon& i, std::ostream* os) { *os << "{" << static_cast<int>(i.attribute) << ", " << i.sprite << "}"; }

namespace {

// Records what the formulas ask of the unit, with the values it saw at that moment.
class FakeHost : public FigureAttributeHost {
 public:
  // Keeps a reference, so the block has to outlive the host. The hooks read the live block, which
  // shows how far a pass has got when it calls them.
  explicit FakeHost(PlayerAttribute& block) : block_(block) {}

  GAME_TYPE type = GAME_TYPE::WAIT_START;
  std::vector<std::string> calls;
  // -1 stands for "not called": the values the tests expect from a call are above zero, so an
  // untouched field can't pass for a reported one.
  float health = -1.f, shield = -1.f, moverSpeed = -1.f;
  float atkSeenAtHealth = -1.f;  // current ATK when HP was set
  float mspeedSeenAtShield = -1.f;
  std::function<void()> onHealth;  // a reaction of the unit to its HP change
  std::vector<TRAMMELS> trammels, configTrammels;
  bool showGain = false;

  GAME_TYPE GameType() const override { return type; }
  void SetCurrentHealth(float v) override {
    calls.push_back("health");
    health = v;
    atkSeenAtHealth = block_.attributeCurrent.ATK;
    // Runs after ATK has been noted, so atkSeenAtHealth holds the value from before the reaction.
    if (onHealth) onHealth();
  }
  void SetCurrentShield(float v) override {
    calls.push_back("shield");
    shield = v;
    mspeedSeenAtShield = block_.attributeCurrent.MSPEED;
  }
  void UpdateMagicIntervalTime() override { calls.push_back("interval"); }
  void SetMoverSpeed(float v) override {
    calls.push_back("mover");
    moverSpeed = v;
  }
  void ClearSkill() override { calls.push_back("clearSkill"); }
  // A writable reference, because the reset puts the configured bonds back into this list; the
  // configured list itself is handed out read-only.
  std::vector<TRAMMELS>& Trammels() override { return trammels; }
  const std::vector<TRAMMELS>& ConfigTrammels() const override { return configTrammels; }
  bool ShowGainEffect() const override { return showGain; }
  void SetShowGainEffect(bool on) override { showGain = on; }
  void PlayWarcryEffect() override { calls.push_back("warcry"); }

 private:
  PlayerAttribute& block_;
};

// Declaration order matters: block is built first, as host, attrs and the three shorthand
// references bind to it. A copy would still refer to the block of its source object, so each test
// builds its own Unit.
struct Unit {
  PlayerAttribute block;
  FakeHost host{block};
  FigureAttributes attrs{block, host};
  AttributeBase& base = block.attributeBase;
  AttributeAddValue& add = block.attributeAddValue;
  AttributeCurrent& cur = block.attributeCurrent;
};

// setup changes a fresh Unit, AttributeUpdate runs with code, and read fetches the value to
// compare. code and read are separate because MCOOL_P has no getter and is read straight from the
// block.
struct FormulaCase {
  const char* name;
  std::function<void(Unit&)> setup;
  ATTRIBUTE code;
  std::function<float(const Unit&)> read;
  float expected;
};

float Cur(const Unit& u, ATTRIBUTE a) { return u.attrs.GetAttributeCurrent(a); }

}  // namespace

// Each formula by its own code, bit for bit in single precision.
TEST(AttributeFormulas, EachFormulaRoundsTruncatesAndClamps) {
  // Captures the code by value, since the returned reader outlives this call.
  auto cur = [](ATTRIBUTE a) { return [a](const Unit& u) { return Cur(u, a); }; };
  using A = ATTRIBUTE;
  // A row states only what it changes; the rest comes from defaults, among them base MHP 100, CRT
  // 15, CRT_D 150, ASPEED 1.8, ARANGE 1 and MSPEED 5. ASPEED is divided by the percentage factor:
  // 1.8 / 2 = 0.9 at +100 %, while 1.8 / 21 = 0.086 at +2000 % is lifted to 0.1. For MSPEED the
  // percentage divides just the added part: 5 + 2 / 2 = 6.
  const std::vector<FormulaCase> cases = {
      {"MHP percent", [](Unit& u) { u.add.MHP_P = 15.f; }, A::MHP, cur(A::MHP), 115.f},
      {"MHP ceiling of 111.605", [](Unit& u) { u.base.MHP = 101.f; u.add.MHP_P = 10.5f; }, A::MHP,
       cur(A::MHP), 112.f},
      {"MHP flat before percent", [](Unit& u) { u.add.MHP = 20.f; u.add.MHP_P = 50.f; }, A::MHP, cur(A::MHP),
       180.f},
      {"MHP small fraction rounds up", [](Unit& u) { u.add.MHP = 0.25f; }, A::MHP, cur(A::MHP), 101.f},
      {"ATK flat then percent", [](Unit& u) { u.base.ATK = 10.f; u.add.ATK = 10.f; u.add.ATK_P = 25.f; },
       A::ATK, cur(A::ATK), 25.f},
      {"ATK below zero is 0", [](Unit& u) { u.base.ATK = 10.f; u.add.ATK_P = -150.f; }, A::ATK, cur(A::ATK),
       0.f},
      {"CRT", [](Unit& u) { u.add.CRT = 7.5f; }, A::CRT, cur(A::CRT), 22.5f},
      {"CRT_D", [](Unit& u) { u.add.CRT_D = -20.f; }, A::CRT_D, cur(A::CRT_D), 130.f},
      {"ASPEED doubled speed", [](Unit& u) { u.add.ASPEED_P = 100.f; }, A::ASPEED, cur(A::ASPEED), 0.9f},
      {"ASPEED halved speed", [](Unit& u) { u.add.ASPEED_P = -50.f; }, A::ASPEED, cur(A::ASPEED), 3.6f},
      {"ASPEED floor 0.1", [](Unit& u) { u.add.ASPEED_P = 2000.f; }, A::ASPEED, cur(A::ASPEED), 0.1f},
      {"ASPEED_P -100 divides by 0.01", [](Unit& u) { u.add.ASPEED_P = -100.f; }, A::ASPEED, cur(A::ASPEED),
       180.f},
      {"ASPEED_P -250 stays slowest", [](Unit& u) { u.add.ASPEED_P = -250.f; }, A::ASPEED, cur(A::ASPEED),
       180.f},
      {"ARANGE 1.5 truncated", [](Unit& u) { u.add.ARANGE_P = 50; }, A::ARANGE, cur(A::ARANGE), 1.f},
      {"ARANGE 4.5 truncated", [](Unit& u) { u.base.ARANGE = 3; u.add.ARANGE_P = 50; }, A::ARANGE,
       cur(A::ARANGE), 4.f},
      {"ARANGE flat", [](Unit& u) { u.add.ARANGE = 2; }, A::ARANGE, cur(A::ARANGE), 3.f},
      {"ARANGE -0.5 truncates toward zero", [](Unit& u) { u.add.ARANGE_P = -150; }, A::ARANGE,
       cur(A::ARANGE), 0.f},
      {"DODGE 42.4 rounds to 42",
       [](Unit& u) {
         u.base.DODGE = 10.f;
         // The reset has to follow the base assignment, or key 0 would hold the old base. The
         // sources then multiply: 1 - 0.9 x 0.8 x 0.8 = 0.424, shown as 42.
         u.attrs.ResetNoLimitAttributeList();
         u.attrs.NoLimitAttributeListAdd(A::DODGE, 20.f);
         u.attrs.NoLimitAttributeListAdd(A::DODGE, 20.f);
       },
       A::DODGE, cur(A::DODGE), 42.f},
      {"DODGE 42.5 to even 42",
       [](Unit& u) {
         // Together with the 43.5 row this pins ties to the even neighbour; rounding halves up
         // would give 43 here.
         u.base.DODGE = 42.5f;
         u.attrs.ResetNoLimitAttributeList();
       },
       A::DODGE, cur(A::DODGE), 42.f},
      {"DODGE 43.5 to even 44",
       [](Unit& u) {
         u.base.DODGE = 43.5f;
         u.attrs.ResetNoLimitAttributeList();
       },
       A::DODGE, cur(A::DODGE), 44.f},
      {"DMG_ADD", [](Unit& u) { u.base.DMG_ADD = 5.f; u.add.DMG_ADD = 12.5f; }, A::DMG_ADD, cur(A::DMG_ADD),
       17.5f},
      {"MATK not bounded", [](Unit& u) { u.base.MATK = 10.f; u.add.MATK_P = -150.f; }, A::MATK,
       cur(A::MATK), -5.f},
      {"MATK flat then percent", [](Unit& u) { u.add.MATK = 20.f; u.add.MATK_P = 50.f; }, A::MATK,
       cur(A::MATK), 30.f},
      {"MCOOL", [](Unit& u) { u.base.MCOOL = 1.f; u.add.MCOOL = 2.5f; }, A::MCOOL, cur(A::MCOOL), 3.5f},
      {"MCOOL_P 10.9 truncated", [](Unit& u) { u.base.MCOOL_P = 10.9f; }, A::MCOOL_P,
       [](const Unit& u) { return u.cur.MCOOL_P; }, 10.f},
      {"MCOOL_P -3.7 toward zero", [](Unit& u) { u.add.MCOOL_P = -3.7f; }, A::MCOOL_P,
       [](const Unit& u) { return u.cur.MCOOL_P; }, -3.f},
      {"MSHIELD", [](Unit& u) { u.add.MSHIELD = 40.f; }, A::MSHIELD, cur(A::MSHIELD), 40.f},
      {"MSPEED percent divides only the added part", [](Unit& u) { u.add.MSPEED = 2.f; u.add.MSPEED_P = 100.f; },
       A::MSPEED, cur(A::MSPEED), 6.f},
      {"MSPEED floor 0.1", [](Unit& u) { u.add.MSPEED = -10.f; }, A::MSPEED, cur(A::MSPEED), 0.1f},
      {"P_REDUCE two 30s give 51",
       [](Unit& u) {
         // 1 - 0.7 x 0.7 = 0.51, where a plain sum would give 60.
         u.base.P_REDUCE_INJURY = 30.f;
         u.attrs.ResetNoLimitAttributeList();
         u.attrs.NoLimitAttributeListAdd(A::P_REDUCE_INJURY, 30.f);
       },
       A::P_REDUCE_INJURY, cur(A::P_REDUCE_INJURY), 51.f},
      {"P_REDUCE not rounded",
       [](Unit& u) {
         // With a base of 0, key 0 contributes a factor of 1 and leaves the single source
         // unchanged. Unlike dodge, the result keeps its fraction.
         u.attrs.ResetNoLimitAttributeList();
         u.attrs.NoLimitAttributeListAdd(A::P_REDUCE_INJURY, 12.5f);
       },
       A::P_REDUCE_INJURY, cur(A::P_REDUCE_INJURY), 12.5f},
      {"M_REDUCE 100 or more gives 100 or more",
       [](Unit& u) {
         // The two sources give factors of -0.5 and 0.5, so the result is 1 - (-0.25) = 1.25.
         // Neither a source nor the total is cut off at 100.
         u.attrs.ResetNoLimitAttributeList();
         u.attrs.NoLimitAttributeListAdd(A::M_REDUCE_INJURY, 150.f);
         u.attrs.NoLimitAttributeListAdd(A::M_REDUCE_INJURY, 50.f);
       },
       A::M_REDUCE_INJURY, cur(A::M_REDUCE_INJURY), 125.f},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new unit per row, so no added value or list entry carries over into the next.
    Unit u;
    c.setup(u);
    u.attrs.AttributeUpdate(c.code);
    // An exact comparison: reordering the float operations of a formula can change the last bit
    // and fail a row.
    EXPECT_EQ(c.read(u), c.expected);
  }
}

// The value is 100 x (1 - product of (1 - v / 100)). One source of 100 makes the product 0, so the
// 40 next to it no longer counts. The keys 0 and 5 show that gaps in the numbering don't matter.
TEST(AttributeFormulas, CombinedValueMultipliesSourcesAndIsZeroWhenEmpty) {
  EXPECT_EQ(FigureAttributes::CombinedValue({}), 0.f);
  EXPECT_EQ(FigureAttributes::CombinedValue({{0, 30.f}, {1, 30.f}}), 51.f);
  EXPECT_EQ(FigureAttributes::CombinedValue({{0, 100.f}, {5, 40.f}}), 100.f);
  EXPECT_FLOAT_EQ(FigureAttributes::CombinedValue({{0, 10.f}, {1, 20.f}, {2, 20.f}}), 42.4f);
}

// The factor is 1 + percent / 100 with a floor of 0.01. Without the floor, -100 would give a zero
// divisor and -150 a negative one, which would turn an interval negative.
TEST(AttributeFormulas, PercentFactorNeverFallsBelowOnePercent) {
  struct Row {
    float percent, factor;
  };
  for (Row r : {Row{0.f, 1.f}, Row{100.f, 2.f}, Row{-50.f, 0.5f}, Row{-100.f, 0.01f}, Row{-150.f, 0.01f},
                Row{-1000.f, 0.01f}}) {
    SCOPED_TRACE(r.percent);
    EXPECT_EQ(FigureAttributes::PercentFactor(r.percent), r.factor);
  }
  // A spell cool-down percentage of -100 lengthens an interval a hundredfold rather than dividing by zero.
  EXPECT_FLOAT_EQ(10.f / FigureAttributes::PercentFactor(-100.f), 1000.f);
}

// The unit is told of new values only in the phases that call for it.
TEST(AttributeFormulas, HooksFollowTheBattlePhase) {
  struct Row {
    GAME_TYPE type;
    bool health, shield, interval;
  };
  // Health is reported in WAIT_START and BATTLE_READY, the shield in WAIT_START alone and the
  // magic interval in BATTLE alone. SELECT stands for a phase in which just the mover is told.
  for (Row r : {Row{GAME_TYPE::WAIT_START, true, true, false}, Row{GAME_TYPE::BATTLE_READY, true, false, false},
                Row{GAME_TYPE::BATTLE, false, false, true}, Row{GAME_TYPE::SELECT, false, false, false}}) {
    SCOPED_TRACE(static_cast<int>(r.type));
    Unit u;
    u.host.type = r.type;
    u.add.MHP = 50.f;
    u.add.MSHIELD = 30.f;
    u.add.MSPEED = 1.f;
    u.attrs.AttributeUpdate(ATTRIBUTE::MHP);
    u.attrs.AttributeUpdate(ATTRIBUTE::MSHIELD);
    u.attrs.AttributeUpdate(ATTRIBUTE::MCOOL_P);
    u.attrs.AttributeUpdate(ATTRIBUTE::MSPEED);
    // 100 + 50 = 150 when the unit is told, otherwise the untouched -1.
    EXPECT_EQ(u.host.health, r.health ? 150.f : -1.f);
    EXPECT_EQ(u.host.shield, r.shield ? 30.f : -1.f);
    EXPECT_EQ(std::count(u.host.calls.begin(), u.host.calls.end(), "interval"), r.interval ? 1 : 0);
    EXPECT_EQ(u.host.moverSpeed, 6.f);  // the mover always follows
  }
}

TEST(AttributeFormulas, AllRecomputesInOrderAndReactionsToTheHpResetAreTakenIn) {
  Unit u;
  u.host.type = GAME_TYPE::WAIT_START;
  u.add.ATK = 5.f;
  u.add.MHP = 20.f;
  u.add.MSHIELD = 10.f;
  u.add.MSPEED = 1.f;
  u.add.VAMPIRE = 8.f;
  // Written straight into the list; the full pass combines this single source into a
  // StunProbability of 50.
  u.block.StunProbabilityList.insert_or_assign(0, 50.f);
  // Like a unit whose HP rise grows its attack: the reaction only adds; the pass recomputes ATK later.
  u.host.onHealth = [&u] { u.add.ATK += 3.f; };
  u.attrs.AttributeUpdate(ATTRIBUTE::ALL);

  // The magic interval is absent because the phase is WAIT_START, and no hook runs twice in one
  // pass.
  EXPECT_EQ(u.host.calls, (std::vector<std::string>{"health", "shield", "mover"}));
  EXPECT_EQ(u.host.health, 120.f);
  EXPECT_EQ(u.host.atkSeenAtHealth, 15.f);  // MHP comes before ATK
  // 15 base + 5 added + 3 from the reaction. With ATK computed before MHP, the reaction would come
  // too late and leave 20.
  EXPECT_EQ(u.cur.ATK, 23.f);
  EXPECT_EQ(u.host.mspeedSeenAtShield, 5.f);  // MSHIELD before MSPEED
  EXPECT_EQ(u.cur.MSPEED, 6.f);
  // The full pass covers VAMPIRE, although AttributeUpdate ignores that code on its own.
  EXPECT_EQ(u.cur.VAMPIRE, 8.f);
  EXPECT_EQ(u.block.StunProbability, 50.f);
}

// Whoever changes MHP_P has to update MHP, and likewise for the other percentages: the percent
// codes trigger no recomputation themselves. Added values are set beforehand so that a
// recomputation would show.
TEST(AttributeFormulas, PercentCodesAndVampireAloneDoNothing) {
  Unit u;
  u.add.MHP_P = 50.f;
  u.add.ATK_P = 50.f;
  u.add.VAMPIRE = 9.f;
  u.add.MSPEED_P = 100.f;
  const AttributeCurrent before = u.cur;
  for (ATTRIBUTE a : {ATTRIBUTE::MHP_P, ATTRIBUTE::ATK_P, ATTRIBUTE::ARANGE_P, ATTRIBUTE::MATK_P,
                      ATTRIBUTE::MSPEED_P, ATTRIBUTE::VAMPIRE}) {
    u.attrs.AttributeUpdate(a);
  }
  EXPECT_TRUE(u.cur == before);
  EXPECT_TRUE(u.host.calls.empty());
  u.attrs.AttributeUpdateUpdate_VAMPIRE();  // the writer's direct call does recompute
  EXPECT_EQ(u.cur.VAMPIRE, 9.f);
}

TEST(AttributeFormulas, ResetRemembersCurrentClearsAddedValuesAndRestartsLists) {
  Unit u;
  u.base.DODGE = 10.f;
  u.base.P_REDUCE_INJURY = 20.f;
  // Written directly into the current value, so the reset has something other than the default to
  // remember.
  u.cur.ATK = 42.f;
  u.add.ATK = 7.f;
  u.add.ARANGE_P = 50;
  // Leftovers of an earlier pass: key 4 and index 5 have to give way to the base at key 0 and a
  // next index of 1.
  u.block.DodgeSourceList = {{4, 50.f}};
  u.block.DodgeSourceIndex = 5;
  u.block.StunProbabilityList = {{0, 10.f}};
  u.block.StunProbabilityIndex = 1;
  u.host.configTrammels = {TRAMMELS::士兵, TRAMMELS::龙};
  u.host.trammels = {TRAMMELS::士兵, TRAMMELS::龙, TRAMMELS::野兽};  // a bond added by the last pass

  u.attrs.ResetAttributeData();

  EXPECT_EQ(u.block.attributeBefore.ATK, 42.f);
  EXPECT_EQ(u.cur.ATK, 42.f);  // current values wait for the pass's own recomputation
  EXPECT_TRUE(u.add == AttributeAddValue{});
  EXPECT_EQ(u.host.calls, std::vector<std::string>{"clearSkill"});
  EXPECT_TRUE((u.block.DodgeSourceList == engine::OrderedMap<int, float>{{0, 10.f}}));
  EXPECT_EQ(u.block.DodgeSourceIndex, 1);
  EXPECT_TRUE((u.block.PReduceInjuryList == engine::OrderedMap<int, float>{{0, 20.f}}));
  // A base of 0 still takes key 0, so the first added source gets key 1 here too.
  EXPECT_TRUE((u.block.MReduceInjuryList == engine::OrderedMap<int, float>{{0, 0.f}}));
  // Stun has no base value, so its list starts empty and its index at 0 rather than 1.
  EXPECT_TRUE(u.block.StunProbabilityList.empty());
  EXPECT_EQ(u.block.StunProbabilityIndex, 0);
  // Restoring the configured list drops the extra bond, which would otherwise carry over from one
  // pass to the next.
  EXPECT_EQ(u.host.trammels, u.host.configTrammels);
}

// A unit created during a fight has had no reset, so its lists hold no base entry.
TEST(AttributeFormulas, UnitWithoutResetShowsNoDodgeOrReduction) {
  // An empty source list combines to 0, so the bases of 30 and 25 stay invisible until
  // ResetNoLimitAttributeList enters them under key 0.
  Unit u;
  u.base.DODGE = 30.f;
  u.base.P_REDUCE_INJURY = 25.f;
  u.base.M_REDUCE_INJURY = 25.f;
  u.attrs.AttributeUpdate(ATTRIBUTE::ALL);
  EXPECT_EQ(u.cur.DODGE, 0.f);
  EXPECT_EQ(u.cur.P_REDUCE_INJURY, 0.f);
  EXPECT_EQ(u.cur.M_REDUCE_INJURY, 0.f);
  EXPECT_EQ(u.block.StunProbability, 0.f);
}

// The returned key is the handle for a later removal. The index grows with each accepted add and
// isn't lowered by a removal, so a stale key can't hit a newer entry: after key 1 is gone, the
// next key is 3.
TEST(AttributeFormulas, NoLimitListKeysAreNeverReused) {
  Unit u;
  u.base.DODGE = 10.f;
  u.attrs.ResetNoLimitAttributeList();
  EXPECT_EQ(u.attrs.NoLimitAttributeListAdd(ATTRIBUTE::DODGE, 20.f), 1);
  EXPECT_EQ(u.attrs.NoLimitAttributeListAdd(ATTRIBUTE::DODGE, 30.f), 2);
  u.attrs.NoLimitAttributeListRemove(ATTRIBUTE::DODGE, 1);
  EXPECT_EQ(u.attrs.NoLimitAttributeListAdd(ATTRIBUTE::DODGE, 40.f), 3);
  EXPECT_TRUE((u.block.DodgeSourceList == engine::OrderedMap<int, float>{{0, 10.f}, {2, 30.f}, {3, 40.f}}));
  u.attrs.AttributeUpdate(ATTRIBUTE::DODGE);
  EXPECT_EQ(u.cur.DODGE, 62.f);  // 1 - 0.9 x 0.7 x 0.6 = 0.622

  // Each list keeps its own keys; a removal of a missing key or from another code changes nothing.
  EXPECT_EQ(u.attrs.NoLimitAttributeListAdd(ATTRIBUTE::M_REDUCE_INJURY, 15.f), 1);
  u.attrs.NoLimitAttributeListRemove(ATTRIBUTE::DODGE, 99);
  // Key 2 exists in the dodge list, yet ATK has no such list, so nothing is removed.
  u.attrs.NoLimitAttributeListRemove(ATTRIBUTE::ATK, 2);
  EXPECT_EQ(u.block.DodgeSourceList.size(), 3u);

  // A copy of the whole block, to show that a refused add doesn't use up a key. -1 is the answer
  // for a code without a source list.
  const PlayerAttribute before = u.block;
  EXPECT_EQ(u.attrs.NoLimitAttributeListAdd(ATTRIBUTE::ATK, 50.f), -1);
  EXPECT_EQ(u.block.DodgeSourceIndex, before.DodgeSourceIndex);
  EXPECT_TRUE(u.block.StunProbabilityList.empty());
}

TEST(AttributeFormulas, GettersServeOnlyTheirCodes) {
  Unit u;
  u.base.ARANGE = 2;
  // Non-zero in both base and current, so the 0 from the getters below shows a refusal and not a
  // default. The added MHP_P of 10 serves the same purpose.
  u.base.MCOOL_P = 30.f;
  u.cur.MCOOL_P = 30.f;
  u.add.ASPEED_P = 40.f;
  u.add.ARANGE = 1;
  u.add.MHP_P = 10.f;
  u.block.attributeBefore.VAMPIRE = 6.f;
  EXPECT_EQ(u.attrs.GetAttributeBase(ATTRIBUTE::ARANGE), 2.f);
  EXPECT_EQ(u.attrs.GetAttributeBefore(ATTRIBUTE::VAMPIRE), 6.f);
  EXPECT_EQ(u.attrs.GetAttributeAdd(ATTRIBUTE::ASPEED), 40.f);  // the added percentage
  EXPECT_EQ(u.attrs.GetAttributeAdd(ATTRIBUTE::ARANGE), 1.f);
  for (ATTRIBUTE a : {ATTRIBUTE::MCOOL_P, ATTRIBUTE::MHP_P, ATTRIBUTE::ATK_P, ATTRIBUTE::ARANGE_P,
                      ATTRIBUTE::MATK_P, ATTRIBUTE::MSPEED_P, ATTRIBUTE::ALL}) {
    SCOPED_TRACE(static_cast<int>(a));
    EXPECT_EQ(u.attrs.GetAttributeCurrent(a), 0.f);
    EXPECT_EQ(u.attrs.GetAttributeBase(a), 0.f);
    EXPECT_EQ(u.attrs.GetAttributeAdd(a), 0.f);
  }
  // Sources of dodge and reduction sit in lists, so there is no single added value to return.
  EXPECT_EQ(u.attrs.GetAttributeAdd(ATTRIBUTE::DODGE), 0.f);
  EXPECT_EQ(u.attrs.GetAttributeAdd(ATTRIBUTE::P_REDUCE_INJURY), 0.f);
}

namespace {
// MCOOL_P has an icon but no getter, which shows that an icon alone doesn't produce a text.
const engine::OrderedMap<ATTRIBUTE, std::string> kIcons = {
    {ATTRIBUTE::MHP, "<sprite=0>"},    {ATTRIBUTE::ATK, "<sprite=1>"},   {ATTRIBUTE::CRT, "<sprite=2>"},
    {ATTRIBUTE::ASPEED, "<sprite=4>"}, {ATTRIBUTE::DODGE, "<sprite=6>"}, {ATTRIBUTE::MCOOL_P, "<sprite=10>"},
    {ATTRIBUTE::MATK, "<sprite=8>"},   {ATTRIBUTE::VAMPIRE, "<sprite=20>"}};
}  // namespace

TEST(AttributeFormulas, GainTextsListChangesSinceTheResetStackedUpwards) {
  Unit u;
  u.attrs.ResetNoLimitAttributeList();
  // This update fills the current values and the following reset remembers them, so the texts
  // cover just the changes made afterwards. The reset also logs clearSkill, hence the clear()
  // after it.
  u.attrs.AttributeUpdate(ATTRIBUTE::ALL);
  u.attrs.ResetAttributeData();
  u.host.calls.clear();
  u.add.ATK = 1.5f;        // +1.5
  u.add.ASPEED_P = 100.f;  // 1.8 -> 0.9: faster, green
  u.add.CRT = 5.f;         // percent sign
  u.add.MATK = -4.f;       // a loss, red
  u.add.MCOOL_P = 20.f;    // changes, but its code has no getter
  u.add.VAMPIRE = 0.25f;
  u.attrs.AttributeUpdate(ATTRIBUTE::ALL);

  // Without the flag there are neither texts nor effect, and the call uses nothing up: the second
  // call still finds all changes.
  EXPECT_TRUE(u.attrs.CreateGainEf(kIcons).empty());  // the unit was not flagged
  EXPECT_EQ(std::count(u.host.calls.begin(), u.host.calls.end(), "warcry"), 0);

  u.host.showGain = true;
  std::vector<GainText> texts = u.attrs.CreateGainEf(kIcons);
  // Each text sits 26 above the one before, and attributes without a text leave no gap. ASPEED has
  // two fixed decimals and reversed colours: 0.9 - 1.8 = -0.90 is a gain. The other numbers drop
  // trailing zeros, and CRT and VAMPIRE carry a percent sign.
  const std::vector<GainText> expected = {
      {"<color=#00FF03>+1.5</color>", 1.f, ATTRIBUTE::ATK, {0.f, 0.f}},
      {"<color=#00FF03>+5%</color>", 1.f, ATTRIBUTE::CRT, {0.f, 26.f}},
      {"<color=#00FF03>-0.90</color>", 1.f, ATTRIBUTE::ASPEED, {0.f, 52.f}},
      {"<color=#FF0000>-4</color>", 1.f, ATTRIBUTE::MATK, {0.f, 78.f}},
      {"<color=#00FF03>+0.25%</color>", 1.f, ATTRIBUTE::VAMPIRE, {0.f, 104.f}},
  };
  EXPECT_EQ(texts, expected);
  // The call clears the flag, so one request gives one effect.
  EXPECT_FALSE(u.host.showGain);
  EXPECT_EQ(u.host.calls.back(), "warcry");

  // A slower attack after the next reset is red with a plus.
  u.attrs.ResetAttributeData();
  // The reset made 0.9 the remembered value, and 1.8 / 0.5 = 3.6, so the change is +2.70. Just
  // ASPEED is recomputed: the others still equal their remembered values although their added
  // values were cleared, which keeps the list at one text.
  u.add.ASPEED_P = -50.f;
  u.attrs.AttributeUpdate(ATTRIBUTE::ASPEED);
  u.host.showGain = true;
  texts = u.attrs.CreateGainEf(kIcons);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "<color=#FF0000>+2.70</color>");
}

// The flag alone decides on the effect; an empty list of texts doesn't hold it back.
TEST(AttributeFormulas, GainEffectPlaysEvenWithoutAnyChange) {
  Unit u;
  u.host.showGain = true;
  EXPECT_TRUE(u.attrs.CreateGainEf(kIcons).empty());
  EXPECT_EQ(u.host.calls, std::vector<std::string>{"warcry"});
  EXPECT_FALSE(u.host.showGain);
}

// An icon appears when the current value is above the base: MHP 110 over 100 and ASPEED 3.6 over
// 1.8 qualify, ATK 7.5 under 15 doesn't. The expected icons stand in the order of the icon table,
// not in the order of the changes.
TEST(AttributeFormulas, BuffIconsShowAttributesAboveTheirBase) {
  Unit u;
  u.add.MHP = 10.f;        // up: shown
  u.add.ATK_P = -50.f;     // down: not shown
  u.add.ASPEED_P = -50.f;  // a slower attack has a larger ASPEED: shown
  u.add.MCOOL_P = 30.f;    // no getter: never shown
  u.attrs.AttributeUpdate(ATTRIBUTE::ALL);
  const engine::OrderedMap<ATTRIBUTE, std::string> icons = {
      {ATTRIBUTE::ASPEED, "aspeed"}, {ATTRIBUTE::ATK, "atk"}, {ATTRIBUTE::MCOOL_P, "mcool"}, {ATTRIBUTE::MHP, "mhp"}};
  EXPECT_EQ(u.attrs.UpdataBuffIcon(icons),
            (std::vector<BuffIcon>{{ATTRIBUTE::ASPEED, "aspeed"}, {ATTRIBUTE::MHP, "mhp"}}));
}
