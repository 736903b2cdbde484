/*
 * Builds the chapter selection screen in code and starts or resumes a chapter run from it. Start
 * lays out the chapter buttons, the reward buttons and a hidden continue-or-new prompt, then
 * Refresh fills in labels and states from the global progress. Choosing a chapter points the save
 * path at its file: an existing file brings up the prompt, otherwise NewGame starts at once. The
 * button, reward and icon lists are all indexed by the zero-based chapter number, while the player
 * sees it plus one.
 */
#include "run/ChapterEntry.h"

#include "battle/StandInUI.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "run/ChapterGetReward.h"
#include "run/RunEntry.h"
#include "run/WorldIcon.h"
#include "widgets/UiPop.h"
#include "engine/data/Files.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kRewardsTemplate = "screens/ChapterSelectRewards";

const char* StateName(CHAPTER_TYPE type) {
  switch (type) {
    case CHAPTER_TYPE::LOCK: return "未解锁";
    case CHAPTER_TYPE::UNLOCK: return "已解锁";
    case CHAPTER_TYPE::UNLOCK_START: return "进行中";
    case CHAPTER_TYPE::CLEAR: return "已通关";
    case CHAPTER_TYPE::NOT_OPEN: return "未开放";
  }
  // Reached only by a value outside the enumeration, which then gets an empty label.
  return "";
}

GameRoot* Root() { return GameRoot::Instance.get(); }
SystemSL* Save() {
  GameRoot* r = Root();
  return r ? r->SystemSl.get() : nullptr;
}

// Cuts the fraction off instead of rounding, so 3.9 shows as 3; progress is held as floats.
std::string Whole(float v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

void ChapterEntry::Build() {
  // The game root comes first: it loads the content and the save files.
  if (!GameRoot::Instance) CreateGameRootObject();
  // Clicks need an event system, but a second one is not added when the scene already has it.
  if (!engine::EventSystem::current()) engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::NewObject("ChapterEntry")->AddComponent<ChapterEntry>();
}

void ChapterEntry::Start() {
  GameRoot* root = Root();
  engine::GameObject* canvas = standin::Canvas("ChapterEntryCanvas", transform(), 0, {0.09f, 0.12f, 0.1f, 1.f});
  engine::GameObject* title = standin::Label(canvas->transform(), "Ferngate", {0.f, 280.f}, {800.f, 90.f}, 64.f);
  standin::Label(canvas->transform(), "选择章节（大厅尚未完成）", {0.f, 215.f}, {900.f, 40.f}, 26.f,
                 {0.85f, 0.85f, 0.7f, 1.f});
  const int chapters = root ? root->ChapterNumber : 0;
  for (int i = 0; i < chapters; ++i) {
    // Rows are 78 units apart going down: 130, 52, -26 for the first three chapters.
    const float y = 130.f - 78.f * static_cast<float>(i);
    chapterButtons_.emplace_back(standin::Button(canvas->transform(), "章节" + std::to_string(i + 1), {-180.f, y},
                                                 {420.f, 64.f}, [this, i] { SelectChapter(i); }));
  }
  standin::Button(canvas->transform(), "测试战斗", {360.f, 130.f}, {260.f, 64.f}, [] { engine::LoadScene("Battle_Test"); },
                  {0.3f, 0.5f, 0.35f, 1.f});
  // Has to follow the loop above, because the number of reward buttons and icon slots is taken
  // from chapterButtons_.
  BuildRewards(canvas->transform(), title->transform());
  notice_ = standin::Label(canvas->transform(), "", {0.f, -300.f}, {1000.f, 44.f}, 28.f, {1.f, 0.8f, 0.4f, 1.f});

  engine::GameObject* prompt = standin::Canvas("Prompt", canvas->transform(), 20, {0.f, 0.f, 0.f, 0.75f});
  standin::Label(prompt->transform(), "已有存档：继续还是重新开始？", {0.f, 80.f}, {900.f, 60.f}, 36.f);
  // The empty actions are placeholders: ShowPrompt sets the real ones on each opening, since a new
  // game needs the chosen chapter.
  standin::Button(prompt->transform(), "继续", {-180.f, -20.f}, {240.f, 72.f}, [] {});
  standin::Button(prompt->transform(), "新游戏", {100.f, -20.f}, {240.f, 72.f}, [] {});
  standin::Button(prompt->transform(), "关闭", {340.f, -20.f}, {160.f, 72.f}, [this] { prompt_->SetActive(false); },
                  {0.4f, 0.4f, 0.45f, 1.f});
  prompt->SetActive(false);
  prompt_ = prompt;
  // Last, because it relabels the chapter and reward buttons made above.
  Refresh();
}

void ChapterEntry::Refresh() {
  SystemSL* save = Save();
  // Without a save system the buttons keep the captions they were made with.
  if (!save) return;
  const auto& g = save->playerGlobalData;
  for (std::size_t i = 0; i < chapterButtons_.size(); ++i) {
    engine::GameObject* button = chapterButtons_[i].get();
    // Global progress may list fewer chapters than there are buttons; the rest count as locked.
    const CHAPTER_TYPE type = i < g.ChapterTypes.size() ? g.ChapterTypes[i] : CHAPTER_TYPE::LOCK;
    // A first chapter in progress with a schedule of (3, 10) reads "第1章  进行中  3/10".
    std::string label = "第" + std::to_string(i + 1) + "章  " + StateName(type);
    if ((type == CHAPTER_TYPE::UNLOCK_START || type == CHAPTER_TYPE::CLEAR) && i < g.ChapterLevelSchedule.size())
      label += "  " + Whole(g.ChapterLevelSchedule[i].x) + "/" + Whole(g.ChapterLevelSchedule[i].y);
    if (engine::Transform* t = button->transform()->Find("Text"))
      t->gameObject()->GetComponent<engine::Text>()->text = label;
    // A cleared chapter stays selectable, so it can be played again.
    standin::SetInteractable(button, type != CHAPTER_TYPE::LOCK && type != CHAPTER_TYPE::NOT_OPEN);
  }
  for (std::size_t i = 0; i < rewardButtons_.size(); ++i) RefreshReward(i);
}

void ChapterEntry::BuildRewards(engine::Transform* canvas, engine::Transform* guideSpot) {
  for (std::size_t i = 0; i < chapterButtons_.size(); ++i) {
    const int id = static_cast<int>(i);
    // The same row formula as in Start, so each reward button lines up with its chapter.
    const float y = 130.f - 78.f * static_cast<float>(i);
    engine::GameObject* button = standin::Button(canvas, "奖励", {120.f, y}, {170.f, 64.f}, [this, id] { OpenReward(id); },
                                                 {0.55f, 0.4f, 0.75f, 1.f});
    button->SetName("奖励" + std::to_string(i + 1));
    rewardButtons_.emplace_back(button);
  }
  // Sized before the template is loaded, so a missing template leaves an empty slot per chapter
  // and RefreshReward turns those buttons off.
  rewardIcons_.assign(chapterButtons_.size(), {});
  // After the buttons, so the panel draws over them.
  engine::GameObject* rewards = engine::Instantiate(kRewardsTemplate, canvas);
  if (!rewards) {
    GameLog("章节入口: 没有章节奖励模板");
    return;
  }
  engine::Transform* panel = rewards->transform()->Find("GetReward");
  rewardPanel_ = panel ? panel->gameObject()->GetComponent<ChapterGetReward>() : nullptr;
  if (ChapterGetReward* p = rewardPanel_.get()) {
    // The guide the rewards fly to comes later: until then they fly to the title, which pops.
    PrepareUiState(guideSpot->gameObject());
    p->FigureIllustratedGuideBtn = guideSpot;
  }
  for (engine::Transform* child : rewards->transform()->children()) {
    auto* icon = child->gameObject()->GetComponent<WorldIcon>();
    if (!icon) continue;
    // With three chapters, sceneID 3 has no button and is skipped; storing it would write past the
    // end of rewardIcons_.
    if (icon->sceneID < 0 || static_cast<std::size_t>(icon->sceneID) >= rewardIcons_.size()) {
      GameLog("章节奖励: 没有第" + std::to_string(icon->sceneID + 1) + "章的按钮");
      continue;
    }
    const auto chapter = static_cast<std::size_t>(icon->sceneID);
    rewardIcons_[chapter] = icon;
    // Lets the icon update its own chapter's button alone. The index is captured, not the button,
    // so the lookup is checked again on every call.
    icon->RewardMarks = [this, chapter] { RefreshReward(chapter); };
  }
}

// The stand-in's reward marks: the button says whether the reward waits or was taken.
void ChapterEntry::RefreshReward(std::size_t chapter) {
  engine::GameObject* button = chapter < rewardButtons_.size() ? rewardButtons_[chapter].get() : nullptr;
  if (!button) return;
  // A reward can open only with both its icon and the panel present, the same pair OpenReward
  // tests.
  const bool has = chapter < rewardIcons_.size() && rewardIcons_[chapter] && rewardPanel_;
  const auto state = ChapterGetReward::StateOf(static_cast<int>(chapter));
  std::string label = "奖励";
  if (has && state == ChapterGetReward::ClaimState::Claimed) label = "奖励 已领";
  else if (has && state == ChapterGetReward::ClaimState::Ready) label = "奖励 可领";
  if (engine::Transform* t = button->transform()->Find("Text"))
    t->gameObject()->GetComponent<engine::Text>()->text = label;
  // A claimed reward stays clickable; only a chapter without a reward is turned off.
  standin::SetInteractable(button, has);
}

void ChapterEntry::OpenReward(int sceneID) {
  WorldIcon* icon = sceneID >= 0 && static_cast<std::size_t>(sceneID) < rewardIcons_.size()
                        ? rewardIcons_[static_cast<std::size_t>(sceneID)].get()
                        : nullptr;
  if (!icon || !rewardPanel_) {
    Say("第" + std::to_string(sceneID + 1) + "章没有章节奖励");
    return;
  }
  rewardPanel_->GetData(icon);
}

void ChapterEntry::Say(const std::string& message) {
  GameLog(message);
  if (notice_) notice_->GetComponent<engine::Text>()->text = message;
}

// Both actions are replaced on every opening, so the new-game button cannot keep the chapter of an
// earlier choice.
void ChapterEntry::ShowPrompt(int sceneID) {
  engine::Transform* p = prompt_->transform();
  standin::SetButton(p->Find("继续")->gameObject(), "继续", [this] { ContinueGame(); });
  standin::SetButton(p->Find("新游戏")->gameObject(), "新游戏", [this, sceneID] { NewGame(sceneID); });
  prompt_->SetActive(true);
}

void ChapterEntry::SelectChapter(int sceneID) {
  GameRoot* root = Root();
  SystemSL* save = Save();
  // The scene table decides whether a chapter exists. A found name also implies a root, so root is
  // used below without its own test.
  const std::string* scene = root ? root->AreaSceanName.Get(sceneID) : nullptr;
  if (!save || !scene) {
    Say("第" + std::to_string(sceneID + 1) + "章没有场景");
    return;
  }
  root->GameMode = GAME_MODE::CHAPTER;
  root->IsTestMode = false;
  // Must be set before the check and before NewGame, which deletes whatever file this path names.
  save->currrentGameSavePath = run_entry::StoryPath(*scene);
  if (engine::Files::Exists(save->currrentGameSavePath)) ShowPrompt(sceneID);
  else NewGame(sceneID);
}

void ChapterEntry::NewGame(int sceneID) {
  GameRoot* root = Root();
  SystemSL* save = Save();
  const std::string* scene = root ? root->AreaSceanName.Get(sceneID) : nullptr;
  if (!save || !scene) return;
  save->PointCheckAdd(analytics_points::ChapterStart(sceneID), POINT_CHECK_TYPE::FIRST);
  save->IsLoad = false;
  // The old run's file goes before the scene loads, so an abandoned run cannot be offered again by
  // the prompt.
  if (engine::Files::Exists(save->currrentGameSavePath)) engine::Files::DeleteFile(save->currrentGameSavePath);
  root->CurrentArea = sceneID;
  root->GameMode = GAME_MODE::CHAPTER;
  auto& types = save->playerGlobalData.ChapterTypes;
  // A cleared chapter keeps that state when replayed; any other becomes in progress. The bounds
  // test covers a progress list shorter than the chapter table.
  if (static_cast<std::size_t>(sceneID) < types.size() && types[static_cast<std::size_t>(sceneID)] != CHAPTER_TYPE::CLEAR)
    types[static_cast<std::size_t>(sceneID)] = CHAPTER_TYPE::UNLOCK_START;
  // Comes last, so the area, the mode and IsLoad are already set when the new scene starts.
  engine::LoadScene(*scene);
}

void ChapterEntry::ContinueGame() {
  std::string problem;
  // The problem text is shown only on failure; a successful continue says nothing here.
  if (!run_entry::ContinueChapter(problem)) Say(problem);
}
