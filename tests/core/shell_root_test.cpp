#include <gtest/gtest.h>

#include "engine/platform/Activity.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FerngateMainActivity.h"
#include "core/GameModel.h"
#include "core/ReportManager.h"
#include "engine/data/Log.h"
#include "engine/platform/FakeServices.h"
#include "support/ShellFixture.h"

namespace {

using Root = ShellFixture;

// The id alone picks the library: 0 to 999 units, 1000 to 1999 heroes, 2000 to 8999 bosses, 9000
// and up boxes. The entries sit on the edges of those ranges, so a boundary that moves by one
// shows up as a wrong name or a null.
TEST_F(Root, FigureLookupsFollowTheIdRanges) {
  MakeRoot();
  for (int id : {0, 999}) root->FigureLibConfig.dic[id].Name = "unit";
  for (int id : {1000, 1999}) root->HeroLibConfig.dic[id].Name = "hero";
  for (int id : {2000, 8999}) root->BossLibConfig.dic[id].Name = "boss";
  for (int id : {9000, 12000}) root->BoxLibConfig.dic[id].Name = "box";
  // The same ids in a library of the wrong range are never found there.
  root->FigureLibConfig.dic[1000].Name = "misplaced";
  root->BossLibConfig.dic[9000].Name = "misplaced";

  const std::vector<std::pair<int, std::string>> cases = {{0, "unit"},    {999, "unit"},  {1000, "hero"},
                                                          {1999, "hero"}, {2000, "boss"}, {8999, "boss"},
                                                          {9000, "box"},  {12000, "box"}};
  for (const auto& [id, library] : cases) {
    const FigureConfig* f = root->GetFigureConfig(id);
    ASSERT_NE(f, nullptr) << id;
    EXPECT_EQ(f->Name, library) << id;
  }

  engine::Log::Capture log;
  // 500 lies in the unit range but has no entry, and -3 lies below the ranges altogether. Both
  // lookups give null, and the log names the missing id.
  EXPECT_EQ(root->GetFigureConfig(500), nullptr);
  EXPECT_EQ(root->GetFigureConfig(-3), nullptr);
  EXPECT_TRUE(log.Contains("500"));
  EXPECT_FALSE(root->FigureLibConfig.dic.contains(500));  // a miss never inserts
}

// Global because the scene builder makes a new counter component on each load, so a member could
// not add up starts across the copies.
int g_starts = 0;
struct StartCounter : engine::Component {
  void Start() override { ++g_starts; }
};

// The title scene builds the root each time it loads; the first root lives on.
TEST_F(Root, KeptAcrossSceneLoadsAndASecondCopyRemovesItself) {
  int built = 0;
  world.scenes().Register("Title", [&] {
    engine::GameObject* go = engine::NewObject("GameRoot");
    go->AddComponent<SystemSL>();
    go->AddComponent<GameRoot>([&](GameRoot& r) {
      r.loadSceneData = false;
      r.ChapterNumber = 3;
    });
    go->AddComponent<StartCounter>();
    ++built;
  });
  world.scenes().Register("GameHall", [] { engine::NewObject("Hall"); });
  // Clears the shared instance first, so the root built by the first load takes that place and
  // later ones count as copies.
  GameRoot::Instance.reset();
  g_starts = 0;
  ASSERT_TRUE(world.LoadSceneNow("Title"));
  world.Step();
  GameRoot* first = GameRoot::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->started());
  // A mark on the first root's data. Finding it again at the end shows that neither the loads nor
  // the extra copies replaced the library.
  first->FigureLibConfig.dic[7].Name = "loaded";
  EXPECT_TRUE(std::filesystem::exists(GameData("GlobalGameData.json")));

  // Covers leaving for another scene, coming back, and reloading the title on top of itself. The
  // title is built once before the loop and twice inside it, so built ends at 3 while the start
  // counter stays at 1.
  for (const char* scene : {"GameHall", "Title", "Title"}) {
    engine::LoadScene(scene);
    world.Step();  // the load happens at the end of this frame
    // Runs a frame with the new scene in place, which gives a surviving copy the chance to start
    // and be counted before the checks below.
    world.Step();
    SCOPED_TRACE(scene);
    EXPECT_EQ(GameRoot::Instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<GameRoot>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<SystemSL>().size(), 1u);
  }
  EXPECT_EQ(built, 3);
  EXPECT_EQ(g_starts, 1);  // the copies never started
  EXPECT_EQ(first->FigureLibConfig.Get(7)->Name, "loaded");
  EXPECT_EQ(first->SystemSl.get(), first->GetComponent<SystemSL>());
}

TEST_F(Root, ScreenScaleIsAgainstTheReferenceScreen) {
  MakeRoot();
  struct Case {
    float w, h, sx, sy;
  };
  // The expected factors follow from a 1280 by 720 reference, with each axis scaled on its own:
  // 2400 / 1280 is 1.875 and 1080 / 720 is 1.5, so a wide screen gets unequal factors.
  for (const Case& c : {Case{1920, 1080, 1.5f, 1.5f}, Case{2400, 1080, 1.875f, 1.5f}, Case{1280, 720, 1, 1}}) {
    root->SetScreenSize(c.w, c.h);
    EXPECT_EQ(root->ScreenWH, (engine::Vector2{c.w, c.h}));
    EXPECT_EQ(root->ScreenScale, (engine::Vector2{c.sx, c.sy})) << c.w << "x" << c.h;
  }
}

TEST_F(Root, UnitUnlocksStopAtIdThousandAndSave) {
  MakeRoot();
  sl->Init();
  std::vector<std::vector<int>> popups;
  root->UnlockPopupRequested.Subscribe([&](int kind, std::vector<int> ids) {
    EXPECT_EQ(kind, 0);
    popups.push_back(ids);
  });
  // The limit includes 1000 itself, so 5 and 1000 are added while 1001 and 2005 are left out. The
  // same call writes the global file, with no separate save.
  root->CreateFigureUnlock({5, 1000, 1001, 2005});
  EXPECT_EQ(root->FigurePoolGlobal.Ids(), (std::vector<int>{5, 1000}));
  EXPECT_NE(Slurp(GameData("GlobalGameData.json")).find(R"("FigurePoolGlobal":[5,1000])"), std::string::npos);
  ASSERT_EQ(popups.size(), 1u);  // no chapter chosen yet: the tutorial shows the popup

  // With a chapter chosen, unlocking another unit raises no further popup, so the count stays at
  // one.
  root->CurrentArea = 2;
  root->CreateFigureUnlock({6});
  EXPECT_EQ(popups.size(), 1u);
  // A repeated id is added once: 3, 3, 4 becomes 3, 4.
  root->CreateSacredUnlock({3, 3, 4});
  EXPECT_EQ(root->SacredPoolGlobal.Ids(), (std::vector<int>{3, 4}));
}

TEST_F(Root, VolumeSettersFollowTheSwitches) {
  MakeRoot();
  ::SystemSetting& s = sl->SystemSetting;
  s.MasterVolume = -20;
  s.MusicVolume = -6;
  s.SoundEffectVolume = -9;
  // Starts from 1234, a value no setter here produces, so a parameter that was never written
  // cannot pass for a real level.
  auto level = [&](const char* name) {
    float db = 1234;
    EXPECT_TRUE(root->audioMixer->GetFloat(name, db)) << name;
    return db;
  };
  root->MasterVolumeSet();
  root->MusicVolumeSet();
  root->SoundEffectVolumeSet();
  // Music and effects use their stored level while switched on and -80 dB while switched off. The
  // master level is expected at 0 dB in both rounds, whatever its stored volume of -20 and its
  // switch say.
  EXPECT_EQ(level("MasterVolume"), 0.f);
  EXPECT_EQ(level("MusicVolume"), -6.f);
  EXPECT_EQ(level("SoundEffectVolume"), -9.f);
  s.MusicSwitch = false;
  s.SoundEffectSwitch = false;
  s.MasterSwitch = false;
  root->MasterVolumeSet();
  root->MusicVolumeSet();
  root->SoundEffectVolumeSet();
  EXPECT_EQ(level("MasterVolume"), 0.f);
  EXPECT_EQ(level("MusicVolume"), -80.f);
  EXPECT_EQ(level("SoundEffectVolume"), -80.f);
}

TEST_F(Root, DeleteDirectoryRemovesOnlyTheFilesInside) {
  const std::string dir = dataDir + "/storyLevelGameSave";
  Put(dir + "/Chapter1_Save.json", "{}");
  Put(dir + "/Tutorial_Save.json", "{}");
  // A file one folder down shows that the deletion does not descend: the subfolder and its content
  // stay.
  Put(dir + "/keep/inner.json", "{}");
  GameRoot::DeleteDirectory(dir);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_FALSE(std::filesystem::exists(dir + "/Chapter1_Save.json"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/Tutorial_Save.json"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/keep/inner.json"));
  GameRoot::DeleteDirectory(dataDir + "/nothing_here");  // no folder: nothing happens
}

// Stores the calls for later comparison. The method name is copied into a string because a
// string_view does not own its text and may not outlive the call.
struct RecordingLink : ActivityLink {
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;
  void Call(std::string_view method, const std::vector<std::string>& args) override {
    calls.emplace_back(std::string(method), args);
  }
};

// Window events reach the root's handlers by name; each handler counts one play-time point,
// which goes back to the activity as an analytics event.
TEST_F(Root, LifecycleReachesTheRootByNameAndCountsPlayTime) {
  MakeRoot();
  sl->Init();
  // Point checks count nothing while UseTap is off, so it has to be set before the events are
  // sent.
  root->UseTap = true;
  sl->playerGlobalData.AgreenPrivacyPolicy = true;
  root->Platform = std::make_unique<engine::FakeServices>();
  root->StartPlatform();
  RecordingLink link;
  FerngateMainActivity activity(&link);
  ReportManager::Instance().SetActivity(&activity);
  engine::Log::Capture log;

  using E = engine::LifecycleEvent;
  // Nine events give eight handler calls. Minimizing with the focus held gives both a pause and a
  // stop, whereas after a lost focus it adds just the stop. Restored and the focus gain after it
  // share one resume, and the focus gain after Quit reaches no handler.
  for (E e : {E::FocusLost, E::FocusGained, E::FocusLost, E::Minimized, E::Restored, E::FocusGained, E::Minimized,
              E::Quit, E::FocusGained})
    activity.OnLifecycle(e);
  // The report manager is a singleton and outlives this test, while the activity and its link are
  // locals, so the pointers are taken out before they dangle.
  ReportManager::Instance().SetActivity(nullptr);
  ReportManager::Instance().SetServices(nullptr);

  std::vector<std::string> handlers;
  // The class name and the space after it take 21 characters, so the cut leaves just the handler
  // name.
  for (const auto& line : log.Lines())
    if (line.text.starts_with("FerngateMainActivity ")) handlers.push_back(line.text.substr(21));
  EXPECT_EQ(handlers, (std::vector<std::string>{"OnApplicaitonPause", "OnApplicaitonResume", "OnApplicaitonPause",
                                                "OnApplicaitonStop", "OnApplicaitonResume", "OnApplicaitonPause",
                                                "OnApplicaitonStop", "OnApplicaitonDestroy"}));
  EXPECT_EQ(sl->playerGlobalData.pointCheckList[18], 8);
  ASSERT_EQ(link.calls.size(), 8u);
  EXPECT_EQ(link.calls[0].first, "UMengReportEvent");
  EXPECT_EQ(link.calls[0].second, (std::vector<std::string>{"play_game_time", ""}));
}

// Each report goes to the activity first, then to the service, once consent is stored and the
// service has started.
TEST_F(Root, ActivityMethodsGoOutByNameWithTheirArgumentsThenTheService) {
  MakeRoot();
  sl->playerGlobalData.AgreenPrivacyPolicy = true;
  std::vector<std::string> order;
  // Adds its entry to a list shared with the service below. Two separate recordings would show
  // what each side received, but not which came first.
  struct OrderedLink : RecordingLink {
    std::vector<std::string>* order = nullptr;
    void Call(std::string_view method, const std::vector<std::string>& args) override {
      order->push_back("activity " + std::string(method));
      RecordingLink::Call(method, args);
    }
  } link;
  link.order = &order;
  struct OrderedService : engine::FakeServices {
    std::vector<std::string>* order = nullptr;
    void TrackEvent(const std::string& event, const std::string& properties) override {
      order->push_back("service TrackEvent");
      FakeServices::TrackEvent(event, properties);
    }
    void SetAnalyticsUser(const std::string& id) override {
      order->push_back("service SetAnalyticsUser");
      FakeServices::SetAnalyticsUser(id);
    }
  };
  auto owned = std::make_unique<OrderedService>();
  owned->order = &order;
  // Ownership moves to the root on the next line. This plain pointer is kept for the checks and is
  // good only while the root holds the service.
  OrderedService* service = owned.get();
  root->Platform = std::move(owned);
  root->StartPlatform();
  FerngateMainActivity activity(&link);
  ReportManager::Instance().SetActivity(&activity);
  ReportManager::Instance().InitSDK();
  ReportManager::Instance().SetUser("user-42");
  ReportManager::Instance().ReportEvent("first_start_game");
  ReportManager::Instance().SetActivity(nullptr);
  ReportManager::Instance().ReportEvent("no_activity");  // the service still receives it
  ASSERT_EQ(link.calls.size(), 3u);
  EXPECT_EQ(link.calls[0], (std::pair<std::string, std::vector<std::string>>{"UMengInitSDK", {}}));
  EXPECT_EQ(link.calls[1], (std::pair<std::string, std::vector<std::string>>{"UMengSignIn", {"user-42"}}));
  EXPECT_EQ(link.calls[2],
            (std::pair<std::string, std::vector<std::string>>{"UMengReportEvent", {"first_start_game", ""}}));
  // InitSDK shows up on the activity side alone. The sign-in and the first report go to both
  // sides, activity first. The final entry is the report sent after the activity was detached,
  // which reaches just the service.
  EXPECT_EQ(order, (std::vector<std::string>{"activity UMengInitSDK", "activity UMengSignIn",
                                             "service SetAnalyticsUser", "activity UMengReportEvent",
                                             "service TrackEvent", "service TrackEvent"}));
  EXPECT_EQ(service->analyticsUser, "user-42");
  using Event = std::pair<std::string, std::string>;
  // The service gets the event name with a leading # and an os property, while the activity above
  // got the bare name with an empty second argument.
  EXPECT_EQ(service->events, (std::vector<Event>{{"#first_start_game", R"({"os":"Android"})"},
                                                 {"#no_activity", R"({"os":"Android"})"}}));
  ReportManager::Instance().SetServices(nullptr);

  // Through the platform bridge each call becomes one JSON line in the data folder.
  engine::Activity::SetDataFolder(dataDir);
  PlatformActivityLink bridge;
  bridge.Call("UMengSignIn", {"u"});
  bridge.Call("UMengReportEvent", {"e", ""});
  std::string lines = Slurp((std::filesystem::path(dataDir) / engine::Activity::kRecordFile).string());
  EXPECT_NE(lines.find("\"method\":\"UMengSignIn\",\"args\":[\"u\"]"), std::string::npos) << lines;
  // The empty second argument stays in the line as an empty string, so the number of arguments is
  // the same on the other side.
  EXPECT_NE(lines.find("\"method\":\"UMengReportEvent\",\"args\":[\"e\",\"\"]"), std::string::npos) << lines;
  engine::Activity::SetDataFolder({});
}

TEST_F(Root, StaticsStartAtTheirValues) {
  EXPECT_EQ(GameRoot::GlobalSpeed, 1.f);
  EXPECT_FALSE(GameModel::isPause);
  MakeRoot();
  EXPECT_EQ(root->CurrentArea, -1);
  EXPECT_EQ(root->interval, 1.f / 60.f);
  EXPECT_EQ(root->DargOffset, (engine::Vector3{0, 60, 0}));
  int fired = 0;
  // The property outlives the test: the subscription must not outlive `fired`.
  const auto id = GameRoot::Diamond.OnValueChanged.Subscribe([&](int) { ++fired; });
  // Setting the value the property already has notifies nobody. Of the two calls only the change
  // from 0 to 3 does, which gives the single count.
  GameRoot::Diamond.SetValue(0);
  GameRoot::Diamond.SetValue(3);
  GameRoot::Diamond.OnValueChanged.Unsubscribe(id);
  EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

// Without the sign-in object the start button is enabled at once; with it the privacy check runs.
TEST_F(Root, StartEnablesTheTitleOrRunsTheSignInCheck) {
  for (bool signIn : {false, true}) {
    SCOPED_TRACE(signIn);
    // Each round gets its own world and a cleared instance, so the root of the first round cannot
    // turn the second one into a copy.
    engine::World w;
    GameRoot::Instance.reset();
    engine::GameObject* tap = signIn ? engine::NewObject("TapTap") : nullptr;
    int checks = 0;
    std::vector<int> startTypes;
    engine::GameObject* go = engine::NewObject("GameRoot");
    go->AddComponent<SystemSL>();
    // The callbacks are filled in during setup because the root uses them in its first frame,
    // which is the step below.
    GameRoot* r = go->AddComponent<GameRoot>([&](GameRoot& g) {
      g.loadSceneData = false;
      g.ChapterNumber = 3;
      g.TapTap = tap;
      g.CheckPrivacyPolicy = [&] { ++checks; };
      g.SetStartType = [&](int t) { startTypes.push_back(t); };
    });
    w.Step();
    // UseTap follows from whether a sign-in object was assigned. Without one, start type 1 is set
    // and no check runs; with one, the check runs once and the start type is left alone.
    EXPECT_EQ(r->UseTap, signIn);
    EXPECT_EQ(checks, signIn ? 1 : 0);
    EXPECT_EQ(startTypes, signIn ? std::vector<int>{} : std::vector<int>{1});
    EXPECT_EQ(r->ScreenScale, (engine::Vector2{1, 1}));

    // The delayed re-check after the title reloads waits its game time.
    r->IECheckPrivacyPolicy(0.1f);
    // The sign-in round has already counted one check, so the delayed one is measured from here
    // and not from zero.
    const int before = checks;
    // With steps of a sixtieth of a second, five steps make about 0.083 s and eight about 0.133 s,
    // so the two loops lie on either side of the 0.1 s wait.
    for (int i = 0; i < 5; ++i) w.Step();
    EXPECT_EQ(checks, before);
    for (int i = 0; i < 3; ++i) w.Step();
    EXPECT_EQ(checks, before + 1);
  }
}

}  // namespace
