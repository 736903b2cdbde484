#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

struct Probe : Component {
  std::string tag;
  bool destroySelfInAwake = false;
  std::function<void()> onUpdate;
  void Awake() override {
    g_log->push_back(tag + ":Awake");
    if (destroySelfInAwake) engine::Destroy(gameObject());
  }
  void OnEnable() override { g_log->push_back(tag + ":OnEnable"); }
  void Start() override { g_log->push_back(tag + ":Start"); }
  void FixedUpdate() override { g_log->push_back(tag + ":FixedUpdate"); }
  void Update() override {
    g_log->push_back(tag + ":Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { g_log->push_back(tag + ":LateUpdate"); }
  void OnDisable() override { g_log->push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_log->push_back(tag + ":OnDestroy"); }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  Probe* Make(const std::string& tag, Transform* parent = nullptr, bool active = true) {
    GameObject* go = NewObject(tag, parent);
    if (!active) go->SetActive(false);
    return go->AddComponent<Probe>([&](Probe& p) { p.tag = tag; });
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  World world;
  std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(CoreTest, FirstFrameOrder) {
  Make("a");
  Make("b");
  EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (V{"a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                       "a:LateUpdate", "b:LateUpdate"}));
}

// Switching others on or off during a step acts within that step by creation order: one made
// after the caller is called in the same step, one made before it waits for the next; one switched
// off is skipped at once, and one switched off and on again keeps its place.
TEST_F(CoreTest, SwitchesDuringAStepFollowCreationOrder) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  Probe* c = Make("c");
  Probe* d = Make("d");
  world.Step();
  a->SetEnabled(false);
  d->gameObject()->SetActive(false);
  Take();
  b->onUpdate = [&] {
    a->SetEnabled(true);
    d->gameObject()->SetActive(true);
    c->SetEnabled(false);
    c->SetEnabled(true);
  };
  world.Step();
  V got = Take();
  std::erase_if(got, [](const std::string& e) { return e.find(":Update") == std::string::npos; });
  EXPECT_EQ(got, (V{"b:Update", "c:Update", "d:Update"}));
  b->onUpdate = [&] { c->SetEnabled(false); };
  world.Step();
  got = Take();
  std::erase_if(got, [](const std::string& e) { return e.find(":Update") == std::string::npos; });
  EXPECT_EQ(got, (V{"a:Update", "b:Update", "d:Update"}));
}

// Many switches at once (a tree shown, some of it hidden again, new objects beside) join the
// steps that are not running together: every step still calls exactly the live ones in creation
// order, whether the switches come between frames or during another step.
TEST_F(CoreTest, SwitchesInBulkKeepCreationOrderInEveryStep) {
  std::vector<GameObject*> groups;
  std::vector<Probe*> probes;
  Probe* first = Make("first");
  for (int g = 0; g < 4; ++g) {
    groups.push_back(NewObject("g" + std::to_string(g)));
    for (int i = 0; i < 5; ++i) probes.push_back(Make("p" + std::to_string(probes.size()), groups.back()->transform()));
  }
  std::uint32_t rng = 7;
  auto next = [&](std::uint32_t n) {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) % n;
  };
  auto switches = [&] {
    for (int k = 0, n = 2 + static_cast<int>(next(6)); k < n; ++k) {
      const std::uint32_t pick = next(10);
      if (pick < 3) {
        GameObject* g = groups[next(static_cast<std::uint32_t>(groups.size()))];
        g->SetActive(!g->activeSelf());
      } else if (pick < 9) {
        Probe* p = probes[next(static_cast<std::uint32_t>(probes.size()))];
        p->SetEnabled(!p->enabled());
      } else {
        Probe* p = probes[next(static_cast<std::uint32_t>(probes.size()))];
        p->SetEnabled(!p->enabled());
        p->SetEnabled(!p->enabled());
      }
    }
  };
  auto live = [&] {
    V out{"first"};
    for (Probe* p : probes)
      if (p->isActiveAndEnabled()) out.push_back(p->tag);
    return out;
  };
  auto calls = [](const V& log, const std::string& step) {
    V out;
    for (const std::string& line : log)
      if (line.ends_with(":" + step)) out.push_back(line.substr(0, line.find(':')));
    return out;
  };
  world.Step();
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    const V before = live();
    if (frame % 2 == 0) {
      first->onUpdate = nullptr;
      switches();
      // Under a shown group, so it starts in this frame like the rest.
      GameObject* g = groups[next(static_cast<std::uint32_t>(groups.size()))];
      if (frame % 6 == 0) probes.push_back(Make("p" + std::to_string(probes.size()), g->activeSelf() ? g->transform() : nullptr));
      const V now = live();
      Take();
      world.Step();
      const V got = Take();
      EXPECT_EQ(calls(got, "FixedUpdate"), now);
      EXPECT_EQ(calls(got, "Update"), now);
      EXPECT_EQ(calls(got, "LateUpdate"), now);
    } else {
      V after;
      first->onUpdate = [&] {
        switches();
        after = live();
      };
      Take();
      world.Step();
      const V got = Take();
      EXPECT_EQ(calls(got, "FixedUpdate"), before);
      EXPECT_EQ(calls(got, "LateUpdate"), after);
    }
  }
}

TEST_F(CoreTest, InactiveObjectAwakesButGetsNothingElseUntilActivated) {
  Probe* p = Make("a", nullptr, false);
  world.Step();
  EXPECT_EQ(Take(), (V{"a:Awake"}));
  p->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (V{"a:OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (V{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  p->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (V{"a:OnDisable"}));
  world.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(CoreTest, ChildOfInactiveParentFollowsParent) {
  Probe* parent = Make("p", nullptr, false);
  Make("c", parent->transform());
  Take();
  EXPECT_FALSE(world.Find("c"));
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (V{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(CoreTest, DestroyedDuringAwakeGetsOnlyOnDestroy) {
  GameObject* go = NewObject("a");
  go->AddComponent<Probe>([](Probe& p) {
    p.tag = "a";
    p.destroySelfInAwake = true;
  });
  world.Step();
  world.Step();
  EXPECT_EQ(Take(), (V{"a:Awake", "a:OnDestroy"}));
}

TEST_F(CoreTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
  Probe* a = Make("a");
  a->onUpdate = [&] {
    if (!world.Find("b")) Make("b");
  };
  Take();
  world.Step();
  EXPECT_EQ(Take(), (V{"a:Start", "a:FixedUpdate", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(), (V{"b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                       "b:LateUpdate"}));
}

TEST_F(CoreTest, DeferredDestroyKeepsObjectReadableUntilFrameEnd) {
  Probe* a = Make("a");
  Probe* child = Make("c", a->transform());
  world.Step();
  Take();
  Ref<GameObject> ref(a->gameObject());
  Ref<Probe> childRef(child);
  bool readInUpdate = false;
  a->onUpdate = [&] {
    engine::Destroy(a->gameObject());
    readInUpdate = ref && childRef && ref->name() == "a";
  };
  world.Step();
  EXPECT_TRUE(readInUpdate);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  V got = Take();
  // No LateUpdate after the destroy request; children are torn down before their parent.
  EXPECT_EQ(got, (V{"a:FixedUpdate", "c:FixedUpdate", "a:Update", "c:OnDisable", "c:OnDestroy", "a:OnDisable",
                    "a:OnDestroy"}));
}

// A tree goes children first, in their order, at every depth; a descent run inside one (an
// OnDestroy stepping the world) leaves the outer one's remaining children in place.
TEST_F(CoreTest, ATreeIsDestroyedChildrenFirstThroughANestedDescent) {
  Probe* a = Make("a");
  Probe* b = Make("b", a->transform());
  Make("d", b->transform());
  Probe* e = Make("e", b->transform());
  Probe* c = Make("c", a->transform());
  Make("f", c->transform());
  Probe* g = Make("g");
  Make("h", g->transform());
  Make("i", g->transform());
  struct Nester : Component {
    GameObject* other = nullptr;
    World* world = nullptr;
    void OnDestroy() override {
      engine::Destroy(other);
      world->Step();
    }
  };
  e->gameObject()->AddComponent<Nester>([&](Nester& n) {
    n.other = g->gameObject();
    n.world = &world;
  });
  world.Step();
  Take();
  engine::Destroy(a->gameObject());
  world.Step();
  V destroyed;
  for (const std::string& line : Take())
    if (line.ends_with(":OnDestroy")) destroyed.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(destroyed, (V{"d", "e", "h", "i", "g", "b", "f", "c", "a"}));
  EXPECT_TRUE(world.Objects().empty());
}

// Made in a fixed step, so it starts in the pass before Update; the object's switching by an
// earlier Start of that pass queues it to start again, and it is freed before that queue is read.
TEST_F(CoreTest, AComponentQueuedAgainBeforeItsStartMayBeDestroyedThatFrame) {
  struct OnceFixed : Component {
    std::function<void()> fn;
    void FixedUpdate() override {
      if (fn) std::exchange(fn, nullptr)();
    }
  };
  struct Switcher : Component {
    GameObject* other = nullptr;
    void Start() override {
      other->SetActive(false);
      other->SetActive(true);
    }
  };
  Probe* b = nullptr;
  NewObject("spawner")->AddComponent<OnceFixed>([&](OnceFixed& o) {
    o.fn = [&] {
      Switcher* w = NewObject("s")->AddComponent<Switcher>();
      b = Make("b");
      w->other = b->gameObject();
      b->onUpdate = [&] { engine::Destroy(b->gameObject()); };
    };
  });
  world.Step();
  world.Step();
  const V got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "b:Start"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "b:OnDestroy"), got.end());
}

TEST_F(CoreTest, DestroyWithDelayUsesGameTime) {
  Probe* a = Make("a");
  Ref<Probe> ref(a);
  engine::Destroy(a->gameObject(), 0.05f);
  world.Step();
  world.Step();
  EXPECT_TRUE(ref);
  world.Step();
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, ComponentLookups) {
  GameObject* root = NewObject("root");
  GameObject* mid = NewObject("mid", root->transform());
  GameObject* leaf = NewObject("leaf", mid->transform());
  auto* p = leaf->AddComponent<Probe>([](Probe& p) { p.tag = "leaf"; });
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
  EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
  EXPECT_EQ(p->GetComponentInParent<Probe>(), p);
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
  EXPECT_EQ(FindObjectOfType<Probe>(), p);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

// Lookups by class answer as a cast would for every class they pass: a base, an interface that lies
// after another base in its class, a miss; over more classes than the lookups keep answers for at
// once, and again on later passes.
struct ILabel {
  virtual ~ILabel() = default;
  virtual std::string Label() const = 0;
};
struct Labelled : Probe, ILabel {
  std::string Label() const override { return "labelled " + tag; }
};
struct PlainLabel : Component, ILabel {
  std::string Label() const override { return "plain"; }
};
template <int N>
struct Numbered : Component {
  int n = N;
};
template <int... N>
void AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
  (go->AddComponent<Numbered<N>>(), ...);
}

TEST_F(CoreTest, LookupsByClassAnswerAsACast) {
  GameObject* a = NewObject("a");
  AddNumbered(a, std::make_integer_sequence<int, 40>{});
  auto* labelled = a->AddComponent<Labelled>([](Labelled& l) { l.tag = "a"; });
  auto* plain = a->AddComponent<PlainLabel>();
  GameObject* b = NewObject("b");
  auto* second = b->AddComponent<Labelled>([](Labelled& l) { l.tag = "b"; });
  ASSERT_NE(static_cast<void*>(static_cast<ILabel*>(labelled)), static_cast<void*>(labelled));
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    ILabel* label = a->GetComponent<ILabel>();
    ASSERT_EQ(label, static_cast<ILabel*>(labelled));
    EXPECT_EQ(label->Label(), "labelled a");
    EXPECT_EQ(b->GetComponent<ILabel>()->Label(), "labelled b");
    EXPECT_EQ(a->GetComponents<ILabel>(), (std::vector<ILabel*>{labelled, plain}));
    EXPECT_EQ(a->GetComponent<Probe>(), labelled);
    EXPECT_EQ(b->GetComponent<Probe>(), second);
    EXPECT_EQ(a->GetComponent<Numbered<7>>()->n, 7);
    EXPECT_EQ(a->GetComponent<Numbered<39>>()->n, 39);
    EXPECT_EQ(a->GetComponent<Numbered<40>>(), nullptr);
    EXPECT_EQ(b->GetComponent<PlainLabel>(), nullptr);
    EXPECT_EQ(a->GetComponent<Component>(), a->transform());
    EXPECT_EQ(FindObjectsOfType<ILabel>(), (std::vector<ILabel*>{labelled, plain, second}));
    EXPECT_EQ(FindObjectOfType<const PlainLabel>(), plain);
  }
}

// What a class was found not to have holds for that class only: its later components (in this
// world or a new one, switched off and on) still get the steps it has, and a subclass that adds a
// step gets that one too, in creation order with the rest.
struct LateOnly : Component {
  std::string tag;
  void LateUpdate() override { g_log->push_back(tag + ":LateUpdate"); }
};
struct LateAndUpdate : LateOnly {
  void Update() override { g_log->push_back(tag + ":Update"); }
};

TEST_F(CoreTest, StepsAClassLacksAreSkippedForThatClassOnly) {
  auto late = [](const std::string& tag) {
    return NewObject(tag)->AddComponent<LateOnly>([&](LateOnly& c) { c.tag = tag; });
  };
  late("a");
  world.Step();
  EXPECT_EQ(Take(), (V{"a:LateUpdate"}));
  LateOnly* b = late("b");
  NewObject("c")->AddComponent<LateAndUpdate>([](LateAndUpdate& c) { c.tag = "c"; });
  Make("p");
  world.Step();
  EXPECT_EQ(Take(), (V{"p:Awake", "p:OnEnable", "p:Start", "p:FixedUpdate", "c:Update", "p:Update", "a:LateUpdate",
                       "b:LateUpdate", "c:LateUpdate", "p:LateUpdate"}));
  b->SetEnabled(false);
  world.Step();
  b->SetEnabled(true);
  Take();
  world.Step();
  EXPECT_EQ(Take(), (V{"p:FixedUpdate", "c:Update", "p:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
                       "p:LateUpdate"}));
  World other;
  late("d");
  other.Step();
  EXPECT_EQ(Take(), (V{"d:LateUpdate"}));
}

// The world's lists keep freed places for a while: lookups, updates and new objects go on in
// creation order across them, before and after they are squeezed out.
TEST_F(CoreTest, DestroyedPlacesKeepCreationOrder) {
  std::vector<Probe*> probes;
  for (int i = 0; i < 12; ++i) probes.push_back(Make("p" + std::to_string(i)));
  world.Step();
  Take();
  auto names = [] {
    V out;
    for (Probe* p : FindObjectsOfType<Probe>()) out.push_back(p->tag);
    return out;
  };
  auto updates = [&] {
    V out;
    for (const std::string& line : Take())
      if (line.ends_with(":Update")) out.push_back(line.substr(0, line.find(':')));
    return out;
  };
  engine::Destroy(probes[1]->gameObject());  // one hole: kept
  world.Step();
  Make("n0");
  world.Step();
  EXPECT_EQ(names(), (V{"p0", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "n0"}));
  updates();
  world.Step();
  EXPECT_EQ(updates(), (V{"p0", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "n0"}));
  for (int i : {0, 3, 4, 5, 6, 8}) engine::Destroy(probes[static_cast<std::size_t>(i)]->gameObject());  // squeezed
  world.Step();
  Make("n1");
  world.Step();
  EXPECT_EQ(names(), (V{"p2", "p7", "p9", "p10", "p11", "n0", "n1"}));
  EXPECT_EQ(world.Objects().size(), 7u);
  engine::Destroy(probes[9]->gameObject());
  world.Step();
  EXPECT_EQ(world.Find("p9"), nullptr);
  EXPECT_EQ(world.Find("p10"), probes[10]->gameObject());
  EXPECT_EQ(names(), (V{"p2", "p7", "p10", "p11", "n0", "n1"}));
}

// A change stamp kept between checks still moves with every change up the chain, whichever of the
// chain's transforms were checked before and in whatever order. A tree: root > unit > {body > bone,
// canvas}, and an unrelated "elsewhere". Steps: "read X" notes X's stamp, "moved X"/"same X" check it
// against the last note (and note it again), "move X" moves it, "X under Y" reparents it.
TEST(TransformStamp, AKeptStampMovesWithTheChain) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"nothing moved", {"read bone", "read canvas", "read root", "same bone", "same canvas", "same root"}},
      {"a parent moved",
       {"read bone", "read body", "read canvas", "read unit", "read root", "read elsewhere", "move unit", "moved bone",
        "moved body", "moved canvas", "moved unit", "same root", "same elsewhere"}},
      {"a child moved",
       {"read bone", "read canvas", "read unit", "move body", "moved bone", "same canvas", "same unit", "same bone"}},
      {"only a leaf read, then its grandparent moved", {"read bone", "move unit", "moved bone", "read canvas", "same bone"}},
      {"only a parent read, then it moved", {"read unit", "move unit", "read bone", "move unit", "moved bone", "moved unit"}},
      {"the parent moved twice, the leaf read between",
       {"read bone", "read canvas", "move unit", "moved bone", "move unit", "moved canvas", "moved bone"}},
      {"a child moved under another parent, which then moved",
       {"read bone", "read canvas", "body under canvas", "moved bone", "same canvas", "move canvas", "moved bone",
        "move elsewhere", "same bone"}},
      {"the root moved", {"read bone", "read elsewhere", "move root", "moved bone", "same elsewhere"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    std::map<std::string, Transform*> t;
    t["root"] = NewObject("root")->transform();
    t["unit"] = NewObject("unit", t["root"])->transform();
    t["body"] = NewObject("body", t["unit"])->transform();
    t["bone"] = NewObject("bone", t["body"])->transform();
    t["canvas"] = NewObject("canvas", t["unit"])->transform();
    t["elsewhere"] = NewObject("elsewhere")->transform();
    std::map<std::string, std::uint64_t> noted;
    float step = 0.f;
    for (const std::string& s : c.steps) {
      SCOPED_TRACE(s);
      const std::size_t space = s.find(' ');
      const std::string first = s.substr(0, space), second = s.substr(space + 1);
      if (first == "move") {
        t.at(second)->Translate({1.f, 0.f, step += 1.f});
      } else if (second.starts_with("under ")) {
        t.at(first)->SetParent(t.at(second.substr(6)));
      } else {
        const std::uint64_t now = t.at(second)->changeStamp();
        if (first == "moved") {
          EXPECT_NE(now, noted.at(second));
        } else if (first == "same") {
          EXPECT_EQ(now, noted.at(second));
        }
        noted[second] = now;
      }
      // World positions kept on the same stamps agree with a walk up each chain after every step.
      for (const auto& [name, tr] : t) {
        const Vector3 walked = tr->parent() ? tr->parent()->TransformPoint(tr->localPosition()) : tr->localPosition();
        EXPECT_LT((tr->position() - walked).magnitude(), 1e-5f) << name;
      }
    }
  }
}

TEST_F(CoreTest, TransformHierarchyWorldValues) {
  GameObject* parent = NewObject("p");
  parent->transform()->SetLocalPosition({1, 2, 3});
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = NewObject("c", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  Vector3 w = child->transform()->position();
  EXPECT_NEAR(w.x, 3.f, 1e-5f);
  EXPECT_NEAR(w.y, 2.f, 1e-5f);
  EXPECT_NEAR(w.z, 3.f, 1e-5f);
  child->transform()->SetPosition({1, 2, 5});
  Vector3 l = child->transform()->localPosition();
  EXPECT_NEAR(l.x, -1.f, 1e-5f);
  EXPECT_NEAR(l.z, 0.f, 1e-5f);
  // Reparenting with world position kept.
  child->transform()->SetParent(nullptr, true);
  Vector3 after = child->transform()->position();
  EXPECT_NEAR(after.z, 5.f, 1e-5f);
  EXPECT_NEAR(child->transform()->localScale().x, 2.f, 1e-5f);
}

TEST_F(CoreTest, EventRaisesSnapshot) {
  Event<int> ev;
  std::vector<std::string> calls;
  Event<int>::Id second = 0;
  Event<int>::Id first = ev.Subscribe([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Unsubscribe(second);
    ev.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = ev.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Invoke(1);
  EXPECT_EQ(calls, (V{"first1", "second1"}));
  calls.clear();
  ev.Unsubscribe(first);
  ev.Invoke(2);
  EXPECT_EQ(calls, (V{"late2"}));
}

// Changes made by listeners while a raise runs, nested raises included: every raise calls the
// subscribers as they were when it started, and a change shows from the next raise on. Each case
// raises 1 then 2 (listeners skip what they do on later raises); the event may be gone after the first.
TEST(EventChanges, ARaiseCallsTheListAsItWasWhenItStarted) {
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<Event<int>>&, V&)> listen;
    V calls;
    std::size_t sizeAfter;
  };
  using Ev = std::unique_ptr<Event<int>>;
  auto note = [](V& calls, const char* who) {
    return [&calls, who](int v) { calls.push_back(who + std::to_string(v)); };
  };
  const std::vector<Case> cases = {
      {"a listener removes itself",
       [&](Ev& ev, V& c) {
         auto self = std::make_shared<Event<int>::Id>();
         *self = ev->Subscribe([&ev, &c, self](int v) {
           c.push_back("a" + std::to_string(v));
           ev->Unsubscribe(*self);
         });
         ev->Subscribe(note(c, "b"));
       },
       {"a1", "b1", "b2"}, 1},
      {"a listener removes a later one: that one still hears this raise",
       [&](Ev& ev, V& c) {
         auto later = std::make_shared<Event<int>::Id>();
         ev->Subscribe([&ev, &c, later](int v) {
           c.push_back("a" + std::to_string(v));
           if (v == 1) ev->Unsubscribe(*later);
         });
         *later = ev->Subscribe(note(c, "b"));
         ev->Subscribe(note(c, "c"));
       },
       {"a1", "b1", "c1", "a2", "c2"}, 2},
      {"a listener removes an earlier one",
       [&](Ev& ev, V& c) {
         const Event<int>::Id first = ev->Subscribe(note(c, "a"));
         ev->Subscribe([&ev, &c, first](int v) {
           c.push_back("b" + std::to_string(v));
           ev->Unsubscribe(first);
         });
       },
       {"a1", "b1", "b2"}, 1},
      {"a listener adds one: it hears from the next raise",
       [&](Ev& ev, V& c) {
         ev->Subscribe([&ev, &c, note](int v) {
           c.push_back("a" + std::to_string(v));
           if (v == 1) ev->Subscribe(note(c, "new"));
         });
         ev->Subscribe(note(c, "b"));
       },
       {"a1", "b1", "a2", "b2", "new2"}, 3},
      {"a nested raise calls everyone, then the outer one goes on",
       [&](Ev& ev, V& c) {
         ev->Subscribe([&ev, &c](int v) {
           c.push_back("a" + std::to_string(v));
           if (v == 1) ev->Invoke(11);
         });
         ev->Subscribe(note(c, "b"));
       },
       {"a1", "a11", "b11", "b1", "a2", "b2"}, 2},
      {"a removal inside a nested raise leaves the outer raise's list",
       [&](Ev& ev, V& c) {
         auto last = std::make_shared<Event<int>::Id>();
         ev->Subscribe([&ev, &c](int v) {
           c.push_back("a" + std::to_string(v));
           if (v == 1) ev->Invoke(11);
         });
         ev->Subscribe([&ev, &c, last](int v) {
           c.push_back("b" + std::to_string(v));
           if (v == 11) ev->Unsubscribe(*last);
         });
         *last = ev->Subscribe(note(c, "c"));
       },
       {"a1", "a11", "b11", "c11", "b1", "c1", "a2", "b2"}, 2},
      {"one added inside a nested raise hears neither raise in progress",
       [&](Ev& ev, V& c) {
         ev->Subscribe([&ev, &c](int v) {
           c.push_back("a" + std::to_string(v));
           if (v == 1) ev->Invoke(11);
         });
         ev->Subscribe([&ev, &c, note](int v) {
           c.push_back("b" + std::to_string(v));
           if (v == 11) ev->Subscribe(note(c, "new"));
         });
       },
       {"a1", "a11", "b11", "b1", "a2", "b2", "new2"}, 3},
      {"a listener clears the event",
       [&](Ev& ev, V& c) {
         ev->Subscribe([&ev, &c](int v) {
           c.push_back("a" + std::to_string(v));
           ev->Clear();
         });
         ev->Subscribe(note(c, "b"));
       },
       {"a1", "b1"}, 0},
      {"a listener destroys the event: the raise goes on with its list",
       [&](Ev& ev, V& c) {
         ev->Subscribe([&ev, &c](int v) {
           c.push_back("a" + std::to_string(v));
           ev.reset();
         });
         ev->Subscribe(note(c, "b"));
       },
       {"a1", "b1"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Ev ev = std::make_unique<Event<int>>();
    V calls;
    k.listen(ev, calls);
    for (int v : {1, 2})
      if (ev) ev->Invoke(v);
    EXPECT_EQ(calls, k.calls);
    EXPECT_EQ(ev ? ev->size() : 0u, k.sizeAfter);
  }
}

// A copy of an event has the same listeners; changing one leaves the other as it was.
TEST(EventChanges, CopiesChangeApart) {
  V calls;
  Event<int> a;
  const Event<int>::Id first = a.Subscribe([&](int v) { calls.push_back("x" + std::to_string(v)); });
  Event<int> b = a;
  b.Unsubscribe(first);
  b.Subscribe([&](int v) { calls.push_back("y" + std::to_string(v)); });
  a.Invoke(1);
  b.Invoke(2);
  EXPECT_EQ(calls, (V{"x1", "y2"}));
}

// A subscription made by an object ends with it: it still hears raises until the object is really
// destroyed at the end of the frame, then never again; removal by owner still works.
TEST_F(CoreTest, AnOwnedSubscriptionEndsWithItsOwner) {
  Event<int> ev;
  std::vector<std::string> calls;
  Probe* a = Make("a");
  Probe* b = Make("b");
  ev.Subscribe(a, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    Destroy(a->gameObject());
  });
  ev.Subscribe(b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev.Invoke(1);
  ev.Invoke(2);  // a is only marked for destruction: still readable, still called
  EXPECT_EQ(calls, (V{"a1", "b1", "a2", "b2"}));
  world.Step();
  calls.clear();
  ev.Invoke(3);
  EXPECT_EQ(calls, (V{"b3"}));
  EXPECT_EQ(ev.size(), 1u);
  ev.UnsubscribeOwner(b);
  EXPECT_TRUE(ev.empty());
}

struct LoggedSystem : System {
  std::string tag;
  std::function<void()> once;  // run at the next late step
  void AfterFixedUpdate() override { g_log->push_back(tag + ":Fixed"); }
  void AfterLateUpdate() override {
    g_log->push_back(tag + ":Late");
    if (auto f = std::exchange(once, nullptr)) f();
  }
  void Render() override { g_log->push_back(tag + ":Render"); }
};

struct Stepper : Component {
  World* world = nullptr;
  void Start() override {
    g_log->push_back("stepper:Start");
    NewObject("n")->AddComponent<Probe>([](Probe& p) { p.tag = "n"; });
    world->Step();
  }
};

// Each pass over the systems calls the list as it stood when that pass began; a step taken inside a
// pass (or inside a Start) runs whole and the outer pass goes on with its own list.
TEST_F(CoreTest, SystemAndStartPassesKeepTheirListThroughChangesAndNestedSteps) {
  struct Case {
    const char* what;
    std::function<void(World&, LoggedSystem&, LoggedSystem&)> arrange;  // a is added, b is not
    V frame1, frame2;
  };
  const Case cases[] = {
      {"a trades itself for b in its late step",
       [](World& w, LoggedSystem& a, LoggedSystem& b) {
         a.once = [&w, &a, &b] {
           w.RemoveSystem(&a);
           w.AddSystem(&b);
         };
       },
       {"a:Fixed", "a:Late", "b:Render"},
       {"b:Fixed", "b:Late", "b:Render"}},
      {"a adds b in its late step and steps the world inside it",
       [](World& w, LoggedSystem& a, LoggedSystem& b) {
         a.once = [&w, &b] {
           w.AddSystem(&b);
           w.Step();
         };
       },
       {"a:Fixed", "a:Late", "a:Fixed", "b:Fixed", "a:Late", "b:Late", "a:Render", "b:Render", "a:Render",
        "b:Render"},
       {"a:Fixed", "b:Fixed", "a:Late", "b:Late", "a:Render", "b:Render"}},
      {"a Start makes an object and steps the world before the next object starts",
       [](World& w, LoggedSystem&, LoggedSystem&) {
         NewObject("t")->AddComponent<Stepper>([&w](Stepper& s) { s.world = &w; });
         NewObject("s")->AddComponent<Probe>([](Probe& p) { p.tag = "s"; });
       },
       {"stepper:Start", "n:Awake", "n:OnEnable", "n:Start", "n:FixedUpdate", "a:Fixed", "n:Update", "n:LateUpdate",
        "a:Late", "a:Render", "s:Start", "s:FixedUpdate", "n:FixedUpdate", "a:Fixed", "s:Update", "n:Update",
        "s:LateUpdate", "n:LateUpdate", "a:Late", "a:Render"},
       {"s:FixedUpdate", "n:FixedUpdate", "a:Fixed", "s:Update", "n:Update", "s:LateUpdate", "n:LateUpdate", "a:Late",
        "a:Render"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    LoggedSystem a, b;
    a.tag = "a";
    b.tag = "b";
    w.AddSystem(&a);
    c.arrange(w, a, b);
    Take();
    w.Step();
    EXPECT_EQ(Take(), c.frame1);
    w.Step();
    EXPECT_EQ(Take(), c.frame2);
  }
}

// Freed objects' memory is soon handed to new ones (in builds without the address checker):
// a reference to the old one stays empty.
TEST_F(CoreTest, AReferenceToADestroyedObjectStaysEmptyWhenItsMemoryIsReused) {
  for (int round = 0; round < 300; ++round) {
    Probe* old = Make("old");
    Ref<Probe> oldRef(old);
    Ref<GameObject> oldObject(old->gameObject());
    engine::Destroy(old->gameObject());
    world.Step();
    Probe* fresh = Make("fresh");
    ASSERT_FALSE(oldRef) << round;
    ASSERT_FALSE(oldObject) << round;
    EXPECT_EQ(Ref<Probe>(fresh).get(), fresh);
    EXPECT_EQ(fresh->tag, "fresh");
    engine::Destroy(fresh->gameObject());
    world.Step();
  }
}

TEST_F(CoreTest, SceneLoadIsDeferredAndKeepsPersistentObjects) {
  world.scenes().Register("One", [&] { Make("one"); });
  world.scenes().Register("Two", [&] { Make("two"); });
  ASSERT_TRUE(world.LoadSceneNow("One"));
  Probe* keeper = Make("keeper");
  DontDestroyOnLoad(keeper->gameObject());
  Ref<GameObject> one(world.Find("one"));
  world.Step();
  Take();
  EXPECT_TRUE(LoadScene("Two"));
  EXPECT_TRUE(one);  // not before the end of the frame
  world.Step();
  EXPECT_FALSE(one);
  EXPECT_TRUE(world.Find("two"));
  EXPECT_TRUE(world.Find("keeper"));
  EXPECT_EQ(ActiveSceneName(), "Two");
  EXPECT_FALSE(LoadScene("Nowhere"));
}

}  // namespace
