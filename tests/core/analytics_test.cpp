/*
 * Follows an analytics point from PointCheckAdd to its three results: a count in pointCheckList, a
 * written GlobalGameData.json and an event at the platform service. A fake service records the
 * events, so the tests can compare what was counted and saved with what was sent. Sending needs
 * the services in use, the stored consent and a started platform; the cases take these away one at
 * a time. The last test needs no fixture and checks how names and indices of points are built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AnalyticsPoints.h"
#include "core/ReportManager.h"
#include "engine/data/Log.h"
#include "engine/platform/FakeServices.h"
#include "support/ShellFixture.h"

namespace {

// A root with the services in use, a started fake service and the consent stored.
class Analytics : public ShellFixture {
 protected:
  // Sets up the conditions for sending except the start itself: a test that expects events has to
  // call StartPlatform first.
  void SetUp() override {
    ShellFixture::SetUp();
    MakeRoot();
    sl->Init();
    root->UseTap = true;
    sl->playerGlobalData.AgreenPrivacyPolicy = true;
    auto owned = std::make_unique<engine::FakeServices>();
    // Taken before the move, because root owns the service afterwards. The pointer is for looking
    // only and is good as long as root keeps this platform.
    service = owned.get();
    root->Platform = std::move(owned);
  }
  // ReportManager is shared by the whole process, so it has to let go of this test's service
  // before the base class takes the rest down.
  void TearDown() override {
    ReportManager::Instance().SetServices(nullptr);
    ShellFixture::TearDown();
  }
  // Names in the order they were sent, without their properties, so a test can compare order and
  // repeats in one go.
  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& [event, properties] : service->events) names.push_back(event);
    return names;
  }
  std::string Global() const { return Slurp(GameData("GlobalGameData.json")); }

  engine::FakeServices* service = nullptr;
};

// FIRST stops counting and sending after the first call, while NULL_ counts and sends each time.
// Two calls at index 1 leave a count of 1 and three at index 20 a count of 3, which makes 1 + 3 =
// 4 events. The service receives the names with a leading #.
TEST_F(Analytics, FirstPointsReportOnceAndEveryPointsEachTime) {
  root->StartPlatform();
  sl->PointCheckAdd(1, "first_start_game", POINT_CHECK_TYPE::FIRST);
  // With the file gone, what is read below must have been written by the second call.
  std::filesystem::remove(GameData("GlobalGameData.json"));
  sl->PointCheckAdd(1, "first_start_game", POINT_CHECK_TYPE::FIRST);
  EXPECT_FALSE(Global().empty());  // written again although nothing changed
  for (int i = 0; i < 3; ++i) sl->PointCheckAdd(20, "first_active_start", POINT_CHECK_TYPE::NULL_);
  EXPECT_EQ(sl->playerGlobalData.pointCheckList[1], 1);
  EXPECT_EQ(sl->playerGlobalData.pointCheckList[20], 3);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"#first_start_game", "#first_active_start", "#first_active_start",
                                              "#first_active_start"}));
}

// Before the consent is stored or before the service started, points are counted and saved but
// reach neither the activity nor the service; without the services in use nothing happens at all.
TEST_F(Analytics, NothingGoesOutBeforeConsentAndStart) {
  // counted is the expected entry at index 18, and saved tells whether the point wrote the file.
  // That nothing is sent holds for every case, so it has no column.
  struct Case {
    const char* what;
    bool consent, started, useTap;
    int counted;
    bool saved;
  };
  const std::vector<Case> cases = {{"no consent", false, true, true, 1, true},
                                   {"not started", true, false, true, 1, true},
                                   {"services not in use", true, true, false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataDir + "/GameData");  // each case is a fresh player
    // Each case builds its own root and service, so the local fake is watched here and not the
    // fixture's service.
    MakeRoot();
    sl->Init();
    root->UseTap = c.useTap;
    sl->playerGlobalData.AgreenPrivacyPolicy = c.consent;
    auto owned = std::make_unique<engine::FakeServices>();
    engine::FakeServices* fake = owned.get();
    root->Platform = std::move(owned);
    if (c.started) root->StartPlatform();
    // The setup above may already have written the file. Removing it here ties its presence below
    // to the point.
    std::filesystem::remove(GameData("GlobalGameData.json"));
    if (c.useTap) ReportManager::Instance().SetUser("user-1");  // the sign-in runs only with the services
    sl->PointCheckAdd(18, "play_game_time", POINT_CHECK_TYPE::NULL_);
    EXPECT_EQ(sl->playerGlobalData.pointCheckList[18], c.counted);
    EXPECT_EQ(std::filesystem::exists(GameData("GlobalGameData.json")), c.saved);
    EXPECT_TRUE(fake->events.empty());
    // The user id is held back just like the events, although SetUser was called in the first two
    // cases.
    EXPECT_TRUE(fake->analyticsUser.empty());
    // Done at the end of each pass, since the next one replaces the root that owns this fake.
    ReportManager::Instance().SetServices(nullptr);
  }
}

// Tries one index past the end and one below zero, with both kinds of point. Each must be logged
// with its number and dropped before anything is sent.
TEST_F(Analytics, AnIndexOutOfRangeIsLoggedAndNothingSent) {
  root->StartPlatform();
  engine::Log::Capture log;
  sl->PointCheckAdd(200, "outside", POINT_CHECK_TYPE::NULL_);
  sl->PointCheckAdd(-1, "before", POINT_CHECK_TYPE::FIRST);
  EXPECT_TRUE(log.Contains("打点序号超出范围 200"));
  EXPECT_TRUE(log.Contains("打点序号超出范围 -1"));
  EXPECT_TRUE(service->events.empty());
}

TEST(AnalyticsPoints, NamesAndIndicesFollowChapterLayerAndLevel) {
  struct Case {
    AnalyticsPoint point;
    int index;
    const char* name;
  };
  // Chapters and levels are counted from 0 in the arguments and from 1 in the names, while the
  // layer is used as it is. ChapterLayer(50, 1, 7, 2) gives index 50 + 2 = 52 and the name parts 1
  // + 1 = 2, 7 and 2 + 1 = 3.
  const std::vector<Case> cases = {
      {analytics_points::ChapterLayer(50, 1, 7, 2), 52, "complete_chapter2_7_3"},
      {analytics_points::ChapterStart(0), 21, "first_active_chapter1"},
      {analytics_points::ChapterClear(4), 32, "complete_chapter5"},
      {analytics_points::ChapterReward(2), 37, "complete_chapter3_reward"},
      {analytics_points::TowerLevel(9), 163, "complete_tower_10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.point.index, c.index) << c.name;
    EXPECT_EQ(c.point.name, c.name);
  }
}

}  // namespace
