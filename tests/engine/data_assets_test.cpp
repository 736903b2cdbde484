/*
 * Checks how JSON files under a content root become typed records and object trees. The fixture
 * writes a small root to disk, points Assets at it and registers component types, whose Visit
 * methods name the fields that templates read and write. The tests build trees by template name,
 * from parsed JSON or from a live tree, then look at field values, at where references point and
 * at when Awake ran. Later tests change files, root or registered types between builds to see that
 * what was kept from an earlier read is not used when stale.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Template.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Label : Component {
  std::string text;
  int count = 0;
  Ref<Transform> anchor;
  Ref<Label> partner;
  // Not named in Visit, so a template neither sets nor writes it; only Awake fills it.
  std::string seenInAwake;
  template <class V> void Visit(V& v) {
    v("text", text);
    v("count", count);
    v("anchor", anchor);
    v("partner", partner);
  }
  // Reads through the partner while waking, so the text kept here shows whether references and the
  // partner's own fields were in place by then.
  void Awake() override { seenInAwake = partner ? partner->text : "(none)"; }
};

struct Settings {
  // The defaults matter: a field the JSON leaves out keeps its value, so {"volume": 9} leaves name
  // as "x".
  int volume = 3;
  std::string name = "x";
  template <class V> void Visit(V& v) {
    v("volume", volume);
    v("name", name);
  }
};

// Field kinds a template copy must carry over: containers, records inside records, pointers.
struct Stock : Component {
  std::vector<int> counts;
  std::map<int, std::string> names;
  std::optional<Settings> extra;
  // A unique_ptr cannot be copied, so a copied tree needs a new record holding the same values.
  std::unique_ptr<Settings> owned;
  Settings plain;
  Vector3 offset;
  Ref<Label> buddy;
  template <class V> void Visit(V& v) {
    v("counts", counts);
    v("names", names);
    v("extra", extra);
    v("owned", owned);
    v("plain", plain);
    v("offset", offset);
    v("buddy", buddy);
  }
};

// References held in map values, in each map form the reader knows.
struct Hook {
  Ref<Label> to;
  template <class V> void Visit(V& v) { v("to", to); }
};
struct Rack : Component {
  std::map<int, Hook> byNumber;
  OrderedMap<std::string, Hook> byName;
  // A list of numbers cannot be a JSON object key, so this form is read from an array of key and
  // value pairs.
  std::map<std::vector<int>, Hook> byPair;
  template <class V> void Visit(V& v) {
    v("byNumber", byNumber);
    v("byName", byName);
    v("byPair", byPair);
  }
};

// Registered by the test that checks a later registration.
struct Gadget : Component {
  int depth = 0;
  template <class V> void Visit(V& v) { v("depth", depth); }
};

// Drops every read asset while it wakes, as a reload from inside a build would.
struct Flusher : Component {
  template <class V> void Visit(V&) {}
  void Awake() override { Assets::ClearCache(); }
};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's files.
    root = fs::temp_directory_path() / ("ferngate_assets_" + std::to_string(getpid()));
    fs::create_directories(root / "templates");
    fs::create_directories(root / u8"房间配置");
    Write("settings.json", R"({"volume": 9})");
    // Cut off in mid-object, so it does not parse, while list.json below is valid JSON of the
    // wrong kind for a record.
    Write("broken.json", R"({"volume": )");
    Write("list.json", R"([1, 2])");
    Write(u8"房间配置/Boss.json", R"({"name": "boss"})");
    // The root's Label refers to Body and Body/Head, which come later in the text, so its
    // references can be resolved only once the children exist. Mystery is a type that is not
    // registered.
    Write("templates/Card.json", R"({
      "name": "Card", "position": {"x": 1, "y": 2, "z": 3},
      "components": [{"type": "Label", "fields": {"text": "root", "anchor": "Body/Head", "partner": "Body"}},
                     {"type": "Mystery", "fields": {}}],
      "children": [{"name": "Body", "active": false,
                    "components": [{"type": "Label", "fields": {"text": "body", "count": 2}}],
                    "children": [{"name": "Head"}]}]})");
    Assets::SetRoot(root.string());
    // Gadget and Flusher are left out here, because the tests that use them register them
    // themselves.
    ComponentRegistry::Register<Label>("Label");
    ComponentRegistry::Register<Stock>("Stock");
    ComponentRegistry::Register<Rack>("Rack");
  }
  void TearDown() override {
    // Assets is reached through static calls and outlives the fixture, so it is pointed away from
    // the directory before that is deleted.
    Assets::SetRoot("");
    fs::remove_all(root);
  }
  // Since C++20 a u8 literal is made of char8_t, and a path built from it is read as UTF-8 on each
  // platform; the other overload takes plain strings.
  void Write(const std::u8string& rel, const std::string& text) {
    std::ofstream(root / fs::path(rel)) << text;
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  fs::path root;
  World world;
};

TEST_F(AssetsTest, CatalogueKnowsOnlyRealFiles) {
  EXPECT_TRUE(Assets::Exists("settings.json"));
  EXPECT_TRUE(Assets::Exists("房间配置/Boss.json"));
  EXPECT_FALSE(Assets::Exists("../settings.json"));
  // On disk this path leads to a file that exists, but a path with ".." in it is still refused.
  EXPECT_FALSE(Assets::Exists("templates/../settings.json"));
  EXPECT_FALSE(Assets::Exists("/etc/passwd"));
  EXPECT_EQ(Assets::List("房间配置", ".json"), std::vector<std::string>{"房间配置/Boss.json"});
  EXPECT_FALSE(Assets::PathOf("nothing.json"));
}

TEST_F(AssetsTest, TypedLoadsFillDefaultsAndRefuseWrongKinds) {
  auto s = Assets::Load<Settings>("settings.json");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->volume, 9);
  EXPECT_EQ(s->name, "x");
  EXPECT_EQ(Assets::Load<Settings>("settings.json"), s);  // cached
  Log::Capture capture;
  // Three kinds of failure, each giving an empty result: text that does not parse, an array where
  // a record is wanted, and a file that is not there.
  EXPECT_FALSE(Assets::Load<Settings>("broken.json"));
  EXPECT_FALSE(Assets::Load<Settings>("list.json"));
  EXPECT_FALSE(Assets::Load<Settings>("missing.json"));
}

TEST_F(AssetsTest, TemplateBuildsTreeResolvesReferencesThenWakes) {
  Log::Capture capture;
  GameObject* card = Instantiate("Card", nullptr, Vector3{5, 0, 0});
  ASSERT_TRUE(card);
  // An unknown component type is logged by name and the rest of the tree is still built.
  EXPECT_TRUE(capture.Contains("Mystery"));
  Label* label = card->GetComponent<Label>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "root");
  // The position passed to Instantiate replaces the (1, 2, 3) written in the template.
  EXPECT_EQ(card->transform()->position(), (Vector3{5, 0, 0}));
  ASSERT_TRUE(label->anchor);
  EXPECT_EQ(label->anchor->gameObject()->name(), "Head");
  ASSERT_TRUE(label->partner);
  EXPECT_EQ(label->partner->count, 2);
  // Awake ran after the partner had its fields.
  EXPECT_EQ(label->seenInAwake, "body");
  EXPECT_FALSE(card->transform()->Find("Body")->gameObject()->activeSelf());
  EXPECT_FALSE(Instantiate("NoSuchTemplate"));
  // The file settings.json does exist one level up, but a template name cannot lead out of the
  // templates folder.
  EXPECT_FALSE(Instantiate("../settings"));
}

TEST_F(AssetsTest, CopyOfLiveTreeRetargetsInnerReferences) {
  GameObject* card = Instantiate("Card");
  GameObject* outside = NewObject("Outside");
  Label* outsideLabel = outside->AddComponent<Label>();
  Label* label = card->GetComponent<Label>();
  // Changed on the live object only, so finding it in the copy shows that the copy is made from
  // the tree and not from the file.
  label->text = "changed";
  Label* body = card->transform()->Find("Body")->gameObject()->GetComponent<Label>();
  body->partner = outsideLabel;

  GameObject* copy = Instantiate(card);
  ASSERT_TRUE(copy);
  Label* l2 = copy->GetComponent<Label>();
  EXPECT_EQ(l2->text, "changed");
  ASSERT_TRUE(l2->partner);
  EXPECT_NE(l2->partner.get(), body);  // points into the copy
  EXPECT_EQ(l2->partner->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(l2->partner->partner.get(), outsideLabel);  // outside stays
}

TEST_F(AssetsTest, ReferencesInMapValuesPointIntoTheBuiltTree) {
  // Five named entries make the OrderedMap grow while it is read; the pair list repeats a key.
  Write("templates/Rack.json", R"({
    "name": "Rack",
    "components": [{"type": "Rack", "fields": {
      "byNumber": {"1": {"to": "A"}, "2": {"to": "B"}},
      "byName": {"a": {"to": "A"}, "b": {"to": "B"}, "c": {"to": "A"}, "d": {"to": "B"}, "e": {"to": "A"}},
      "byPair": [{"key": [1], "value": {"to": "A"}}, {"key": [2], "value": {"to": "A"}},
                 {"key": [1], "value": {"to": "B"}}]}}],
    "children": [{"name": "A", "components": [{"type": "Label", "fields": {"text": "a"}}]},
                 {"name": "B", "components": [{"type": "Label", "fields": {"text": "b"}}]}]})");
  GameObject* built = Instantiate("Rack");
  ASSERT_TRUE(built);
  GameObject* copy = Instantiate(built);
  ASSERT_TRUE(copy);
  // The second tree is copied from the live first one, so the same checks cover both reading map
  // values and copying them.
  for (GameObject* tree : {built, copy}) {
    SCOPED_TRACE(tree == built ? "built" : "copy");
    auto* rack = tree->GetComponent<Rack>();
    ASSERT_TRUE(rack);
    Label* a = tree->transform()->Find("A")->gameObject()->GetComponent<Label>();
    Label* b = tree->transform()->Find("B")->gameObject()->GetComponent<Label>();
    // The sizes are checked before the lookups because operator[] on a map adds a missing key.
    ASSERT_EQ(rack->byNumber.size(), 2u);
    EXPECT_EQ(rack->byNumber[1].to.get(), a);
    EXPECT_EQ(rack->byNumber[2].to.get(), b);
    std::string names;
    for (const auto& [name, hook] : rack->byName) {
      names += name;
      EXPECT_EQ(hook.to.get(), name == "b" || name == "d" ? b : a) << name;
    }
    EXPECT_EQ(names, "abcde");
    // Three pairs were given, but the key [1] appears twice and makes one entry.
    ASSERT_EQ(rack->byPair.size(), 2u);
    EXPECT_EQ(rack->byPair.begin()->first, std::vector<int>{1});
    EXPECT_EQ(rack->byPair[{1}].to.get(), b);  // the last value of a repeated key
    EXPECT_EQ(rack->byPair[{2}].to.get(), a);
  }
}

// Mixes what a kept template could lose: a disabled component, an inactive child, a null
// reference, an empty list, map keys written as text, and references from both the root and Tag to
// the same Lid.
const char* kShelf = R"({
  "name": "Shelf", "layer": 5, "rotation": {"x": 0, "y": 90, "z": 0}, "scale": {"x": 2, "y": 2, "z": 2},
  "components": [
    {"type": "Stock", "fields": {"counts": [3, 1, 2], "names": {"7": "seven", "2": "two"},
      "extra": {"volume": 4}, "owned": {"name": "mine"}, "plain": {"volume": 8}, "offset": {"x": 1, "y": 0, "z": -1}}},
    {"type": "Label", "enabled": false, "fields": {"text": "shelf", "partner": "Box/Lid", "anchor": ""}}],
  "children": [
    {"name": "Box", "active": false, "position": {"x": 0, "y": 1, "z": 0},
     "components": [{"type": "Stock", "fields": {"buddy": null, "counts": []}}],
     "children": [{"name": "Lid", "components": [{"type": "Label", "fields": {"text": "lid", "count": 4}}]}]},
    {"name": "Tag", "components": [{"type": "Stock", "fields": {"buddy": "Box/Lid"}}]}]})";

// A named template is read from its JSON once; later ones are copies of what was read, and must
// build the same tree, with references into their own tree and fresh pointed-to records.
TEST_F(AssetsTest, LaterBuildsOfATemplateAreTheTreeTheFirstReadBuilt) {
  Write("templates/Shelf.json", kShelf);
  const auto tree = JsonParse(kShelf);
  ASSERT_TRUE(tree);
  // Building from the parsed JSON does not go through the template's name, which gives a tree to
  // measure the named builds against. TemplateOf turns a live tree back into JSON, so whole trees
  // compare with one ==.
  GameObject* read = InstantiateJson(*tree);
  const ordered_json expected = TemplateOf(read);
  std::vector<GameObject*> built;
  for (int i = 0; i < 3; ++i) {
    built.push_back(Instantiate("Shelf"));
    ASSERT_TRUE(built.back());
    EXPECT_EQ(TemplateOf(built.back()), expected) << "build " << i;
  }
  // Builds 1 and 2 are used because both come after the first read.
  Label* first = built[1]->GetComponent<Label>();
  Label* second = built[2]->GetComponent<Label>();
  ASSERT_TRUE(first->partner && second->partner);
  // Lid sits in Box and Box in the root, so two parents up must be this build's own root and not
  // that of another build.
  EXPECT_EQ(second->partner->gameObject()->transform()->parent()->parent(), built[2]->transform());
  EXPECT_EQ(second->anchor.get(), built[2]->transform());
  // The Label is disabled in the template, yet it woke, and with its partner already filled in.
  EXPECT_EQ(second->seenInAwake, "lid");
  Stock* tag = built[2]->transform()->Find("Tag")->gameObject()->GetComponent<Stock>();
  EXPECT_EQ(tag->buddy.get(), second->partner.get());
  Stock* a = built[1]->GetComponent<Stock>();
  Stock* b = built[2]->GetComponent<Stock>();
  ASSERT_TRUE(a->owned && b->owned);
  EXPECT_NE(a->owned.get(), b->owned.get());
  // Changes to a built tree must not reach the kept form: the next build still has counts 3, 1, 2
  // and the name "mine".
  b->counts.push_back(9);
  b->owned->name = "changed";
  GameObject* after = Instantiate("Shelf");
  EXPECT_EQ(TemplateOf(after), expected);
}

// A template that reads with problems says so on every build, and a changed template, content
// root or set of types is read again.
TEST_F(AssetsTest, TemplateProblemsAndChangesAreSeenOnEveryBuild) {
  Write("templates/Odd.json", R"({"name": "Odd", "components": [{"type": "Label", "fields": {"count": "many"}}]})");
  Write("templates/Gadgets.json", R"({"name": "G", "components": [{"type": "Gadget", "fields": {"depth": 3}}]})");
  {
    Log::Capture capture;
    Instantiate("Odd");
    Instantiate("Odd");
    // One report for each build, so the second one must repeat the problem even if it does not
    // read the file again.
    EXPECT_EQ(capture.Count("'count'"), 2u);
    EXPECT_EQ(capture.Count("templates/Odd.json"), 2u);  // the kept form still names its file
    EXPECT_EQ(capture.Count("Mystery"), 0u);
    Instantiate("Gadgets");
    Instantiate("Gadgets");
    EXPECT_EQ(capture.Count("'Gadget'"), 2u);
  }
  // Anything kept from the builds above has no Gadget in it. Registering the type must make it
  // stale, or GetComponent would find nothing here.
  ComponentRegistry::Register<Gadget>("Gadget");
  EXPECT_EQ(Instantiate("Gadgets")->GetComponent<Gadget>()->depth, 3);
  // Built twice, so that both the fresh read and the build after it are checked; the pairs below
  // do the same.
  EXPECT_EQ(Instantiate("Gadgets")->GetComponent<Gadget>()->depth, 3);

  Write("templates/Plain.json", R"({"name": "Plain", "components": [{"type": "Label", "fields": {"count": 1}}]})");
  // Plain.json was written after this root had been in use, so the root is set again before the
  // template is asked for.
  Assets::SetRoot(root.string());
  EXPECT_EQ(Instantiate("Plain")->GetComponent<Label>()->count, 1);
  EXPECT_EQ(Instantiate("Plain")->GetComponent<Label>()->count, 1);
  Write("templates/Plain.json", R"({"name": "Plain", "components": [{"type": "Label", "fields": {"count": 2}}]})");
  Assets::ClearCache();
  EXPECT_EQ(Instantiate("Plain")->GetComponent<Label>()->count, 2);
  EXPECT_EQ(Instantiate("Plain")->GetComponent<Label>()->count, 2);
  // A content root without the file: what was prepared from the old one builds nothing.
  fs::create_directories(root / "elsewhere");
  Assets::SetRoot((root / "elsewhere").string());
  Log::Capture capture;
  EXPECT_EQ(Instantiate("Plain"), nullptr);
  EXPECT_EQ(capture.Count("unknown template 'Plain'"), 1u);
}

// A build that cleared the asset store keeps nothing of the tree it read: that tree is gone, and the
// next build reads the file again.
TEST_F(AssetsTest, ABuildThatClearsTheAssetsPreparesNothingFromTheFreedTree) {
  ComponentRegistry::Register<Flusher>("Flusher");
  Write("templates/Flush.json",
        R"({"name": "Flush", "components": [{"type": "Flusher"}, {"type": "Label", "fields": {"count": 1}}]})");
  // The first pass reads count 1, and the Flusher clears the store while that tree wakes. The file
  // then changes to 2 with no ClearCache call in the test, so the second pass sees 2 only if
  // nothing was kept from the first.
  for (int count : {1, 2}) {
    SCOPED_TRACE(count);
    GameObject* built = Instantiate("Flush");
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetComponent<Label>()->count, count);
    Write("templates/Flush.json",
          R"({"name": "Flush", "components": [{"type": "Flusher"}, {"type": "Label", "fields": {"count": 2}}]})");
  }
}

}  // namespace
