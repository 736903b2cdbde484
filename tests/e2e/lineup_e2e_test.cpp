#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

// Chapter 1 continued with the hero and a pair of militia (promotion pays 2 gold) and only the
// merchant (a free-refresh unit) and the militia's target unlocked: the first battle is won (its copy
// reward adds a third militia), the card offer is refreshed once for gold and its merchant taken,
// then on the map the lineup promotes the pair. The next map visit saves what the player did.
TEST(LineupE2E, ACardFromTheOfferThenAPromotionOnTheMapAreSaved) {
  const std::string data = TempPath("data_lineup_run");
  const std::string script = TempPath("lineup_run.txt");
  std::filesystem::remove_all(data);
  const std::string runPath = data + "/storyLevelGameSave/Chapter1_Save.json";
  const std::string globalPath = data + "/GameData/GlobalGameData.json";

  // A first session starts the run and leaves on the map.
  Steps start;
  start.Chapter(1).PickHero().Do("wait Room0_0").Do("quit");
  std::ofstream(script) << start.text();
  GameRun first = RunGame("--headless --scene ChapterSelect --frames 3000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(first.code, 0) << first.out;
  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(runPath, run), engine::LoadResult::Ok) << first.out;
  ASSERT_EQ(run.GoldSet, 100);
  ASSERT_EQ(run.PlayerBuff.size(), 20u);
  run.PlayerCardList = {run.PlayerHeroID, 1, 1};
  run.PlayerBuff[5].arg1 = 2.f;
  ASSERT_TRUE(engine::Files::SaveJsonFile(runPath, run));
  PlayerGlobalData global;
  ASSERT_EQ(engine::Files::LoadJsonFile(globalPath, global), engine::LoadResult::Ok);
  global.FigurePoolGlobal = {6, 18};
  ASSERT_TRUE(engine::Files::SaveJsonFile(globalPath, global));

  Steps s;
  s.Chapter(1).ContinueRun().Press("Room0_0");
  // The three hand cards onto the field after the walk, then the fight.
  s.Do("move 515 600", 300).Do("down 515 600").Do("move 505 570", 2).Do("move 470 460", 2).Do("move 431 346", 2);
  s.Do("move 431 346", 2).Do("up 431 346");
  s.Do("move 435 600", 10).Do("down 435 600").Do("move 440 570", 2).Do("move 445 420", 2).Do("move 446 287", 2);
  s.Do("move 446 287", 2).Do("up 446 287");
  s.Do("move 515 600", 10).Do("down 515 600").Do("move 505 570", 2).Do("move 420 420", 2).Do("move 372 316", 2);
  s.Do("move 372 316", 2).Do("up 372 316");
  s.Do("click Button", 30).Press("继续");
  // The first room's relic and consumable offers are skipped; its copy reward copies a militia.
  s.Press("SkipBtn").Press("SkipBtn");
  // The card offer: one paid refresh, then its only normal unit, the merchant.
  s.Press("OfferCard0").Do("click UpdateCostBtn").Do("click OfferCard0", 3).Do("click EnterBtn");
  // On the map: the lineup, the first militia, its promotion; the animation, then close.
  s.Press("LineupBtn").Do("click CardBase_NORMAL", 2).Press("PromotionBtn").Do("click CloseBtn", 90);
  // The next room's map visit saves the run.
  s.Press("Room1_0").Press("继续").Do("wait LineupBtn").Do("quit");
  std::ofstream(script) << s.text();
  GameRun r = RunGame("--headless --scene ChapterSelect --frames 12000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("Victory 奖励: 金币 20"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("获得卡牌: 行商 (18)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("下次刷新，不消耗金币"), std::string::npos) << r.out;

  ASSERT_EQ(engine::Files::LoadJsonFile(runPath, run), engine::LoadResult::Ok) << r.out;
  // 100, +20 for the win, -3 for the refresh, +2 for the promotion.
  EXPECT_EQ(run.GoldSet, 119);
  // The pair became the heavy guard in the first militia's place, the copy stays a militia; the
  // merchant came from the offer.
  EXPECT_EQ(run.PlayerCardList, (std::vector<int>{run.PlayerHeroID, 6, 1, 18}));
  ASSERT_EQ(run.PlayerBuff.size(), 20u);
  EXPECT_EQ(run.PlayerBuff[0].arg1, 1.f);
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

}  // namespace
