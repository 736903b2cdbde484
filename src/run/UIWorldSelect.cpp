#include "run/UIWorldSelect.h"

#include "battle/UI_SystemMenu.h"
#include "core/AnalyticsPoints.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include <functional>

#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "run/ChapterGetReward.h"
#include "run/RunEntry.h"
#include "run/TutorialChapterSelect.h"
#include "run/WorldIcon.h"

namespace {

constexpr const char* kCanvas = "ChapterSelectCanvas";
constexpr const char* kGuideScreen = "screens/IllustratedGuide";
constexpr float kTutorialDelay = 0.01f;

GameRoot* Root() { return GameRoot::Instance.get(); }
SystemSL* Save() {
  GameRoot* r = Root();
  return r ? r->SystemSl.get() : nullptr;
}

// A screen of another part of the game, hidden until its button opens it; none when the content
// has no such template.
engine::GameObject* AddScreen(const char* name, engine::Transform* under) {
  if (!engine::TemplateExists(name)) {
    GameLog(std::string("章节选择: 没有界面 ") + name);
    return nullptr;
  }
  engine::GameObject* screen = engine::Instantiate(name, under);
  if (screen) screen->SetActive(false);
  return screen;
}

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void OnClick(const engine::Ref<engine::Button>& button, engine::Component* owner, std::function<void()> fn) {
  if (engine::Button* b = button.get()) b->onClick.Subscribe(owner, std::move(fn));
}

}  // namespace

void UIWorldSelect::Build() {
  // The game root comes first: it loads the content and the save files.
  if (!GameRoot::Instance) CreateGameRootObject();
  if (!engine::EventSystem::current()) engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* scene = engine::Instantiate(kSceneTemplate);
  UIWorldSelect* screen = scene ? scene->GetComponent<UIWorldSelect>() : nullptr;
  if (!screen) {
    GameLog(std::string("章节选择场景模板缺失 ") + kSceneTemplate);
    return;
  }
  engine::Transform* canvas = scene->transform()->Find(kCanvas);
  if (!canvas) canvas = scene->transform();
  screen->Guide = AddScreen(kGuideScreen, canvas);
  AddScreen(kSystemMenuTemplate, canvas);
}

void UIWorldSelect::Awake() {
  OnClick(EnterBtn, this, [this] { EnterSelect(); });
  OnClick(ContinueBtn, this, [this] { ContinueGame(); });
  OnClick(NewGameBtn, this, [this] { NewGame(); });
  OnClick(CloseBtn, this, [this] { OverwritePromptClose(); });
  OnClick(GuideBtn, this, [this] {
    if (Guide) Guide->SetActive(true);
    else GameLog("章节选择: 图鉴尚未开放");
  });
}

void UIWorldSelect::Start() {
  Instance = this;
  Refresh();
  // Shut until now: opened before the root read the saves, the guide counted nothing unlocked.
  if (engine::Button* guide = GuideBtn.get()) guide->interactable = true;
  engine::Ref<UIWorldSelect> self(this);
  Invoke(kTutorialDelay, [self] {
    SystemSL* save = Save();
    TutorialChapterSelect* tutorial = TutorialChapterSelect::Instance.get();
    // A chapter pressed before now has run the first step already.
    if (self && save && tutorial && !save->playerGlobalData.FirstEnterChapter && tutorial->Step == 0)
      tutorial->StepAction();
  });
}

void UIWorldSelect::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UIWorldSelect::Refresh() {
  SystemSL* save = Save();
  if (!save) return;
  const PlayerGlobalData& g = save->playerGlobalData;
  for (std::size_t i = 0; i < g.ChapterTypes.size() && i < WorldIcons.size(); ++i) {
    WorldIcon* icon = WorldIcons[i].get();
    if (!icon) continue;
    icon->Type = g.ChapterTypes[i];
    icon->Schedule = i < g.ChapterLevelSchedule.size() ? g.ChapterLevelSchedule[i] : engine::Vector2{0.f, 0.f};
    icon->Init(this);
  }
}

void UIWorldSelect::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) UnlockAllRewards();
}

void UIWorldSelect::UnlockAllRewards() {
  SystemSL* save = Save();
  if (!save) return;
  GameLog("解锁所有奖励");
  // Padded to the chapter count, never grown per press: existing flags and a longer list stay.
  save->PadGlobalData();
  for (CHAPTER_TYPE& type : save->playerGlobalData.ChapterTypes) type = CHAPTER_TYPE::CLEAR;
  save->SaveGlobalData();
  // Only the buttons refresh: the guide's delayed step is not run again.
  Refresh();
}

void UIWorldSelect::EnterSelect() {
  SystemSL* save = Save();
  TutorialChapterSelect* tutorial = TutorialChapterSelect::Instance.get();
  if (save && tutorial && !save->playerGlobalData.FirstEnterChapter && tutorial->Step == 2) tutorial->StepAction();
  WorldIcon* icon = CurrentSelect.get();
  GameRoot* root = Root();
  if (!icon || !root || !save) return;  // nothing selected: a script's click does nothing
  const std::string* scene = root->AreaSceanName.Get(icon->sceneID);
  if (!scene) {
    Say("第" + std::to_string(icon->sceneID + 1) + "章没有场景");
    return;
  }
  root->GameMode = GAME_MODE::CHAPTER;
  root->IsTestMode = false;
  _path = engine::Files::DataPath() + SystemSL::kStoryFolder;
  save->currrentGameSavePath = SystemSL::StoryPath(*scene);
  if (engine::Files::Exists(save->currrentGameSavePath)) Show(OverwritePrompt.get(), true);
  else NewGame();
}

void UIWorldSelect::NewGame() {
  GameRoot* root = Root();
  SystemSL* save = Save();
  WorldIcon* icon = CurrentSelect.get();
  if (!root || !save || !icon) return;
  const int id = icon->sceneID;
  const std::string* scene = root->AreaSceanName.Get(id);
  if (!scene) {
    Say("第" + std::to_string(id + 1) + "章没有场景");
    return;
  }
  save->PointCheckAdd(analytics_points::ChapterStart(id), POINT_CHECK_TYPE::FIRST);
  save->IsLoad = false;
  // The chapter's own save, whatever path an earlier screen left set.
  save->currrentGameSavePath = SystemSL::StoryPath(*scene);
  if (engine::Files::Exists(save->currrentGameSavePath)) engine::Files::DeleteFile(save->currrentGameSavePath);
  root->CurrentArea = id;
  root->GameMode = GAME_MODE::CHAPTER;
  root->IsTestMode = false;
  engine::LoadScene(*scene);
  auto& types = save->playerGlobalData.ChapterTypes;
  if (id >= 0 && static_cast<std::size_t>(id) < types.size() && types[static_cast<std::size_t>(id)] != CHAPTER_TYPE::CLEAR)
    types[static_cast<std::size_t>(id)] = CHAPTER_TYPE::UNLOCK_START;
}

void UIWorldSelect::ContinueGame() {
  std::string problem;
  if (run_entry::ContinueChapter(problem)) return;
  // The unreadable file is set aside by the save system, so the next Enter starts anew.
  OverwritePromptClose();
  Say(problem);
}

void UIWorldSelect::OverwritePromptClose() { Show(OverwritePrompt.get(), false); }

void UIWorldSelect::Say(const std::string& message) {
  GameLog(message);
  if (engine::Text* notice = Notice.get()) {
    notice->text = message;
    notice->gameObject()->SetActive(true);
  }
}
