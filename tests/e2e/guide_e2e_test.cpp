#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Game.h"
#include "core/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"
#include "engine/data/Files.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "run/FigureIllustratedGuide.h"
#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

// Chapter selection's "图鉴" from a data folder with three units unlocked: the counter reads 3 of
// the library's 46, and the tapped first card shows that unit's rank, introduction and attributes. Run in this process, as the game runs a
// script headless, so that the screen's texts can be read.
TEST(GuideRun, TheGuideCountsTheFoldersUnlocksAndATappedCardShowsItsUnit) {
  const std::string data = TempPath("data_guide");
  FreshDataFolder(data, R"({"BaseTutorial": true, "FirstEnterGameHall": true, "FirstEnterChapter": true,)"
                        R"( "FigurePoolGlobal": [0, 6, 14]})");
  engine::Files::SetDataRoot(data);
  engine::Random::InitState(29);
  GameRoot::Instance.reset();
  {
    engine::EngineWorld engine(engine::EngineSystems{nullptr, false, false, false, true});
    RegisterGame(engine.world());
    engine::LoadScene("ChapterSelect");
    Steps steps;
    // At the first frame it takes clicks: the counter must already see the folder's progress.
    steps.Press("图鉴").Press("IllustratedGuideCard_NORMAL");
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::Parse(steps.text(), &error);
    ASSERT_TRUE(script) << error;
    for (std::int64_t frame = 1; frame <= 120; ++frame) engine::StepFrame(engine.world(), &*script, frame);

    FigureIllustratedGuideContrl* guide = FigureIllustratedGuideContrl::Instance.get();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->gameObject()->activeInHierarchy());
    EXPECT_EQ(guide->UnlockText->text, "已解锁 3/46");

    const FigureConfig* unit = GameRoot::Instance->GetFigureConfig(0);
    ASSERT_NE(unit, nullptr);
    IllustratedGuideInfo& info = *guide->IllustratedGuideInfo;
    EXPECT_EQ(info.RankText->text, "普通");
    EXPECT_EQ(info.ExplainText->text, unit->m_introduction);
    EXPECT_EQ(info.HP->text, "110");
    EXPECT_EQ(info.CRT->text, "15%");
    EXPECT_EQ(info.CRT_D->text, "150%");
    EXPECT_EQ(info.ASPEED->text, "1.8");
  }
  GameRoot::Instance.reset();
  engine::Files::SetDataRoot("");
  std::filesystem::remove_all(data);
}

}  // namespace
