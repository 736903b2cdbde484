/*
 * Drives the title screen frame by frame through consent, sign-in, play-time check and the start
 * button, with a fake platform service that records its calls. Launch builds a new world on the
 * test's data folder, so whatever a former launch saved is read again, as between two runs of the
 * game. Answers arrive over later frames: a test sets the fake's answers first, steps the world,
 * then looks at panels, counters, logs and saved files. Quit has to detach the static managers
 * before the world goes, and Launch calls it first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ActivityLink.h"
#include "core/FerngateMainActivity.h"
#include "core/GameRoot.h"
#include "core/ReportManager.h"
#include "core/SystemSL.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRegistry.h"
#include "run/RunRegistration.h"
#include "run/title/RichTextLink.h"
#include "run/title/TapSDKInit.h"
#include "run/title/TitleController.h"
#include "run/title/TitleScene.h"

namespace {

// A recognisable text that the login test searches for in the log and in the saved files.
constexpr const char* kToken = "T0kenT0kenT0kenT0kenT0kenT0kenT0kenT0ken";

// The activity's calls go into the service's call list, so one list shows the order of both.
struct IntoCalls : ActivityLink {
  // Points into the fake service and is null while there is none; calls are then dropped.
  std::vector<std::string>* calls = nullptr;
  // Only the method name is kept, so the tests compare the order of calls and not their arguments.
  void Call(std::string_view method, const std::vector<std::string>&) override {
    if (calls) calls->emplace_back(method);
  }
};

// The nickname is there to be searched for: the login test fails if it turns up in the log.
engine::PlatformUser User(const std::string& id) {
  engine::PlatformUser u;
  u.objectId = id;
  u.fields["nickname"] = "Tester";
  return u;
}

// Launches of the game on one data folder, each a fresh world with the root and the title scene
// from the content template. The hall and the tutorial are empty scenes unless left out.
class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferngate_title_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dataDir = tmpl;
    // Set before any world exists, so saves go to the temporary folder from the first launch on.
    engine::Files::SetDataRoot(dataDir);
    engine::RegisterUIComponents();
    RegisterRunScreens();
  }
  void TearDown() override {
    // The world goes first, while the folder its objects save to still exists and the data root
    // still points there.
    Quit();
    engine::Input::Reset();
    engine::Files::SetDataRoot("");
    std::filesystem::remove_all(dataDir);
  }

  // A fake service in place of the one the settings name; off when none is given.
  engine::FakeServices* Launch(bool withFake = true, bool withHall = true) {
    // Lets a test call Launch repeatedly: the former world ends, the data folder stays.
    Quit();
    engine_ = std::make_unique<engine::EngineWorld>(engine::EngineSystems{nullptr, false, false, true, false});
    engine::World& w = engine_->world();
    w.scenes().Register("Title", BuildTitleScene);
    // When left out, the scene name is unknown, which is how a test gets a hall that cannot be
    // loaded.
    if (withHall) w.scenes().Register("GameHall", [] { engine::NewObject("Hall"); });
    w.scenes().Register("Battle_Tutorial", [] { engine::NewObject("Tutorial"); });
    // The instance is static, so it is cleared before the new root is made.
    GameRoot::Instance.reset();
    engine::GameObject* go = engine::NewObject("GameRoot");
    sl = go->AddComponent<SystemSL>();
    root = go->AddComponent<GameRoot>([](GameRoot& r) {
      r.loadSceneData = false;
      r.ChapterNumber = 5;
    });
    // Filled in before the title is built and before the first frame; the consent test later finds
    // this token in the started service.
    root->platformSettings.clientId = "clientid0123456789";
    root->platformSettings.clientToken = kToken;
    fake = nullptr;
    if (withFake) {
      auto owned = std::make_unique<engine::FakeServices>();
      // The root owns the service from the next line on. The raw pointer is for the test and is
      // valid until the following Launch or Quit destroys the world.
      fake = owned.get();
      root->Platform = std::move(owned);
      link.calls = &fake->calls;
    }
    ReportManager::Instance().SetActivity(&activity);
    BuildTitleScene();
    return fake;
  }
  // Detaches the static report manager and drops waiting answers before the world is destroyed,
  // because both could otherwise reach objects that no longer exist.
  void Quit() {
    ReportManager::Instance().SetServices(nullptr);
    ReportManager::Instance().SetActivity(nullptr);
    engine::AnswerQueue::Clear();
    link.calls = nullptr;
    engine_.reset();
  }
  // A launch that stores the consent, as a player who accepted before; `fresh` starts from an
  // empty data folder.
  void StoreConsent(bool fresh = false) {
    Quit();
    // Emptying the folder also drops the saved counters, which tests that expect exact counts in a
    // loop depend on.
    if (fresh) {
      std::filesystem::remove_all(dataDir);
      std::filesystem::create_directories(dataDir);
    }
    // Launched without a service, so storing the consent makes no platform calls and asks for no
    // login.
    Launch(false);
    Step();
    sl->playerGlobalData.AgreenPrivacyPolicy = true;
    // Written to disk because the next Launch builds a new SystemSL; a change in memory alone
    // would be lost.
    sl->SaveGlobalData();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->world().Step();
  }
  bool Click(const std::string& name) { return engine::EventSystem::current()->ClickObject(name); }
  bool CanClick(const std::string& name) { return engine::EventSystem::current()->CanClickObject(name); }
  // False for a reference that is empty, and for a panel that is on under a parent that is off.
  static bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
  // Looked up anew each time, so after a reload it gives the new sign-in object. It must not be
  // called before a title exists.
  static TapSDKInit& SignIn() { return *TapSDKInit::Instance; }
  // Start counts as on only when the button can be pressed and its tip is visible; without a title
  // it is off.
  bool StartOn() {
    TitleController* title = TitleController::Instance.get();
    return title && title->StartGameBtn->interactable && title->StartTipText->gameObject()->activeInHierarchy();
  }
  // The index is not checked and must lie within pointCheckList.
  int Point(int index) const { return sl->playerGlobalData.pointCheckList[static_cast<std::size_t>(index)]; }
  // Reads the file itself, so a test can tell a saved value from one changed only in memory. A
  // missing file gives an empty string.
  std::string GlobalFile() const {
    std::ifstream in(sl->GlobalGameDataPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::string& Scene() { return engine_->world().scenes().activeSceneName(); }

  std::string dataDir;
  std::unique_ptr<engine::EngineWorld> engine_;
  IntoCalls link;
  // Keeps a pointer to link, so it is declared after it and destroyed before it.
  FerngateMainActivity activity{&link};
  GameRoot* root = nullptr;
  SystemSL* sl = nullptr;
  engine::FakeServices* fake = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(TitleTest, WithTheServiceOffStartIsOnAtOnceAndNothingIsCounted) {
  Launch(false);
  engine::Log::Capture log;
  Step();
  EXPECT_FALSE(root->TapTap->activeInHierarchy());
  EXPECT_FALSE(root->UseTap);
  EXPECT_TRUE(StartOn());
  EXPECT_FALSE(Shown(SignIn().PrivacyPolicyTip));
  // The developer key belongs to the sign-in object, which is off.
  engine::Input::SetKey(engine::KeyCode::Space, true);
  Step();
  engine::Input::Reset();
  // Focus coming back still logs the storage permission with the service off.
  engine_->world().SendFocus(true);
  EXPECT_TRUE(log.Contains("Storage write permission granted"));
  // Called directly, since its object is off and would not be reached by the player. The counters
  // below must stay at zero even so.
  SignIn().GameEnd();
  ASSERT_TRUE(Click("StartGameBtn"));
  Step();
  EXPECT_EQ(Scene(), "Battle_Tutorial");
  EXPECT_FALSE(log.Contains("重置隐私协议同意状态"));
  EXPECT_FALSE(log.Contains("触发打点"));
  // Checked after starting the game and ending it, two actions that do count when the service is
  // on.
  for (int counter : sl->playerGlobalData.pointCheckList) EXPECT_EQ(counter, 0);
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/analytics_events.jsonl"));
}

TEST_F(TitleTest, StartGameSendsANewPlayerToTheTutorialAndAReturningOneToTheHall) {
  struct Case {
    bool tutorialDone, hallExists;
    const char* scene;
    GAME_MODE mode;
  };
  // A new player, a returning one, and a returning one whose hall scene is not registered.
  for (const Case& c : {Case{false, true, "Battle_Tutorial", GAME_MODE::TUTORIAL},
                        Case{true, true, "GameHall", GAME_MODE::CHAPTER}, Case{true, false, "", GAME_MODE::CHAPTER}}) {
    SCOPED_TRACE(c.scene);
    StoreConsent(true);
    // This sl belongs to the launch made by StoreConsent; the value reaches the next launch
    // through the file.
    sl->playerGlobalData.BaseTutorial = c.tutorialDone;
    sl->SaveGlobalData();
    engine::FakeServices* service = Launch(true, c.hallExists);
    service->currentUser = User("user-1");
    Step(4);
    ASSERT_TRUE(StartOn());
    // Values the tutorial branch must overwrite and the hall branch must leave alone, so the
    // checks below can tell the two apart.
    sl->currrentGameSavePath = "before";
    sl->IsLoad = true;
    root->CurrentArea = 2;  // a chapter chosen earlier in the process
    engine::Log::Capture log;
    ASSERT_TRUE(Click("StartGameBtn"));
    // The scene changes only with the next Step, so the second press still finds the button. Point
    // 1 is counted once for both presses, point 20 for each, hence 1 and 2.
    ASSERT_TRUE(Click("StartGameBtn"));
    EXPECT_EQ(root->GameMode, c.mode);
    EXPECT_EQ(Point(1), 1);
    EXPECT_EQ(Point(20), 2);
    if (!c.tutorialDone) {
      EXPECT_EQ(sl->currrentGameSavePath, dataDir + "/storyLevelGameSave/Tutorial_Save.json");
      EXPECT_FALSE(sl->IsLoad);
      EXPECT_TRUE(std::filesystem::is_directory(dataDir + "/storyLevelGameSave"));
      EXPECT_EQ(root->CurrentArea, -1);  // so the tutorial's unlock popup can open
    } else {
      EXPECT_EQ(sl->currrentGameSavePath, "before");
    }
    Step();
    if (c.hallExists) {
      EXPECT_EQ(Scene(), c.scene);
    } else {
      // The hall is not there yet: the player stays on the title and is told so.
      EXPECT_TRUE(TitleController::Instance);
      // The expected text means "not open yet".
      EXPECT_NE(TitleController::Instance->StartTipText->text.find("尚未开放"), std::string::npos);
      EXPECT_TRUE(sl->playerGlobalData.BaseTutorial);
    }
  }
}

TEST_F(TitleTest, ConsentIsAskedOnTheFirstLaunchOnlyAndNothingGoesOutBeforeIt) {
  engine::FakeServices* first = Launch();
  first->currentUser = User("user-1");
  // Five frames are more than a full sign-in takes in the other tests, so the empty call list is
  // not just a matter of waiting too briefly.
  Step(5);
  EXPECT_TRUE(root->UseTap);
  EXPECT_TRUE(Shown(SignIn().PrivacyPolicyTip));
  EXPECT_FALSE(StartOn());
  EXPECT_FALSE(first->started);
  EXPECT_EQ(first->calls, Calls{});
  ASSERT_TRUE(Click("AgreeBtn"));
  EXPECT_FALSE(Shown(SignIn().PrivacyPolicyTip));
  // Looked up in the file, since the next launch can only know of the consent from there.
  EXPECT_NE(GlobalFile().find("\"AgreenPrivacyPolicy\":true"), std::string::npos);
  // No Step since the click: the service starts within the click itself, with the settings of the
  // root.
  EXPECT_TRUE(first->started);
  EXPECT_EQ(first->settings.clientToken, kToken);

  // The next launch goes straight to the signed-in user's check.
  engine::FakeServices* second = Launch();
  second->currentUser = User("user-1");
  Step();
  EXPECT_FALSE(Shown(SignIn().PrivacyPolicyTip));
  Step(3);
  // Signed in already: the check alone, with no login and no new analytics user.
  const Calls signIn(second->calls.begin(), second->calls.begin() + std::min<std::size_t>(4, second->calls.size()));
  EXPECT_EQ(signIn, (Calls{"Start", "CurrentUser", "CurrentUser", "StartPlayTimeCheck"}));
  for (const char* call : {"Login", "SetAnalyticsUser", "UMengInitSDK", "UMengSignIn"})
    EXPECT_EQ(std::count(second->calls.begin(), second->calls.end(), call), 0) << call;
  EXPECT_EQ(second->playTimeChecks, Calls{"user-1"});
  EXPECT_TRUE(StartOn());
  EXPECT_FALSE(SignIn().tdsUser);  // only a fresh login sets it
}

TEST_F(TitleTest, AFreshLoginSetsTheAnalyticsUserAndSignsInBeforeTheCheck) {
  StoreConsent();
  engine::FakeServices* service = Launch();
  service->loginUser = User("user-7");
  engine::Log::Capture log;
  Step(5);
  // One list for service and activity calls, so their order is fixed too. The analytics user is
  // set both before UMengInitSDK and after UMengSignIn, and the play-time check follows. The three
  // pairs of event calls at the end are as many as the points a passed check counts.
  EXPECT_EQ(service->calls, (Calls{"Start", "CurrentUser", "Login", "SetAnalyticsUser", "UMengInitSDK", "UMengSignIn",
                                   "SetAnalyticsUser", "StartPlayTimeCheck", "UMengReportEvent", "TrackEvent",
                                   "UMengReportEvent", "TrackEvent", "UMengReportEvent", "TrackEvent"}));
  EXPECT_EQ(service->analyticsUser, "user-7");
  EXPECT_EQ(service->playTimeChecks, Calls{"user-7"});
  ASSERT_TRUE(SignIn().tdsUser);
  EXPECT_EQ(SignIn().tdsUser->objectId, "user-7");
  EXPECT_TRUE(log.Contains("login success:user-7"));
  // The id alone: neither the user's other fields nor the client token reach the log or the saves.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("Tester"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
  }
  // Walks the whole data folder, so a file added later is searched for the token as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find(kToken), std::string::npos) << entry.path();
  }
}

// The second request for the signed-in user can answer none: a login is asked for then.
TEST_F(TitleTest, AUserGoneByTheSecondRequestIsAskedToLogIn) {
  StoreConsent();
  engine::FakeServices* service = Launch();
  service->currentUser = User("user-1");
  Step();  // the first request is on its way with the user
  // Changed between the two requests: the first already carries the user, the second finds none.
  service->currentUser.reset();
  engine::Log::Capture log;
  Step(3);
  EXPECT_EQ(service->calls, (Calls{"Start", "CurrentUser", "CurrentUser", "Login"}));
  // The first text says the user is signed in and needs the play-time check, the second that
  // nobody is signed in. Both appear because each request is answered by itself.
  EXPECT_TRUE(log.Contains("已登录，需要进行防沉迷检测"));
  EXPECT_TRUE(log.Contains("当前未登录"));
  EXPECT_TRUE(Shown(SignIn().TapLoginBtn->gameObject()));
}

TEST_F(TitleTest, AFailedLoginOffersTheLoginButtonAgain) {
  struct Case {
    int code;
    bool cancelled;
  };
  // The first three codes are logged as a cancelled login, 500 is not. The button comes back for
  // all four.
  for (const Case& c : {Case{80002, true}, Case{80081, true}, Case{-1, true}, Case{500, false}}) {
    SCOPED_TRACE(c.code);
    StoreConsent();
    engine::FakeServices* service = Launch();
    service->loginError = {c.code, "nope"};
    engine::Log::Capture log;
    Step(3);
    EXPECT_TRUE(log.Contains("encounter exception:" + std::to_string(c.code) + " message:nope"));
    EXPECT_EQ(log.Contains("登录取消"), c.cancelled);
    EXPECT_FALSE(StartOn());
    ASSERT_TRUE(CanClick("TapLoginBtn"));
    // loginError stays set; giving the fake a user is enough for the second attempt to succeed.
    service->loginUser = User("user-2");
    ASSERT_TRUE(Click("TapLoginBtn"));
    EXPECT_FALSE(Shown(SignIn().TapLoginBtn->gameObject()));  // one press asks once
    Step(4);
    EXPECT_EQ(service->playTimeChecks, Calls{"user-2"});
    EXPECT_TRUE(StartOn());
  }
}

TEST_F(TitleTest, ThePlayTimeAnswerDecidesWhetherThePlayerMayStart) {
  // Three outcomes: the refusal panel, the lost-link panel, or start switched on. Each case also
  // checks that the panels of the other outcomes stay hidden.
  enum Effect { Refused, LostLink, Passed };
  struct Case {
    int code;
    Effect effect;
  };
  // 500 and 42 both let the player in, so a code needs no special meaning to pass; the refusals
  // are the listed ones.
  const std::vector<Case> cases = {{1001, Refused}, {1030, Refused},  {1050, Refused}, {1100, Refused},
                                   {9002, Refused}, {-1, Refused},    {1200, LostLink}, {500, Passed},
                                   {42, Passed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // An empty folder for each case, since the points are saved and would otherwise add up from
    // case to case.
    StoreConsent(true);
    engine::FakeServices* service = Launch();
    service->currentUser = User("user-1");
    service->playTimeCode = c.code;
    engine::Log::Capture log;
    Step(4);
    EXPECT_EQ(StartOn(), c.effect == Passed);
    EXPECT_EQ(Shown(SignIn().AntiAddictionCheckTip), c.effect == Refused);
    EXPECT_EQ(Shown(SignIn().LostLinkTip), c.effect == LostLink);
    EXPECT_EQ(log.Contains("防沉迷检测通过，正常进入游戏"), c.effect == Passed);
    // A pass counts points 0, 18 and 19 once each; a refusal or a lost link counts none.
    const int counted = c.effect == Passed ? 1 : 0;
    EXPECT_EQ(Point(0), counted);
    EXPECT_EQ(Point(19), counted);
    EXPECT_EQ(Point(18), counted);
  }
  // Quitting counts its own point under the shared index.
  ASSERT_TRUE(Click("QuitBtn"));
  // Continues from the last case of the table, which passed and left this point at 1. A refused
  // case at the end would make this 1 instead of 2.
  EXPECT_EQ(Point(18), 2);
  EXPECT_EQ(fake->events.back().first, "#play_game");
}

// Code 1000 reloads the title; the old one still lets the player in, and 0.01 s later the new one
// asks again, with only its own answer heard.
TEST_F(TitleTest, CodeThousandReloadsTheTitleWhoseNewSignInChecksAgain) {
  StoreConsent();
  engine::FakeServices* service = Launch();
  service->currentUser = User("user-1");
  service->playTimeCode = 1000;
  engine::Log::Capture log;
  Step(3);  // the first check is asked
  ASSERT_EQ(service->playTimeChecks.size(), 1u);
  // Kept only to compare addresses; the object behind it goes with the old scene.
  TapSDKInit* before = TapSDKInit::Instance.get();
  // The check on its way keeps its answer of 1000. The new code is for the one the reloaded title
  // asks.
  service->playTimeCode = 500;
  Step();  // answered 1000: the pass row runs and the load waits for the frame's end
  EXPECT_EQ(Point(0), 1);
  EXPECT_EQ(Point(19), 1);
  EXPECT_NE(TapSDKInit::Instance.get(), before);
  EXPECT_FALSE(StartOn());  // the new title starts off
  Step(4);
  EXPECT_EQ(service->playTimeChecks.size(), 2u);
  EXPECT_TRUE(StartOn());
  // One pass from the old title and one from the new, counted in the same saved data.
  EXPECT_EQ(Point(19), 2);
  // The root must refer to the new sign-in object, not to the one that went with the old scene.
  EXPECT_EQ(root->TapTap.get(), TapSDKInit::Instance->gameObject());
  // Reloading the title must not leave a second root beside the one that stays.
  EXPECT_EQ(engine_->world().FindObjectsOfType<GameRoot>().size(), 1u);
}

TEST_F(TitleTest, ANewCheckReplacesTheOneBefore) {
  StoreConsent();
  engine::FakeServices* service = Launch();
  service->currentUser = User("user-1");
  service->playTimeCode = 1050;
  Step(3);  // the first check is on its way with a refusal
  service->playTimeCode = 500;
  // Asked while the refusal is still under way. Were that answer still heard, the refusal panel
  // would be up after the next two frames.
  SignIn().AntiAddictionCheck("user-1");
  Step(2);
  EXPECT_TRUE(StartOn());
  EXPECT_FALSE(Shown(SignIn().AntiAddictionCheckTip));
}

TEST_F(TitleTest, SpaceClearsTheConsentAndAsksForItAgain) {
  StoreConsent();
  engine::FakeServices* service = Launch();
  service->currentUser = User("user-1");
  // Lets the sign-in finish first, so the key is tried on a player who is already through.
  Step(4);
  engine::Log::Capture log;
  engine::Input::SetKey(engine::KeyCode::Space, true);
  Step();
  // Releases the key after one frame, so it does not act again in later frames or tests.
  engine::Input::Reset();
  EXPECT_TRUE(log.Contains("重置隐私协议同意状态"));
  EXPECT_FALSE(sl->playerGlobalData.AgreenPrivacyPolicy);
  EXPECT_NE(GlobalFile().find("\"AgreenPrivacyPolicy\":false"), std::string::npos);
  EXPECT_TRUE(Shown(SignIn().PrivacyPolicyTip));
}

TEST_F(TitleTest, ThePolicyLinkOpensTheFullPolicyInPlaceOfThePrompt) {
  // No consent is stored here, so the prompt with the link is on after one frame.
  Launch();
  Step();
  engine::Transform* holder = SignIn().PrivacyPolicyTip->transform()->Find("Back/PolicyText");
  ASSERT_NE(holder, nullptr);
  auto* text = holder->gameObject()->GetComponent<engine::Text>();
  engine::Log::Capture log;
  // The event is raised directly, without a click on the text. An id other than the policy's must
  // change nothing, so it is tried before the real one.
  text->onLinkClick.Invoke("id_02");
  EXPECT_TRUE(Shown(SignIn().PrivacyPolicyTip));
  EXPECT_FALSE(Shown(SignIn().PrivacyPolicy));
  text->onLinkClick.Invoke("id_01");
  EXPECT_TRUE(log.Contains("0"));
  EXPECT_FALSE(Shown(SignIn().PrivacyPolicyTip));
  EXPECT_TRUE(Shown(SignIn().PrivacyPolicy));
  // Agreeing from the full policy has to record the consent just as the button on the prompt does.
  ASSERT_TRUE(Click("PolicyAgreeBtn"));
  EXPECT_FALSE(Shown(SignIn().PrivacyPolicy));
  EXPECT_TRUE(sl->playerGlobalData.AgreenPrivacyPolicy);

  // Links are numbered from 0 by their order in the text and the first match counts: "a" stands at
  // 0 and 2 and gives 0. The bold tag inside the second link does not shift the count, and an
  // unknown id gives -1.
  const std::string two = "<link=a>x</link> <link=b><b>y</b>z</link> <link=a>w</link>";
  EXPECT_EQ(RichTextLink::LinkIndex(two, "a"), 0);
  EXPECT_EQ(RichTextLink::LinkIndex(two, "b"), 1);
  EXPECT_EQ(RichTextLink::LinkIndex(two, "c"), -1);
}

}  // namespace
