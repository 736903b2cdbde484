/*
 * Checks how records become JSON and return, and how DeepCopy duplicates them. A record lists its
 * fields in a Visit template, and writing, reading and copying are all driven by it, so a field
 * that Visit leaves out takes part in none of them. Reading updates an existing object: absent or
 * refused fields keep their values, each refusal is logged with the field's path, and the call
 * returns false even if other fields were read. Types with JsonWrite and JsonRead hooks choose
 * their own form. Many tests compare exact text, so key order and number format matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DeepCopy.h"
#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/data/OrderedMap.h"

using namespace engine;

namespace {

enum class MODE { NONE = 0, CHAPTER = 1, TOWER = 2 };

// Has no constructors, so the tests can build one from a braced list such as {7, 0.5f}.
struct Buff {
  int arg1 = 0;
  float arg2 = 0.f;
  template <class V>
  void Visit(V& v) {
    v("arg1", arg1);
    v("arg2", arg2);
  }
};

// Many fields start from values other than zero or empty, so a test can tell a field that was kept
// from one that was reset.
struct Record {
  // Declared out of alphabetical order on purpose.
  int Zeta = 1;
  std::string Name = "start";
  bool Flag = true;
  MODE Mode = MODE::CHAPTER;
  float Speed = 1.5f;
  double Precise = 0.25;
  Vector2 Pos{1.f, 2.f};
  Vector3 Dir{0.f, 1.f, 0.f};
  Vector3Int Cell{1, -1, 0};
  std::vector<int> Ids{1, 2};
  std::vector<Buff> Buffs;
  std::array<Buff, 2> Table{};
  std::map<int, std::string> Names;
  OrderedMap<int, int> Counts;
  OrderedMap<std::string, float> Weights;
  std::optional<int> Maybe;
  // This owner makes Record move-only, which is why the tests duplicate it with DeepCopy.
  std::unique_ptr<Buff> Owned;
  std::vector<bool> Bits;

  template <class V>
  void Visit(V& v) {
    v("Zeta", Zeta);
    v("Name", Name);
    v("Flag", Flag);
    v("Mode", Mode);
    v("Speed", Speed);
    v("Precise", Precise);
    v("Pos", Pos);
    v("Dir", Dir);
    v("Cell", Cell);
    v("Ids", Ids);
    v("Buffs", Buffs);
    v("Table", Table);
    v("Names", Names);
    v("Counts", Counts);
    v("Weights", Weights);
    v("Maybe", Maybe);
    v("Owned", Owned);
    v("Bits", Bits);
  }
};

struct Derived : Buff {
  std::string extra = "e";
  template <class V>
  void Visit(V& v) {
    // The base goes first, so arg1 and arg2 come before extra in the written keys.
    Buff::Visit(v);
    v("extra", extra);
  }
};

// A type that writes itself as a name (as references to templates do).
struct TemplateRef {
  std::string name;
};
// An empty name is written as null, and JsonRead turns null back into an empty name. Both hooks
// sit in TemplateRef's own namespace, where argument-dependent lookup finds them from templates in
// a header.
void JsonWrite(ordered_json& out, const TemplateRef& r) { out = r.name.empty() ? ordered_json(nullptr) : ordered_json(r.name); }
// Returning false reports the wrong kind and leaves r untouched, so a 5 read over Arrow keeps
// Arrow.
bool JsonRead(const ordered_json& in, TemplateRef& r) {
  if (in.is_null()) return r.name.clear(), true;
  if (!in.is_string()) return false;
  r.name = in.get<std::string>();
  return true;
}
struct UsesRef {
  TemplateRef prefab;
  template <class V>
  void Visit(V& v) {
    v("prefab", prefab);
  }
};

// Each field has a limit that the out-of-range test crosses, and each starts at 1 so that an
// untouched one can be recognised.
struct Small {
  std::uint8_t u = 1;
  int i = 1;
  float f = 1.f;
  template <class V>
  void Visit(V& v) {
    v("u", u);
    v("i", i);
    v("f", f);
  }
};

struct Shared {
  std::shared_ptr<Buff> p = std::make_shared<Buff>();
  // Left out of Visit on purpose, to show that DeepCopy does not carry it over.
  int notVisited = 0;
  template <class V>
  void Visit(V& v) {
    v("p", p);
  }
};

// Containers of owners and enum keys.
struct Holder {
  std::vector<std::unique_ptr<Buff>> owned;
  std::optional<Buff> maybe;
  std::map<MODE, int> byMode;
  template <class V>
  void Visit(V& v) {
    v("owned", owned);
    v("maybe", maybe);
    v("byMode", byMode);
  }
};

// Checked while compiling: a class with a Visit template qualifies, a plain int does not, and the
// two hooks of TemplateRef are detected.
static_assert(Visitable<Record>);
static_assert(!Visitable<int>);
static_assert(json_detail::HasJsonHooks<TemplateRef>);

// An ordered_json iterates in insertion order, so the result shows the order in which the keys
// were written.
std::vector<std::string> Keys(const ordered_json& j) {
  std::vector<std::string> k;
  for (const auto& [key, _] : j.items()) k.push_back(key);
  return k;
}

}  // namespace

TEST(DataJson, WritesFieldsInVisitOrderWithTheirForms) {
  Record r;
  r.Buffs.push_back({7, 0.5f});
  r.Names[10] = "ten";
  r.Counts[5] = 50;
  r.Counts[-3] = 30;
  r.Weights["b"] = 1.f;
  r.Weights["a"] = 2.f;
  ordered_json j = ToJson(r);
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"Zeta", "Name", "Flag", "Mode", "Speed", "Precise", "Pos", "Dir",
                                               "Cell", "Ids", "Buffs", "Table", "Names", "Counts", "Weights",
                                               "Maybe", "Owned", "Bits"}));
  EXPECT_EQ(JsonDump(j["Mode"], false), "1");
  EXPECT_EQ(JsonDump(j["Pos"], false), R"({"x":1.0,"y":2.0})");
  EXPECT_EQ(JsonDump(j["Cell"], false), R"({"x":1,"y":-1,"z":0})");
  EXPECT_EQ(JsonDump(j["Buffs"], false), R"([{"arg1":7,"arg2":0.5}])");
  // 5 was inserted before -3, and below b before a, so an output sorted by key would fail these
  // two checks.
  EXPECT_EQ(JsonDump(j["Counts"], false), R"({"5":50,"-3":30})");
  EXPECT_EQ(JsonDump(j["Weights"], false), R"({"b":1.0,"a":2.0})");
  EXPECT_TRUE(j["Maybe"].is_null());
  EXPECT_TRUE(j["Owned"].is_null());
  EXPECT_EQ(Keys(ToJson(Derived{})), (std::vector<std::string>{"arg1", "arg2", "extra"}));
}

TEST(DataJson, FloatsUseTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // Widening 0.1f to a double and printing that would give 0.10000000149011612, so floats need
  // their own shortest form. Whole values keep a .0, as in 16777216.0.
  const Case cases[] = {{0.1f, "0.1"}, {110.4f, "110.4"}, {1.0f, "1.0"}, {-2.5f, "-2.5"},
                        {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"}, {16777216.f, "16777216.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = JsonDump(ToJson(c.value), false);
    EXPECT_EQ(text, c.text);
    float back = 0.f;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back, c.value);
  }
  EXPECT_EQ(JsonDump(ToJson(0.1), false), "0.1");  // doubles are shortest doubles
}

TEST(DataJson, ReadingFillsTheExistingRecord) {
  Record r;
  r.Name = "kept";
  r.Ids = {9, 9, 9};
  ASSERT_TRUE(FromJsonText(R"({"Zeta": 5, "Pos": {"x": 3}, "Unknown": [1, 2], "Ids": [4]})", r));
  EXPECT_EQ(r.Zeta, 5);
  EXPECT_EQ(r.Name, "kept");       // absent
  EXPECT_EQ(r.Pos, Vector2(3.f, 2.f));  // y absent inside the vector
  EXPECT_EQ(r.Ids, std::vector<int>{4});  // lists are replaced whole
  EXPECT_EQ(r.Mode, MODE::CHAPTER);
}

TEST(DataJson, WrongTypedFieldsKeepTheirValueAndAreLogged) {
  Record r;
  Log::Capture log;
  // False means that at least one field was refused, not that nothing was read: Speed, Mode and
  // Buffs[0].arg2 still take their new values.
  EXPECT_FALSE(FromJsonText(R"({"Zeta": 2.5, "Name": 3, "Flag": 1, "Speed": 4, "Precise": "x",
                                "Buffs": [{"arg1": "bad", "arg2": 2}], "Mode": 7})",
                            r));
  EXPECT_EQ(r.Zeta, 1);         // a fraction is never read into an int
  EXPECT_EQ(r.Name, "start");
  EXPECT_TRUE(r.Flag);          // no int-to-bool
  EXPECT_EQ(r.Speed, 4.f);      // an integer into a float is fine
  EXPECT_EQ(r.Precise, 0.25);
  ASSERT_EQ(r.Buffs.size(), 1u);  // the readable parts are still read
  EXPECT_EQ(r.Buffs[0].arg1, 0);
  EXPECT_EQ(r.Buffs[0].arg2, 2.f);
  EXPECT_EQ(static_cast<int>(r.Mode), 7);  // out of the enum's range, stored as is
  EXPECT_TRUE(log.Contains("'Zeta'"));
  EXPECT_TRUE(log.Contains("'Name'"));
  EXPECT_TRUE(log.Contains("'Flag'"));
  EXPECT_TRUE(log.Contains("'Precise'"));
  EXPECT_TRUE(log.Contains("'Buffs[0].arg1'"));
  EXPECT_FALSE(log.Contains("'Speed'"));
  // One line for each refused field: Zeta, Name, Flag, Precise and Buffs[0].arg1.
  EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(DataJson, OutOfRangeNumbersAreRejected) {
  Small s;
  Log::Capture log;
  // 256 is one above the uint8_t maximum, 3000000000 exceeds the int maximum of 2147483647, and
  // 1e39 exceeds the largest float, about 3.4e38.
  EXPECT_FALSE(FromJsonText(R"({"u": 256, "i": 3000000000, "f": 1e39})", s));
  EXPECT_EQ(s.u, 1);
  EXPECT_EQ(s.i, 1);
  EXPECT_EQ(s.f, 1.f);
  EXPECT_EQ(log.Count("out of range"), 3u);
}

TEST(DataJson, TopLevelMustBeAnObject) {
  Record r;
  Log::Capture log;
  EXPECT_FALSE(FromJsonText("[1,2]", r));
  EXPECT_EQ(r.Zeta, 1);
  EXPECT_TRUE(log.Contains("top level"));
}

TEST(DataJson, OrderedMapKeepsInsertionOrder) {
  OrderedMap<int, std::string> m;
  m[30] = "a";
  m[10] = "b";
  m.insert_or_assign(20, "c");
  m.insert_or_assign(30, "A");  // keeps its place
  // Leaves 30 and 20 in that order; the new key 40 then goes to the end, not into the gap.
  m.erase(10);
  m[40] = "d";
  std::vector<int> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{30, 20, 40}));
  EXPECT_EQ(m.at(30), "A");
  EXPECT_EQ(m.find(20)->second, "c");
  EXPECT_TRUE(m.contains(40));
  EXPECT_FALSE(m.contains(10));
  // Looking up an absent key must not insert it, which the size check below confirms.
  EXPECT_EQ(m.Get(10), nullptr);
  EXPECT_EQ(m.size(), 3u);
}

TEST(DataJson, MapKeysRoundTripAndBadKeysAreSkipped) {
  Record r;
  r.Counts[7] = 70;
  r.Counts[-1] = 10;
  r.Counts[3] = 30;
  Record back;
  ASSERT_TRUE(FromJsonText(ToJsonText(r), back));
  EXPECT_EQ(back.Counts, r.Counts);

  Log::Capture log;
  // Five of the seven keys are refused: x is no number, "2 " has a trailing space, "+4" has a plus
  // sign, one is empty, and 99999999999 does not fit an int. The earlier keys 7, -1 and 3
  // disappear because a map read replaces the contents.
  EXPECT_FALSE(FromJsonText(R"({"Counts": {"1": 1, "x": 2, "2 ": 3, "+4": 4, "": 5, "99999999999": 6, "5": 7}})", back));
  std::vector<std::pair<int, int>> entries(back.Counts.begin(), back.Counts.end());
  EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{1, 1}, {5, 7}}));
  EXPECT_EQ(log.Count("not a valid key"), 5u);
}

TEST(DataJson, NestedOptionalPointersAndArraysRoundTrip) {
  Record r;
  r.Zeta = -4;
  r.Name = "铁匠 \"quoted\"";
  r.Flag = false;
  r.Mode = MODE::TOWER;
  r.Speed = 110.4f;
  r.Pos = {0.1f, -3.f};
  r.Buffs = {{1, 1.25f}, {2, 0.1f}};
  r.Table[1] = {5, 5.5f};
  r.Names = {{2, "two"}, {1, "one"}};
  r.Weights["w"] = 0.3f;
  // A present zero must come back as 0 and not be confused with an empty optional.
  r.Maybe = 0;
  r.Owned = std::make_unique<Buff>(Buff{3, 0.75f});
  r.Bits = {true, false, true};

  Record back;
  ASSERT_TRUE(FromJsonText(ToJsonText(r, false), back));
  // Comparing the written text covers every visited field at once, without needing an equality
  // operator on Record.
  EXPECT_EQ(ToJsonText(back), ToJsonText(r));
  ASSERT_TRUE(back.Owned);
  EXPECT_EQ(back.Owned->arg2, 0.75f);
  EXPECT_EQ(back.Maybe, 0);
  EXPECT_EQ(back.Bits, r.Bits);

  // null empties an optional and a pointer; a wrong value does not create one.
  Log::Capture log;
  EXPECT_TRUE(FromJsonText(R"({"Maybe": null, "Owned": null})", back));
  EXPECT_FALSE(back.Maybe);
  EXPECT_FALSE(back.Owned);
  // Both are empty at this point, so creating a default value before checking the kind would show
  // up here.
  EXPECT_FALSE(FromJsonText(R"({"Maybe": "x", "Owned": 3})", back));
  EXPECT_FALSE(back.Maybe);
  EXPECT_FALSE(back.Owned);
}

TEST(DataJson, FixedArraysReadWhatFits) {
  Record r;
  r.Table[1] = {9, 9.f};
  Log::Capture log;
  // The one element given is read into slot 0, slot 1 keeps its 9, and the size mismatch alone
  // makes the result false.
  EXPECT_FALSE(FromJsonText(R"({"Table": [{"arg1": 4}]})", r));
  EXPECT_EQ(r.Table[0].arg1, 4);
  EXPECT_EQ(r.Table[1].arg1, 9);
  EXPECT_TRUE(log.Contains("'Table' has 1 elements, expected 2"));
}

TEST(DataJson, HooksTakeOverTheJsonForm) {
  UsesRef u{{"Bullet"}};
  EXPECT_EQ(ToJsonText(u, false), R"({"prefab":"Bullet"})");
  UsesRef back;
  ASSERT_TRUE(FromJsonText(R"({"prefab":"Arrow"})", back));
  EXPECT_EQ(back.prefab.name, "Arrow");
  Log::Capture log;
  EXPECT_FALSE(FromJsonText(R"({"prefab":5})", back));
  EXPECT_EQ(back.prefab.name, "Arrow");
  EXPECT_TRUE(log.Contains("'prefab'"));
}

TEST(DataJson, ParseErrorsGiveNulloptAndALine) {
  Log::Capture log;
  EXPECT_FALSE(JsonParse("{\"a\": ").has_value());
  EXPECT_FALSE(JsonParse("").has_value());
  EXPECT_TRUE(log.Contains("cannot parse"));
  Record r;
  EXPECT_FALSE(FromJsonText("{oops", r));
  EXPECT_EQ(r.Zeta, 1);
  ASSERT_TRUE(JsonParse(" {\"a\":[1,2.5,\"三\"]} ").has_value());
}

// Nesting is measured on the text, so brackets inside strings do not count and nothing deep is
// ever built: 200,000 levels would overflow the stack when such a tree is copied or freed.
TEST(DataJson, NestingBeyondTheLimitIsRefusedBeforeParsing) {
  // Only builds text, so a depth of 200,000 costs no recursion in the test itself.
  auto nested = [](int levels, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
  };
  // The three levels are the outer object, the list b and the object in it. The brackets in the
  // two strings do not count, and the escaped quote must not end its string early.
  EXPECT_EQ(JsonDepth(R"({"a":"[[[{{{","b":[{"c":"\"]"}]})"), 3);
  EXPECT_EQ(JsonDepth(nested(kMaxJsonDepth, "[", "]")), kMaxJsonDepth);
  EXPECT_TRUE(JsonParse(nested(kMaxJsonDepth, "[", "]")).has_value());
  Log::Capture log;
  // A deep list inside an object, a list one level over the limit, and braces that never close;
  // the last is also refused for its depth, not as a syntax error.
  for (const std::string& text : {"{\"a\":" + nested(200000, "[", "]") + ",\"b\":1}",
                                  nested(kMaxJsonDepth + 1, "[", "]"), std::string(100000, '{')}) {
    EXPECT_FALSE(JsonParse(text).has_value());
  }
  EXPECT_EQ(log.Count("nested deeper than 128 levels"), 3u);
}

// Numbers beyond the float range saturate instead of being cast (undefined).
TEST(DataJson, NumbersReadAsFloatsStayInRange) {
  // This conversion clamps, whereas reading 1e39 into a float field of a record is refused. A
  // value that is not a number gives 0.
  EXPECT_EQ(JsonToFloat(ordered_json(1e300)), std::numeric_limits<float>::max());
  EXPECT_EQ(JsonToFloat(ordered_json(-1e300)), -std::numeric_limits<float>::max());
  EXPECT_EQ(JsonToFloat(ordered_json(2.5)), 2.5f);
  EXPECT_EQ(JsonToFloat(ordered_json("2")), 0.f);
}

TEST(DataJson, PrettyAndCompactDumps) {
  Buff b{1, 0.5f};
  EXPECT_EQ(ToJsonText(b, false), R"({"arg1":1,"arg2":0.5})");
  EXPECT_EQ(ToJsonText(b, true), "{\n  \"arg1\": 1,\n  \"arg2\": 0.5\n}");
  // Invalid UTF-8 does not throw.
  EXPECT_NO_THROW(JsonDump(ordered_json(std::string("\xff")), false));
}

TEST(DataDeepCopy, CopiesAreIndependent) {
  Record r;
  r.Name = "orig";
  r.Owned = std::make_unique<Buff>(Buff{1, 1.f});
  r.Buffs = {{2, 2.f}};
  r.Counts[4] = 40;
  r.Maybe = 3;

  Record c = DeepCopy(r);
  ASSERT_TRUE(c.Owned);
  EXPECT_NE(c.Owned.get(), r.Owned.get());
  EXPECT_EQ(ToJsonText(c), ToJsonText(r));
  // Edits the copy through an owned pointer, a list and a map in turn; storage shared with the
  // original would show up in the checks below.
  c.Owned->arg1 = 99;
  c.Buffs[0].arg1 = 99;
  c.Counts[4] = 99;
  EXPECT_EQ(r.Owned->arg1, 1);
  EXPECT_EQ(r.Buffs[0].arg1, 2);
  EXPECT_EQ(r.Counts.at(4), 40);

  Shared s;
  s.notVisited = 5;
  Shared sc = DeepCopy(s);
  // A shared pointer to a non-const object is duplicated too; only a pointer to const stays
  // shared, as the SharedTable test shows.
  EXPECT_NE(sc.p.get(), s.p.get());
  EXPECT_EQ(sc.notVisited, 0);  // only visited fields are copied
}

TEST(DataDeepCopy, OwnersInContainersAreCopiedAndRoundTrip) {
  Holder h;
  h.owned.push_back(std::make_unique<Buff>(Buff{1, 0.5f}));
  // A null entry must keep its place, so the copy still has two elements and the text shows null
  // there.
  h.owned.push_back(nullptr);
  h.maybe = Buff{2, 2.f};
  h.byMode[MODE::TOWER] = 5;
  Holder c = DeepCopy(h);
  ASSERT_EQ(c.owned.size(), 2u);
  ASSERT_TRUE(c.owned[0]);
  EXPECT_NE(c.owned[0].get(), h.owned[0].get());
  EXPECT_FALSE(c.owned[1]);
  // The enum key is written as its number, so TOWER becomes the key "2".
  EXPECT_EQ(ToJsonText(c, false), R"({"owned":[{"arg1":1,"arg2":0.5},null],"maybe":{"arg1":2,"arg2":2.0},"byMode":{"2":5}})");
  Holder back;
  ASSERT_TRUE(FromJsonText(ToJsonText(c), back));
  EXPECT_EQ(ToJsonText(back), ToJsonText(h));
}

namespace {
// The pointee is const, so no holder can change it through this pointer and copies can share one
// table.
struct SharedTable {
  std::shared_ptr<const std::map<int, std::string>> table;
  template <class V> void Visit(V& v) { v("table", table); }
};
}  // namespace

// A table behind a pointer to const is shared by copies; reading into one copy gives it a table of
// its own and leaves the other's as it was; a wrong kind keeps what was there (logged).
TEST(DataDeepCopy, ConstTablesAreSharedAndReadsMakeNewOnes) {
  SharedTable a;
  ASSERT_TRUE(FromJsonText(R"({"table":{"1":"Attr1","4":""}})", a));
  ASSERT_TRUE(a.table);
  EXPECT_EQ(a.table->at(1), "Attr1");
  SharedTable b = DeepCopy(a);
  EXPECT_EQ(b.table.get(), a.table.get());
  EXPECT_EQ(ToJsonText(b), ToJsonText(a));

  ASSERT_TRUE(FromJsonText(R"({"table":{"16":"Attr16"}})", b));
  EXPECT_NE(b.table.get(), a.table.get());
  EXPECT_EQ(a.table->size(), 2u);
  EXPECT_EQ(b.table->size(), 1u);  // a map read replaces the map

  // Copies the contents, not the pointer, so the later comparison would notice a change made
  // inside the table.
  const std::map<int, std::string> before = *b.table;
  Log::Capture log;
  EXPECT_FALSE(FromJsonText(R"({"table":[1,2]})", b));
  SharedTable empty;
  EXPECT_FALSE(FromJsonText(R"({"table":"x"})", empty));
  EXPECT_TRUE(log.Contains("'table'"));
  ASSERT_TRUE(b.table);
  EXPECT_EQ(*b.table, before);
  EXPECT_FALSE(empty.table);
  ASSERT_TRUE(FromJsonText(R"({"table":null})", b));
  EXPECT_FALSE(b.table);
}

namespace {
struct SpotTable {
  engine::OrderedMap<engine::Vector3, int> dic;
  template <class V> void Visit(V& v) { v("dic", dic); }
};
}  // namespace

// A JSON object key has to be a string, so a map with vector keys is written as a list of key and
// value objects, in insertion order.
TEST(JsonMapKeys, VectorKeyedMapsRoundTripAsPairs) {
  SpotTable t;
  t.dic.insert_or_assign(engine::Vector3{3.f, 0.f, -2.6f}, 9001);
  t.dic.insert_or_assign(engine::Vector3{-1.5f, 0.f, 0.866f}, 7);
  std::string text = engine::ToJsonText(t, false);
  EXPECT_EQ(text, R"({"dic":[{"key":{"x":3.0,"y":0.0,"z":-2.6},"value":9001},{"key":{"x":-1.5,"y":0.0,"z":0.866},"value":7}]})");
  SpotTable back;
  ASSERT_TRUE(engine::FromJsonText(text, back));
  EXPECT_EQ(back.dic, t.dic);
}
