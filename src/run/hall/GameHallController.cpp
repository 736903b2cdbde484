/*
 * Runs the main hall: it connects the scene's buttons to their handlers, shows the account's name,
 * and leads on to the chapters, the tower and the room editor. Build makes the game root before
 * the scene, because the handlers work on the save data loaded with it. Awake wires the buttons,
 * and Start asks the account service for the user, whose answer arrives in a callback. The
 * handlers share the global save data: FirstEnterGameHall holds back the tower, the editor and the
 * tutorial reset until it is set, while the reset and unlock handlers change that data directly.
 */
#include "run/hall/GameHallController.h"

#include <utility>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemPlayBgm.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "run/RunEntry.h"
#include "run/hall/TutorialGameHall.h"
#include "run/title/TitleController.h"

namespace {

constexpr int kTowerChapter = 2;  // the tower opens once the third chapter is cleared
constexpr const char* kChapterSelectScene = "ChapterSelect";
constexpr const char* kRoomEditorScene = "RoomEditor";
constexpr const char* kPromptNotice = "PromptNotice";
constexpr const char* kCanvas = "HallCanvas";

GameRoot* Root() { return GameRoot::Instance.get(); }

// `under` must not be null. Depth first: a match deep inside the first child is found before the
// second child itself.
engine::Transform* FindNamed(engine::Transform* under, const std::string& name) {
  for (engine::Transform* child : under->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* deeper = FindNamed(child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

void GameHallController::Build() {
  // The game root comes first: it loads the content and the save files.
  if (!GameRoot::Instance) CreateGameRootObject();
  if (!engine::EventSystem::current()) engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
  if (!engine::Instantiate(kSceneTemplate)) GameLog(std::string("大厅场景模板缺失 ") + kSceneTemplate);
}

void GameHallController::Awake() { WireButtons(); }

void GameHallController::WireButtons() {
  const std::pair<const char*, void (GameHallController::*)()> buttons[] = {
      {"EnterChapterBtn", &GameHallController::EnterChapterMode},
      {"TowerBtn", &GameHallController::TowerMode},
      {"RoomEditorBtn", &GameHallController::RoomEditor},
      {"LogoutBtn", &GameHallController::ExitLogin},
      {"ContinueTowerGameBtn", &GameHallController::ContinueTowerGame},
      {"NewTowerGameBtn", &GameHallController::NewTowerGame},
      {"OverwritePromptCloseBtn", &GameHallController::OverwritePromptClose},
      {"ClearPointCheck", &GameHallController::ClearPointCheck},
      {"ClearTowerEnterTime", &GameHallController::ClearTowerEnterTime},
      {"ResetTutorial", &GameHallController::ResetTutorial},
      {"ResetChapter", &GameHallController::ResetChapter},
      {"UnlockChapter", &GameHallController::UnlockChapter},
      {"ResetGlobalFigurePool", &GameHallController::ResetGlobalFigurePool},
      {"UnlockAllFigureToGlobalFigurePool", &GameHallController::UnlockAllFigureToGlobalFigurePool},
  };
  for (const auto& entry : buttons) {
    const auto action = entry.second;  // a named copy: clang cannot capture a structured binding
    // The first object of that name gets the handler; a second one with the same name would stay
    // dead.
    engine::Transform* t = FindNamed(transform(), entry.first);
    engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;  // the scene decides which buttons it has
    button->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  }
}

void GameHallController::Start() {
  // The game root has read the saves by now (it starts first): only now can a button check them.
  if (engine::Transform* canvas = transform()->Find(kCanvas)) canvas->gameObject()->SetActive(true);
  if (SystemPlayBgm* music = SystemPlayBgm::Instance.get()) music->PlaySystemBgm(kMusic);
  GameRoot* root = Root();
  // Without the account service in use, the name and picture set in the scene stay.
  if (!root || !root->UseTap) return;
  if (!root->Platform) {
    GameLog("大厅: 没有账号服务");
    return;
  }
  // The answer may come after the hall is gone. The callback therefore holds a Ref and checks it,
  // where a bare `this` could dangle.
  engine::Ref<GameHallController> self(this);
  root->Platform->CurrentUser([self](std::optional<engine::PlatformUser> user) {
    if (GameHallController* hall = self.get()) hall->ShowUser(user);
  });
}

void GameHallController::ShowUser(const std::optional<engine::PlatformUser>& user) {
  if (!user) return;
  LoadAvatar(user->Field("avatar"));
  if (engine::Text* name = playerName.get()) {
    // A nickname is the player's own text: shown as it is, never read as markup.
    name->richText = false;
    name->text = user->Field("nickname");
  }
}

void GameHallController::LoadAvatar(const std::string& address) {
  // The desktop services name no avatar, so the scene's default picture stays. There is no web
  // client to fetch one, so an address can only fail.
  if (address.empty()) return;
  engine::Log::Write(engine::LogLevel::Error, "头像下载失败: 没有网络客户端 (" + address + ")", kGameLogSource);
}

void GameHallController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && TestBtnList) TestBtnList->SetActive(true);
}

void GameHallController::EnterChapterMode() {
  SystemSL* save = CurrentSave();
  TutorialGameHall* tutorial = TutorialGameHall::Instance.get();
  // While the flag is unset the guide is still running, and a press has to carry it forward before
  // the scene changes.
  if (save && tutorial && !save->playerGlobalData.FirstEnterGameHall) {
    // Pressed before the guide pointed at the button: its pointing step comes first.
    if (tutorial->Step == 0) tutorial->StepAction();
    // A separate test, not an else: if the first call moves Step from 0 to 1, this one runs in the
    // same press.
    if (tutorial->Step == 1) tutorial->StepAction();
  }
  engine::LoadScene(kChapterSelectScene);
  if (GameRoot* root = Root()) {
    root->GameMode = GAME_MODE::CHAPTER;
    // The editor's test battle sets this flag on the root, which outlives the scene; left on, it
    // would carry over into the chapter.
    root->IsTestMode = false;
  }
}

void GameHallController::TowerMode() {
  SystemSL* save = CurrentSave();
  if (!save || !save->playerGlobalData.FirstEnterGameHall) return;
  const auto& types = save->playerGlobalData.ChapterTypes;
  // The size is tested first, so a list too short to hold the chapter counts as locked. Index 2
  // needs at least three entries, and the third must be CLEAR: UNLOCK does not open the tower.
  if (types.size() <= static_cast<std::size_t>(kTowerChapter) || types[kTowerChapter] != CHAPTER_TYPE::CLEAR) {
    if (TowerlockText) TowerlockText->SetActive(true);
    return;
  }
  // Set before the file check, which reads it; the tower's save is thus the current one by the
  // time the prompt opens.
  save->currrentGameSavePath = run_entry::TowerPath();
  // With no saved tower run there is nothing to overwrite, so the new game starts without asking.
  if (!engine::Files::Exists(save->currrentGameSavePath)) {
    NewTowerGame();
    return;
  }
  if (!OverwritePrompt) {
    GameLog("大厅: 没有存档提示框");
    return;
  }
  // Wipes the message a failed ContinueTowerGame may have left from an earlier opening.
  SayInPrompt("");
  OverwritePrompt->SetActive(true);
}

void GameHallController::NewTowerGame() { run_entry::NewTowerGame(); }

void GameHallController::ContinueTowerGame() {
  // On failure the prompt is not closed, so the player can read the message and choose the new
  // game there.
  if (!run_entry::ContinueTowerGame()) SayInPrompt("存档无法读取，请开始新游戏");
}

void GameHallController::ContinueChapterGame() {
  SystemSL* save = CurrentSave();
  if (!save) return;
  // TowerMode points the same path at the tower's save, so the path is checked before it is
  // continued as a chapter.
  if (!run_entry::IsStoryPath(save->currrentGameSavePath)) {
    GameLog("继续章节: 当前存档不是章节存档");
    return;
  }
  std::string problem;
  if (!run_entry::ContinueChapter(problem)) GameLog(problem);
}

void GameHallController::RoomEditor() {
  SystemSL* save = CurrentSave();
  if (!save || !save->playerGlobalData.FirstEnterGameHall) return;
  Root()->GameMode = GAME_MODE::CHAPTER;
  engine::LoadScene(kRoomEditorScene);
}

void GameHallController::OverwritePromptClose() {
  if (OverwritePrompt) OverwritePrompt->SetActive(false);
}

// An empty message clears the notice and logs nothing. Any other is logged first, so it is kept
// even when the scene has no prompt or no notice text.
void GameHallController::SayInPrompt(const std::string& message) {
  if (!message.empty()) GameLog(message);
  engine::Transform* at = OverwritePrompt ? FindNamed(OverwritePrompt->transform(), kPromptNotice) : nullptr;
  if (engine::Text* text = at ? at->gameObject()->GetComponent<engine::Text>() : nullptr) text->text = message;
}

void GameHallController::Logout() {
  GameRoot* root = Root();
  GameLog("登出");
  if (root && root->Platform) root->Platform->Logout();
  GameLog("清除防沉迷");
  // Independent of the account service: the cleared flag is stored even when there is no platform
  // to log out of.
  if (SystemSL* save = CurrentSave()) {
    save->playerGlobalData.AgreenPrivacyPolicy = false;
    save->SaveGlobalData();
  }
  if (root && root->Platform) root->Platform->ExitPlayTimeCheck();
}

void GameHallController::ClearPointCheck() {
  GameLog("清除打点信息");
  SystemSL* save = CurrentSave();
  if (!save) return;
  // Zeroed in place, so the list keeps its length.
  for (int& count : save->playerGlobalData.pointCheckList) count = 0;
  save->SaveGlobalData();
}

void GameHallController::ClearTowerEnterTime() {
  GameLog("重置爬塔进入次数");
  SystemSL* save = CurrentSave();
  if (!save) return;
  for (int& times : save->playerGlobalData.TowerEnterTimes) times = 0;
  save->SaveGlobalData();
}

void GameHallController::ResetTutorial() {
  GameLog("重置教程");
  GameRoot* root = Root();
  SystemSL* save = CurrentSave();
  // Works once the first hall visit is complete. The reset clears that same flag, so a second
  // press stops here.
  if (!root || !save || !save->playerGlobalData.FirstEnterGameHall) return;
  PlayerGlobalData& g = save->playerGlobalData;
  // With FirstEnterGameHall off again, the tower and the editor refuse entry and EnterChapterMode
  // goes back to stepping the guide.
  g.BaseTutorial = g.FirstEnterChapter = g.FirstSelectHero = g.FirstEnterGameHall = false;
  save->SaveGlobalData();
  // The tutorial run, started as the title starts it for a new player.
  if (!TitleController::StartTutorialRun()) GameLog("大厅: 场景 Battle_Tutorial 尚未开放");
}

void GameHallController::ResetChapter() {
  GameLog("重置章节数据");
  GameRoot* root = Root();
  SystemSL* save = CurrentSave();
  if (!root || !save) return;
  // A negative count becomes 0 before the cast, which would otherwise make it a huge size.
  const auto chapters = static_cast<std::size_t>(root->ChapterNumber > 0 ? root->ChapterNumber : 0);
  PlayerGlobalData& g = save->playerGlobalData;
  // Both lists are rebuilt to the chapter count: 3 gives UNLOCK, LOCK, LOCK and three unclaimed
  // rewards. With 0 they are empty, hence the test before the first entry is touched.
  g.ChapterTypes.assign(chapters, CHAPTER_TYPE::LOCK);
  if (chapters > 0) g.ChapterTypes[0] = CHAPTER_TYPE::UNLOCK;
  g.ChapterReward.assign(chapters, false);
  GameRoot::DeleteDirectory(engine::Files::DataPath() + SystemSL::kStoryFolder);
  // Not saved here: the next save writes it.
}

void GameHallController::UnlockChapter() {
  GameLog("解锁所有章节");
  SystemSL* save = CurrentSave();
  if (!save) return;
  auto& types = save->playerGlobalData.ChapterTypes;
  // Starts at 1: the first chapter is the one ResetChapter leaves open, and a CLEAR there is kept.
  for (std::size_t i = 1; i < types.size(); ++i) types[i] = CHAPTER_TYPE::UNLOCK;
  save->SaveGlobalData();
}

void GameHallController::ResetGlobalFigurePool() {
  GameLog("重置玩家全局卡池");
  GameRoot* root = Root();
  SystemSL* save = CurrentSave();
  if (!root || !save) return;
  // The pools exist twice, as lists in the save and as pools on the game root. Both are refilled
  // from the same initial lists, or the running game and the save would disagree.
  save->playerGlobalData.FigurePoolGlobal = save->InitialFigurePool;
  save->playerGlobalData.SacredPoolGlobal = save->InitialSacredPool;
  // Emptied before the ids are added, so units unlocked earlier do not stay in.
  root->FigurePoolGlobal.Clear();
  for (int id : save->InitialFigurePool) root->FigurePoolGlobal.Add(id);
  root->SacredPoolGlobal.Clear();
  for (int id : save->InitialSacredPool) root->SacredPoolGlobal.Add(id);
  save->SaveGlobalData();
}

void GameHallController::UnlockAllFigureToGlobalFigurePool() {
  GameRoot* root = Root();
  SystemSL* save = CurrentSave();
  GameLog("解锁所有非敌方单位到玩家全局卡池");
  if (!root || !save) return;
  PlayerGlobalData& g = save->playerGlobalData;
  // The save's list is built first and the root's pool is then filled from it, which keeps the two
  // equal. Units 1, 2 and 3 with 2 an enemy give 1 and 3 in both.
  g.FigurePoolGlobal.clear();
  for (const auto& [id, unit] : root->FigureLibConfig.dic)
    if (!unit.IsEnemy) g.FigurePoolGlobal.push_back(id);
  root->FigurePoolGlobal.Clear();
  for (int id : g.FigurePoolGlobal) root->FigurePoolGlobal.Add(id);
  GameLog("解锁所有圣物玩家全局卡池");
  g.SacredPoolGlobal.clear();
  // Relics follow the same two steps, with those of rank SPECIAL left out.
  for (const auto& [id, relic] : root->SacredLibConfig.dic)
    if (relic.Rank != RANK::SPECIAL) g.SacredPoolGlobal.push_back(id);
  root->SacredPoolGlobal.Clear();
  for (int id : g.SacredPoolGlobal) root->SacredPoolGlobal.Add(id);
  // One save at the end writes both pools together.
  save->SaveGlobalData();
}
