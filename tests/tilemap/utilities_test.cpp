/*
 * Checks the helpers around the tile map: the insertion-ordered dictionary with its list, JSON and
 * binary forms, and small tools for callbacks, logging, random picks, locking and geometry. The
 * dictionary tests come first because the serializer tests build on that container. A common
 * pattern is to fill a target with a known entry, feed it bad input, and confirm that the call
 * fails and the entry survives. Log captures count the reported lines, so a test fails if a
 * problem is reported twice or not at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "engine/data/Log.h"
#include "support/LogCapture.h"
#include "tilemap/ActionExtensions.h"
#include "tilemap/BinarySerializer.h"
#include "tilemap/DictionaryExtensions.h"
#include "tilemap/Geometry.h"
#include "tilemap/ListExtensions.h"
#include "tilemap/Locker.h"
#include "tilemap/SerializableVector3.h"
#include "tilemap/Log.h"
#include "tilemap/SerializableDictionary.h"
#include "tilemap/TileRecords.h"

using engine::Vector3Int;
using namespace tilemap;

namespace {
// Collects keys in iteration order, so comparing the result checks order and content together.
template <class D>
std::vector<std::string> KeysOf(const D& d) {
  std::vector<std::string> out;
  for (const auto& [k, v] : d) out.push_back(k);
  return out;
}
}  // namespace

TEST(SerializableDictionary, KeepsInsertionOrderAndReplacesInPlace) {
  LogCapture log;
  SerializableDictionary<std::string, int> d;
  d.Set("c", 1);
  d.Set("a", 2);
  d.Set("b", 3);
  d.Set("a", 20);  // replaced, keeps its place
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(d.Get("a"), 20);
  // A missing key yields the value type's default and logs nothing, as the empty capture below
  // confirms; a stored 0 looks the same, so use ContainsKey to tell them apart.
  EXPECT_EQ(d.Get("missing"), 0);
  EXPECT_EQ(d.TryGetOrDefault("missing"), 0);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_FALSE(d.Add("c", 99));  // an existing key is refused, not replaced
  EXPECT_EQ(d.Get("c"), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

  // Removing the first entry shifts the others forward. The later lookup of b proves that the key
  // index followed the shift.
  EXPECT_TRUE(d.Remove("c"));
  EXPECT_FALSE(d.Remove("c"));
  d.Set("d", 4);
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(d.Get("b"), 3);  // index still right after a removal
  EXPECT_EQ(d.Count(), 3u);
}

TEST(SerializableDictionary, MissingPointerValueIsNone) {
  int x = 5;
  SerializableDictionary<Vector3Int, int*> d;
  d.Set({1, 0, -1}, &x);
  // The stored pointer itself comes back, and a missing key gives null, not an uninitialised
  // pointer.
  EXPECT_EQ(d.Get({1, 0, -1}), &x);
  EXPECT_EQ(d.Get({0, 0, 0}), nullptr);
}

TEST(SerializableDictionary, MirrorListsRoundTrip) {
  SerializableDictionary<std::string, int> d;
  d.Set("z", 1);
  d.Set("y", 2);
  // Copies the entries into two parallel lists, Keys and Values, which are what gets written out.
  // Call it after the last change, since the lists are compared only once it has run.
  d.BeforeWrite();
  EXPECT_EQ(d.Keys, (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(d.Values, (std::vector<int>{1, 2}));

  SerializableDictionary<std::string, int> back;
  back.Set("stale", 9);
  back.Keys = d.Keys;
  back.Values = d.Values;
  // Rebuilds the entries from the lists and discards what was there, so the stale key disappears.
  back.AfterRead();
  EXPECT_EQ(KeysOf(back), (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(back.Get("y"), 2);
  EXPECT_FALSE(back.ContainsKey("stale"));
}

// Four keys meet three values. The second a replaces the value 1 with 3 but keeps the first place,
// and c has no value and is dropped. The two faults leave two log lines.
TEST(SerializableDictionary, AfterReadSurvivesDuplicatesAndUnequalLists) {
  LogCapture log;
  SerializableDictionary<std::string, int> d;
  d.Keys = {"a", "b", "a", "c"};
  d.Values = {1, 2, 3};
  d.AfterRead();
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.Get("a"), 3);  // first place, later value
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SerializableDictionary, JsonGoesThroughTheMirrorLists) {
  SerializableDictionary<Vector3Int, int> d;
  d.Set({1, 0, -1}, 4);
  d.Set({0, 0, 0}, 7);
  const engine::ordered_json written = engine::ToJson(d);
  EXPECT_EQ(written, engine::ordered_json::parse(
                         R"({"Keys": [{"x": 1, "y": 0, "z": -1}, {"x": 0, "y": 0, "z": 0}], "Values": [4, 7]})"));

  // Starts with an unrelated entry to show that a successful read replaces the content and does
  // not merge into it.
  SerializableDictionary<Vector3Int, int> back;
  back.Set({5, -5, 0}, 1);
  ASSERT_TRUE(engine::FromJson(written, back));
  ASSERT_EQ(back.Count(), 2u);
  EXPECT_EQ(back.begin()->first, Vector3Int(1, 0, -1));
  EXPECT_EQ(back.Get({0, 0, 0}), 7);
  EXPECT_FALSE(back.ContainsKey({5, -5, 0}));

  // Malformed lists change nothing.
  engine::Log::Capture quiet;
  // The cases are a key component of the wrong type, a key list that is no list, a value of the
  // wrong type, and a root that is no object. After each one the two entries read earlier must
  // still be there.
  for (const char* bad : {R"({"Keys": [{"x": "a"}], "Values": [1]})", R"({"Keys": 3, "Values": [1]})",
                          R"({"Keys": [{"x": 1, "y": 0, "z": -1}], "Values": ["x"]})", R"([1])"}) {
    EXPECT_FALSE(engine::FromJson(engine::ordered_json::parse(bad), back)) << bad;
    EXPECT_EQ(back.Count(), 2u) << bad;
    EXPECT_EQ(back.Get({1, 0, -1}), 4) << bad;
  }
}

TEST(DictionaryExtensions, DefaultsAndCreation) {
  std::map<std::string, std::string> m{{"k", "v"}};
  EXPECT_EQ(DictionaryExtensions::TryGetOrDefault(m, "k"), "v");
  EXPECT_EQ(DictionaryExtensions::TryGetOrDefault(m, "x"), "");
  // Asking for a default must not insert the missing key.
  EXPECT_EQ(m.size(), 1u);
  // The call returns a reference to the newly stored value, so the appended text ends up in the
  // map.
  DictionaryExtensions::TryGetOrCreate(m, "x") += "made";
  EXPECT_EQ(m.at("x"), "made");
  SerializableDictionary<std::string, int> d;
  d.Set("a", 1);
  EXPECT_EQ(DictionaryExtensions::TryGetOrDefault(d, std::string("a")), 1);
  EXPECT_EQ(DictionaryExtensions::TryGetOrDefault(d, std::string("b")), 0);
}

TEST(ActionExtensions, SafeInvokeSkipsUnsetCallbacks) {
  int calls = 0;
  ActionExtensions::SafeInvoke(std::function<void()>{});
  ActionExtensions::SafeInvoke(std::function<void()>([&] { ++calls; }));
  ActionExtensions::SafeInvoke(std::function<void(int)>{}, 3);
  ActionExtensions::SafeInvoke(std::function<void(int)>([&](int n) { calls += n; }), 3);
  // Only the set callbacks count: 1 from the first and 3 from the second.
  EXPECT_EQ(calls, 4);
  // An unset callback with a bool result answers false.
  EXPECT_FALSE(ActionExtensions::SafeInvoke(std::function<bool(int)>{}, 1));
  EXPECT_TRUE(ActionExtensions::SafeInvoke(std::function<bool(int)>([](int n) { return n > 0; }), 1));
}

TEST(PackageLog, LinesArePrefixedWithGlobalAndKeepTheirLevel) {
  // The capture filters on the package's log source, so these three lines also show that the
  // helpers log under that source.
  LogCapture log;
  Log::E("broken");
  Log::W("odd");
  Log::I("");
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "[Global] broken");
  EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warn);
  EXPECT_EQ(log.Lines()[1].text, "[Global] odd");
  EXPECT_EQ(log.Lines()[2].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Lines()[2].text, "[Global] ");
}

// Serializer: values survive a round trip; anything else is refused without touching the target.
class BinarySerializerTest : public testing::Test {
 protected:
  // The two records differ on purpose: one has six side heights, including a negative one, the
  // other has negative coordinates, a non-ASCII Id and default heights. The bytes made here are
  // the valid input that later tests cut or corrupt.
  void SetUp() override {
    TileData a;
    a.TilePos = {1, 0, -1};
    a.Id = "Ground";
    a.MovableArea = 2;
    a.SideHeight = {0.f, 1.5f, 0.f, -0.25f, 0.f, 3.f};
    TileData b;
    b.TilePos = {-4, 7, -3};
    b.Id = "水";
    tiles.Set(a.TilePos, a);
    tiles.Set(b.TilePos, b);
    bytes = BinarySerializer::Serialize(tiles);
  }
  using Tiles = SerializableDictionary<Vector3Int, TileData>;

  // A target holding one marker entry, to see that a refusal leaves it alone.
  static Tiles Marker() {
    Tiles t;
    t.Set({9, 9, -18}, TileData{});
    return t;
  }
  // The marker key is in neither record, so a partly applied read would show up as a changed count
  // or a missing key.
  static bool IsMarker(const Tiles& t) { return t.Count() == 1 && t.ContainsKey({9, 9, -18}); }

  Tiles tiles;
  std::vector<std::uint8_t> bytes;
};

TEST_F(BinarySerializerTest, DictionaryOfTileRecordsRoundTrips) {
  Tiles back = Marker();
  // The target begins with the marker, so the count of 2 also proves that old content is replaced.
  ASSERT_TRUE(BinarySerializer::Deserialize(bytes, back));
  ASSERT_EQ(back.Count(), 2u);
  auto it = back.begin();
  EXPECT_EQ(it->first, Vector3Int(1, 0, -1));
  EXPECT_EQ(it->second, tiles.Get({1, 0, -1}));
  ++it;
  EXPECT_EQ(it->second.Id, "水");

  // The same format also carries plain keys and values. The largest 32-bit int and a negative
  // number check that no bits are lost.
  SerializableDictionary<std::string, int> plain;
  plain.Set("b", -7);
  plain.Set("a", 2147483647);
  SerializableDictionary<std::string, int> plainBack;
  ASSERT_TRUE(BinarySerializer::Deserialize(BinarySerializer::Serialize(plain), plainBack));
  EXPECT_EQ(KeysOf(plainBack), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(plainBack.Get("a"), 2147483647);
}

TEST_F(BinarySerializerTest, EveryTruncationIsRefused) {
  LogCapture log;
  // Tries every proper prefix, from no bytes to all but the last one. A reader that filled the
  // target while parsing would fail the marker check partway through.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Tiles target = Marker();
    EXPECT_FALSE(BinarySerializer::Deserialize(std::span(bytes.data(), n), target)) << n;
    EXPECT_TRUE(IsMarker(target)) << n;
  }
  // One line for each refused prefix, so an inner error must not be reported again by an outer
  // level.
  ASSERT_EQ(log.Lines().size(), bytes.size());
  EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines().back().text.rfind("[Global] BinarySerializer: input refused", 0), 0u);
}

// Each case breaks one rule of the format. The offsets used are 0 for the magic, 4 for the
// version, 6 for the root kind, 7 to 10 for the count, and 11 for the first entry; a change to the
// layout means changing them here too.
TEST_F(BinarySerializerTest, MalformedInputIsRefused) {
  LogCapture log;
  struct Case { const char* what; std::vector<std::uint8_t> input; };
  std::vector<Case> cases;
  // Works on a copy, so the cases do not build on each other's damage.
  auto edit = [&](const char* what, auto change) {
    auto copy = bytes;
    change(copy);
    cases.push_back({what, copy});
  };
  edit("magic", [](auto& b) { b[0] = 'X'; });
  edit("version", [](auto& b) { b[4] = 2; });
  edit("root kind", [](auto& b) { b[6] = static_cast<std::uint8_t>(BinarySerializer::ValueTag::List); });
  // The low byte comes first, so this count reads as 0x7FFFFFFF, or 2147483647, far more entries
  // than the input can hold.
  edit("huge count", [](auto& b) { b[7] = 0xFF; b[8] = 0xFF; b[9] = 0xFF; b[10] = 0x7F; });
  // A complete dictionary followed by one spare byte must be refused as well: the input has to be
  // used up exactly.
  edit("trailing", [](auto& b) { b.push_back(0); });
  // The same key twice.
  {
    SerializableDictionary<std::string, int> one;
    one.Set("k", 1);
    auto b = BinarySerializer::Serialize(one);
    // Duplicate the single pair and bump the count to 2.
    const std::vector<std::uint8_t> pair(b.begin() + 11, b.end());
    // The pair was copied to its own vector first, because inserting a vector's own range into
    // itself is not allowed.
    b.insert(b.end(), pair.begin(), pair.end());
    b[7] = 2;
    SerializableDictionary<std::string, int> target;
    target.Set("keep", 1);
    EXPECT_FALSE(BinarySerializer::Deserialize(b, target));
    EXPECT_EQ(target.Get("keep"), 1);
  }
  // A record whose field name does not match.
  {
    TileData d;
    auto b = BinarySerializer::Serialize(d);
    // The bound i + 7 keeps the seven-character comparison inside the buffer. Only the first
    // letter changes, so all lengths stay right and the name is the sole mismatch.
    for (std::size_t i = 0; i + 7 <= b.size(); ++i)
      if (std::equal(b.begin() + i, b.begin() + i + 7, "TilePos")) b[i] = 'X';
    TileData target;
    target.Id = "keep";
    EXPECT_FALSE(BinarySerializer::Deserialize(b, target));
    EXPECT_EQ(target.Id, "keep");
  }
  for (const Case& c : cases) {
    Tiles target = Marker();
    EXPECT_FALSE(BinarySerializer::Deserialize(c.input, target)) << c.what;
    EXPECT_TRUE(IsMarker(target)) << c.what;
  }
  // The five edited inputs plus the duplicate key and the renamed field make seven refusals, one
  // line each.
  EXPECT_EQ(log.Lines().size(), cases.size() + 2);
}

// Flips one to four random bits in each round. A changed input may still be valid, for example
// with another number in a height, so success is accepted; only a refusal that alters the target
// fails.
TEST_F(BinarySerializerTest, RandomCorruptionNeverEscapesTheFormat) {
  LogCapture log;
  // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
  std::mt19937 rng(3);
  for (int round = 0; round < 3000; ++round) {
    auto b = bytes;
    const int flips = 1 + int(rng() % 4);
    for (int f = 0; f < flips; ++f) b[rng() % b.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
    Tiles target = Marker();
    if (!BinarySerializer::Deserialize(b, target)) {
      EXPECT_TRUE(IsMarker(target));
    }
  }
}

namespace {
// Plays back a fixed list of draws.
struct ScriptedRandom : tilemap::IRandomizer {
  std::vector<int> ints;
  double next = 0.0;
  std::size_t at = 0;
  int Next(int, int) override { return ints[at++]; }
  double NextDouble() override { return next; }
};
}  // namespace

TEST(SmallHelpers, ListsRandomAndShuffle) {
  ScriptedRandom r;
  // The first draw serves the single pick, index 2 being 30; the other three serve the shuffle.
  r.ints = {2, 1, 2, 2};
  std::vector<int> list{10, 20, 30};
  EXPECT_EQ(*ListExtensions::Random(&list, &r), 30);
  // A null list, an empty list and a null randomizer all give null. These calls must not consume a
  // draw, or the shuffle below would get the wrong numbers.
  EXPECT_EQ(ListExtensions::Random<int>(nullptr, &r), nullptr);
  std::vector<int> empty;
  EXPECT_EQ(ListExtensions::Random(&empty, &r), nullptr);
  EXPECT_EQ(ListExtensions::Random(&list, nullptr), nullptr);
  // Draws 1, 2, 2 move 20, then 30, then 10 to the front.
  ListExtensions::Shuffle(&list, &r);
  // The list goes from 10, 20, 30 to 20, 10, 30, then 30, 20, 10, then 10, 30, 20. Moving shifts
  // the entries in between; swapping with the front would end differently.
  EXPECT_EQ(list, (std::vector<int>{10, 30, 20}));
  r.next = 0.5;
  // The limit is inclusive: a draw of 0.5 passes a chance of 0.5 and fails 0.49. Without a
  // randomizer the answer is false, even at a chance of 1.
  EXPECT_TRUE(RandomExtensions::Chance(&r, 0.5));
  EXPECT_FALSE(RandomExtensions::Chance(&r, 0.49));
  EXPECT_FALSE(RandomExtensions::Chance(nullptr, 1.0));
}

TEST(SmallHelpers, ColumnLockerGeometryAndVector) {
  // The line break goes between items only, with none after the last.
  EXPECT_EQ(EnumerableExtensions::ToColumn(std::vector<int>{1, 2}), "1\n2");
  EXPECT_EQ(EnumerableExtensions::ToColumn(std::vector<int>{}), "");
  Locker l;
  // A null locker counts as not held, so callers need no check of their own.
  EXPECT_FALSE(Locker::Holds(nullptr));
  l.Lock();
  EXPECT_TRUE(Locker::Holds(&l));
  l.Unlock();
  EXPECT_FALSE(l.Locked());
  // The line runs through (0, 0) and (2, 2). The test allows a small tolerance: being off by 0.001
  // passes, by 0.1 does not.
  EXPECT_TRUE(Geometry::IsOnStraightLine(0, 0, 2, 2, 5, 5.001f));
  EXPECT_FALSE(Geometry::IsOnStraightLine(0, 0, 2, 2, 5, 5.1f));
  EXPECT_TRUE(Geometry::IsOnRay(0, 0, 1, 1, 3, 3));
  // The point (-3, -3) lies on the same line but behind the ray's start, so it is refused.
  EXPECT_FALSE(Geometry::IsOnRay(0, 0, 1, 1, -3, -3));
  const SerializableVector3 v(engine::Vector3{1.f, 2.f, 3.f});
  EXPECT_EQ(static_cast<engine::Vector3>(v), engine::Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(v, SerializableVector3(1.f, 2.f, 3.f));
  EXPECT_FALSE(v == SerializableVector3(1.f, 2.f, 4.f));
  // Equal vectors must hash alike, or lookups in hashed containers would miss them.
  EXPECT_EQ(std::hash<SerializableVector3>{}(v), std::hash<SerializableVector3>{}(SerializableVector3(1.f, 2.f, 3.f)));
}
