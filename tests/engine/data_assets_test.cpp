#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Label : Component {
  std::string text;
  int count = 0;
  Ref<Transform> anchor;
  Ref<Label> partner;
  std::string seenInAwake;
  template <class V> void Visit(V& v) {
    v("text", text);
    v("count", count);
    v("anchor", anchor);
    v("partner", partner);
  }
  void Awake() override { seenInAwake = partner ? partner->text : "(none)"; }
};

struct Settings {
  int volume = 3;
  std::string name = "x";
  template <class V> void Visit(V& v) {
    v("volume", volume);
    v("name", name);
  }
};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("ferngate_assets_" + std::to_string(getpid()));
    fs::create_directories(root / "templates");
    fs::create_directories(root / u8"房间配置");
    Write("settings.json", R"({"volume": 9})");
    Write("broken.json", R"({"volume": )");
    Write("list.json", R"([1, 2])");
    Write(u8"房间配置/Boss.json", R"({"name": "boss"})");
    Write("templates/Card.json", R"({
      "name": "Card", "position": {"x": 1, "y": 2, "z": 3},
      "components": [{"type": "Label", "fields": {"text": "root", "anchor": "Body/Head", "partner": "Body"}},
                     {"type": "Mystery", "fields": {}}],
      "children": [{"name": "Body", "active": false,
                    "components": [{"type": "Label", "fields": {"text": "body", "count": 2}}],
                    "children": [{"name": "Head"}]}]})");
    Assets::SetRoot(root.string());
    ComponentRegistry::Register<Label>("Label");
  }
  void TearDown() override {
    Assets::SetRoot("");
    fs::remove_all(root);
  }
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
  EXPECT_FALSE(Assets::Load<Settings>("broken.json"));
  EXPECT_FALSE(Assets::Load<Settings>("list.json"));
  EXPECT_FALSE(Assets::Load<Settings>("missing.json"));
}

TEST_F(AssetsTest, TemplateBuildsTreeResolvesReferencesThenWakes) {
  Log::Capture capture;
  GameObject* card = Instantiate("Card", nullptr, Vector3{5, 0, 0});
  ASSERT_TRUE(card);
  EXPECT_TRUE(capture.Contains("Mystery"));
  Label* label = card->GetComponent<Label>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "root");
  EXPECT_EQ(card->transform()->position(), (Vector3{5, 0, 0}));
  ASSERT_TRUE(label->anchor);
  EXPECT_EQ(label->anchor->gameObject()->name(), "Head");
  ASSERT_TRUE(label->partner);
  EXPECT_EQ(label->partner->count, 2);
  // Awake ran after the partner had its fields.
  EXPECT_EQ(label->seenInAwake, "body");
  EXPECT_FALSE(card->transform()->Find("Body")->gameObject()->activeSelf());
  EXPECT_FALSE(Instantiate("NoSuchTemplate"));
  EXPECT_FALSE(Instantiate("../settings"));
}

TEST_F(AssetsTest, CopyOfLiveTreeRetargetsInnerReferences) {
  GameObject* card = Instantiate("Card");
  GameObject* outside = NewObject("Outside");
  Label* outsideLabel = outside->AddComponent<Label>();
  Label* label = card->GetComponent<Label>();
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

}  // namespace
