/*
 * Checks the shipped item data against tables written out in the tests, with one row per relic,
 * engraving or consumable id. The content is loaded once, on first use, and shared read-only, so
 * each test asserts that the load worked before it reads a record. A row's record is looked up by
 * id, its phase or target is compared, and its name, introduction and icon go through one common
 * helper. The tables name argument positions, not values: the number itself comes from the record,
 * so a changed argument must be changed in the introduction too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "engine/data/Assets.h"
#include "engine/data/Format.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextMetrics.h"

// The shipped relic, engraving and consumable records: each id the catalogues act on is there, in
// the phase its effect runs in, with a Chinese name, an introduction that carries the numbers the
// effect reads and an emoji icon (every shipped sprite is drawn by the render tests).

namespace {

using T = SACRED_EXECUTE_TYPE;

// How an argument shows in the introduction: as it is, or as a roll "a >= 0..99" (a + 1 percent).
enum class Shown { Value, Chance };

// With the defaults, {2} means argument 2, shown as it is, of the first effect entry.
struct Number {
  int arg;  // index into SacredData::arg, or 1..5 for a consumable effect's arg1..arg5
  Shown shown = Shown::Value;
  int effect = 0;  // consumables: the entry of EffectDataList
};

// An empty numbers list means that the introduction is not searched for any argument.
struct Row {
  int id;
  T type;
  std::vector<Number> numbers;
};

// The constructor does the loading and keeps the outcome in ok, because a constructor cannot use
// ASSERT. The sprites are not loaded when the scene data fails.
struct Content {
  GameRoot root;
  engine::SpriteCatalog sprites;
  bool ok = false;
  Content() { ok = root.LoadSceneData() && sprites.LoadFile(engine::Assets::Root() + "/sprites.json"); }
};

// The static local is built on the first call and reused by the later tests, so a failed load is
// not tried again and shows up in each test's ASSERT on ok.
const Content& Loaded() {
  static const Content c;
  return c;
}

// Accepts only code points from U+4E00 to U+9FFF, so a digit, a space, a Latin letter or
// punctuation in a name makes it fail. An empty name fails as well.
bool IsChinese(const std::string& s) {
  if (s.empty()) return false;
  for (std::size_t pos = 0; pos < s.size();) {
    // NextUtf8 moves pos past the character it decodes; the loop has no other step.
    const char32_t c = engine::NextUtf8(s, pos);
    if (c < 0x4E00 || c > 0x9FFF) return false;
  }
  return true;
}

// The number as a whole token: "10" is not found in "100" or "1.05".
bool Mentions(const std::string& text, float value) {
  const std::string n = engine::Format::General(value);
  // The point counts as part of a number, so 5 is not found in "1.05" nor 1 in "1.05". Bytes of
  // Chinese characters are outside the digit range and end a number.
  auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  // A rejected match does not end the search: in "100, then 10" the value 10 is refused at the
  // start, where a 0 follows, and accepted at the end. Moving on by one character keeps
  // overlapping matches in reach.
  for (std::size_t at = text.find(n); at != std::string::npos; at = text.find(n, at + 1)) {
    const bool before = at > 0 && numeric(text[at - 1]);
    const bool after = at + n.size() < text.size() && numeric(text[at + n.size()]);
    if (!before && !after) return true;
  }
  return false;
}

// A roll from 0 to 99 succeeds while it is at most a, which is a + 1 cases out of 100: an argument
// of 29 has to read as 30 in the text.
float Shows(float arg, Shown shown) { return shown == Shown::Chance ? arg + 1.f : arg; }

// An argument the record leaves out reads as 0, so a list that is too short makes the test look
// for a 0 in the text instead of reading past the end.
float ArgOf(const std::vector<float>& args, int i) { return i < static_cast<int>(args.size()) ? args[i] : 0.f; }

// Consumable effects count from 1, as their field names do: i = 2 gives arg2, which is args[1].
// Other indexes give 0.
float ArgOf(const SkillData& e, int i) {
  const float args[] = {e.arg1, e.arg2, e.arg3, e.arg4, e.arg5};
  return i >= 1 && i <= 5 ? args[i - 1] : 0.f;
}

void ExpectNumbers(const std::string& intro, const std::vector<float>& args, const std::vector<Number>& numbers) {
  for (const Number& n : numbers)
    EXPECT_TRUE(Mentions(intro, Shows(ArgOf(args, n.arg), n.shown))) << intro << " lacks argument " << n.arg;
}

// Needs a successful Loaded(), since it looks the icon up in the shared sprites. The ASSERT in
// here leaves only this helper; the calling test goes on with its number checks.
void ExpectPresentable(const std::string& name, const std::string& intro, const std::string& icon) {
  EXPECT_TRUE(IsChinese(name)) << name;
  EXPECT_FALSE(intro.empty());
  // This is the text a new record starts with, so finding it means that no introduction was
  // written.
  EXPECT_NE(intro, "简介");
  // rfind with start 0 can match only at the beginning, which makes it a prefix test.
  EXPECT_EQ(icon.rfind("emoji/", 0), 0u) << icon;
  const engine::SpriteDef* sprite = Loaded().sprites.Find(icon);
  ASSERT_NE(sprite, nullptr) << icon << " is not in sprites.json";
  EXPECT_EQ(sprite->kind, engine::SpriteDef::Kind::Emoji) << icon;
}

TEST(ItemRecords, EveryRelicIsThereInItsPhaseAndSaysItsNumbers) {
  // Shorthands for the first three arguments, to keep the table below readable.
  const Number a0{0}, a1{1}, a2{2};
  const T ready = T::BATTLE_READY_2;
  const std::vector<Row> rows = {
      {0, T::PROMOTION, {a0}}, {1, T::GET_GOLD, {a0}}, {2, ready, {a0}},   {3, ready, {a0}},
      {4, ready, {a0}},        {5, ready, {a0}},       {6, ready, {a0}},   {7, ready, {a0}},
      {8, ready, {a0}},        {9, ready, {a0, a1}},   {10, ready, {a0}},  {11, ready, {a0}},
      {12, ready, {a0}},       {13, ready, {a0}},      {14, ready, {a0}},  {15, ready, {a0}},
      {16, T::BATTLE_READY_1, {}},                     {17, ready, {a0}},  {18, ready, {a0, a1}},
      {19, ready, {a0}},       {20, ready, {a0}},      {21, ready, {a0}},  {22, ready, {a0}},
      {23, ready, {a0}},       {24, ready, {a0, a1}},  {25, ready, {a0}},  {26, ready, {a0}},
      {27, ready, {a0, a1}},   {28, ready, {a0}},      {29, ready, {}},    {30, ready, {a0}},
      {31, ready, {a0}},       {32, ready, {a0}},      {33, T::GET, {a0}}, {34, ready, {a1, a2}},
      {35, T::GET, {a0}},      {36, T::GET, {a0}},     {37, ready, {a0, a1}}, {38, ready, {a0}},
      {39, T::GET, {a0}},
  };
  const Content& c = Loaded();
  ASSERT_TRUE(c.ok) << engine::Assets::Root();
  // Collects the ranks met in the loop; the comparison after it requires all four ranks to occur
  // and no other one.
  std::set<RANK> ranks;
  for (const Row& row : rows) {
    // Adds the id to failure messages from the helpers too, which do not know the row.
    SCOPED_TRACE("relic " + std::to_string(row.id));
    const SacredConfig* relic = c.root.SacredLibConfig.dic.Get(row.id);
    ASSERT_NE(relic, nullptr);
    EXPECT_EQ(relic->SacredData.ID, row.id);
    EXPECT_EQ(relic->ExecuteType, row.type);
    ranks.insert(relic->Rank);
    // A relic's price hangs on its rank alone, so a rank without an entry would leave the relic
    // without a price.
    const int* price = c.root.SacredValueBase.Get(relic->Rank);
    ASSERT_NE(price, nullptr);
    EXPECT_GT(*price, 0);
    ExpectPresentable(relic->Name, relic->Introduction, relic->Icon);
    ExpectNumbers(relic->Introduction, relic->SacredData.arg, row.numbers);
  }
  EXPECT_EQ(ranks, (std::set<RANK>{RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND}));
}

TEST(ItemRecords, EveryEngravingIsThereInItsPhaseAndSaysItsNumbers) {
  // The rolls are marked Chance and checked one higher than stored. Row 5 lists no number; its
  // argument 2 is checked on its own after the loop.
  const std::vector<Row> rows = {
      {0, T::BATTLE_READY_2, {{0, Shown::Chance}}},
      {1, T::GET, {{0}}},
      {2, T::BATTLE_START, {{0}, {1}}},
      {3, T::BATTLE_READY_2, {{0, Shown::Chance}}},
      {4, T::BATTLE_START, {{0}}},
      {5, T::BATTLE_START, {}},
      {6, T::BATTLE_READY_2, {{0}}},
      {7, T::BATTLE_START, {{0}}},
      {8, T::BATTLE_START, {{0}, {1}}},
      {9, T::BATTLE_READY_2, {{0, Shown::Chance}, {1}}},
      {10, T::BATTLE_READY_2, {{0}}},
      {11, T::BATTLE_START, {{2, Shown::Chance}}},
      {12, T::BATTLE_READY_2, {{0}, {1}}},
      {13, T::GET, {{0}}},
      {14, T::BATTLE_START, {{0}, {1}}},
      {15, T::BATTLE_READY_2, {{0, Shown::Chance}}},
      {16, T::BATTLE_READY_2, {{0}}},
      {17, T::BATTLE_START, {{2, Shown::Chance}}},
  };
  const Content& c = Loaded();
  ASSERT_TRUE(c.ok) << engine::Assets::Root();
  for (const Row& row : rows) {
    SCOPED_TRACE("engraving " + std::to_string(row.id));
    const EngravingConfig* e = c.root.EngravingLibConfig.dic.Get(row.id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->SacredData.ID, row.id);
    EXPECT_EQ(e->ExecuteType, row.type);
    ExpectPresentable(e->Name, e->Introduction, e->Icon);
    ExpectNumbers(e->Introduction, e->SacredData.arg, row.numbers);
  }
  // The loop has already asserted that these ids exist, so the pointers can be used without
  // another check.
  EXPECT_EQ(c.root.EngravingLibConfig.dic.Get(2)->Name, "高爆炸弹");
  EXPECT_EQ(c.root.EngravingLibConfig.dic.Get(4)->Name, "前排护盾");
  // A summon that always happens: the roll is 0..99.
  EXPECT_GE(ArgOf(c.root.EngravingLibConfig.dic.Get(5)->SacredData.arg, 2), 99.f);
}

TEST(ItemRecords, EveryConsumableTargetsAUnitAndSaysItsNumbers) {
  struct Consumable {
    int id;
    TEAM team;
    int effect;  // the first entry's effect id
    std::vector<Number> numbers;
  };
  // Row 15 has two effect entries and checks arg2 of both, which is why it spells out the entry
  // index; the other rows read the first entry.
  const std::vector<Consumable> rows = {
      {1, TEAM::FRIEND, 68, {{2}}},  {2, TEAM::FRIEND, 68, {{2}}},   {3, TEAM::FRIEND, 68, {{2}}},
      {4, TEAM::FRIEND, 68, {{2}}},  {5, TEAM::FRIEND, 68, {{2}}},   {6, TEAM::FRIEND, 68, {{2}}},
      {7, TEAM::FRIEND, 68, {{2}}},  {8, TEAM::ALL, 160, {{1}}},     {9, TEAM::FRIEND, 161, {{1}}},
      {10, TEAM::FRIEND, 183, {{1}, {2}}},                           {11, TEAM::FRIEND, 29, {{1}}},
      {12, TEAM::FRIEND, 66, {{1}}}, {13, TEAM::FRIEND, 69, {{1}}},  {14, TEAM::FRIEND, 0, {{1}}},
      {15, TEAM::FRIEND, 68, {{2, Shown::Value, 0}, {2, Shown::Value, 1}}},
      {16, TEAM::FRIEND, 25, {{1}}}, {17, TEAM::ENEMY, 68, {{2}}},
  };
  const Content& c = Loaded();
  ASSERT_TRUE(c.ok) << engine::Assets::Root();
  std::set<int> codesOf68;
  for (const Consumable& row : rows) {
    SCOPED_TRACE("consumable " + std::to_string(row.id));
    const ConsumablesConfig* item = c.root.ConsumablesLibConfig.dic.Get(row.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ID, row.id);
    EXPECT_TRUE(item->CanUse);
    EXPECT_EQ(item->ActiveType, ACTIVE_TYPE::DRAG);  // used where it is dropped
    EXPECT_EQ(item->TargetType, ACTIVE_TARGET_TYPE::UNIT);
    EXPECT_EQ(item->TargetTeam, row.team);
    EXPECT_NE(c.root.ConsumablesValueBase.Get(item->Rank), nullptr);
    ExpectPresentable(item->Name, item->Introduction, item->Icon);
    // Stops before the first entry is read from an empty list.
    ASSERT_FALSE(item->EffectDataList.empty());
    EXPECT_EQ(item->EffectDataList[0].ID, row.effect);
    // Looks at all entries, not just the first, so the second effect of an item counts too. For
    // effect 68, arg1 is the attribute code and arg2 the number the introduction shows.
    for (const SkillData& e : item->EffectDataList)
      if (e.ID == 68) codesOf68.insert(static_cast<int>(e.arg1));
    for (const Number& n : row.numbers) {
      // Guards the indexing on the next line when a row names an entry the record does not have.
      ASSERT_LT(n.effect, static_cast<int>(item->EffectDataList.size()));
      EXPECT_TRUE(Mentions(item->Introduction, Shows(ArgOf(item->EffectDataList[n.effect], n.arg), n.shown)))
          << item->Introduction << " lacks arg" << n.arg;
    }
  }
  // Every attribute code the consumable effect raises.
  EXPECT_EQ(codesOf68, (std::set<int>{0, 1, 2, 3, 4, 8, 20}));
}

}  // namespace
