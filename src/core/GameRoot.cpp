/*
 * Brings up the persistent game root, fills it from content and handles lookups, unlocks, volume
 * and lifecycle messages. Awake claims Instance, makes the platform services, finds or adds the
 * save system and loads the data; Start then relies on those results. StartPlatform is a separate
 * step that connects ReportManager to the services, and OnDestroy undoes that link. Saving goes
 * through SystemSl and is skipped while it is null.
 */
#include "core/GameRoot.h"

#include "core/GameLog.h"
#include "core/ReportManager.h"
#include "core/SystemPlayBgm.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/app/Screen.h"
#include "engine/time/Routine.h"

namespace {
template <auto Member>
bool LoadLibrary(GameRoot& root, const char* path) {
  return engine::Assets::LoadInto(path, root.*Member);
}
}  // namespace

const std::vector<GameRoot::LibraryFile>& GameRoot::LibraryFiles() {
  // Built on the first call and shared afterwards. Each path is written twice, in the entry and in
  // its lambda, and both must change together.
  static const std::vector<LibraryFile> files = {
      {"libraries/FigureLibConfig.json",
       [](GameRoot& r) { return LoadLibrary<&GameRoot::FigureLibConfig>(r, "libraries/FigureLibConfig.json"); }},
      {"libraries/HeroLibConfig.json",
       [](GameRoot& r) { return LoadLibrary<&GameRoot::HeroLibConfig>(r, "libraries/HeroLibConfig.json"); }},
      {"libraries/BossLibConfig.json",
       [](GameRoot& r) { return LoadLibrary<&GameRoot::BossLibConfig>(r, "libraries/BossLibConfig.json"); }},
      {"libraries/BoxLibConfig.json",
       [](GameRoot& r) { return LoadLibrary<&GameRoot::BoxLibConfig>(r, "libraries/BoxLibConfig.json"); }},
      {"libraries/SacredLibConfig.json",
       [](GameRoot& r) { return LoadLibrary<&GameRoot::SacredLibConfig>(r, "libraries/SacredLibConfig.json"); }},
      {"libraries/EngravingLibConfig.json",
       [](GameRoot& r) {
         return LoadLibrary<&GameRoot::EngravingLibConfig>(r, "libraries/EngravingLibConfig.json");
       }},
      {"libraries/ConsumablesLibConfig.json",
       [](GameRoot& r) {
         return LoadLibrary<&GameRoot::ConsumablesLibConfig>(r, "libraries/ConsumablesLibConfig.json");
       }},
      {"libraries/BuffLibConfig.json",
       [](GameRoot& r) { return LoadLibrary<&GameRoot::BuffLibConfig>(r, "libraries/BuffLibConfig.json"); }},
      {"libraries/ActiveSkillLibConfig.json",
       [](GameRoot& r) {
         return LoadLibrary<&GameRoot::AcitveSkillLibConfig>(r, "libraries/ActiveSkillLibConfig.json");
       }},
      {"libraries/PassiveSkillLibConfig.json",
       [](GameRoot& r) {
         return LoadLibrary<&GameRoot::PassiveSkillLibConfig>(r, "libraries/PassiveSkillLibConfig.json");
       }},
      {"libraries/HeroImageLibConfig.json",
       [](GameRoot& r) {
         return LoadLibrary<&GameRoot::HeroImageLibConfig>(r, "libraries/HeroImageLibConfig.json");
       }},
  };
  return files;
}

bool GameRoot::LoadSceneData() {
  bool ok = engine::Assets::LoadInto(kSceneDataFile, *this);
  // The load stands left of &&, so one failure does not stop the rest: with the scene file
  // missing, ok is already false and all 11 libraries are still tried.
  for (const LibraryFile& f : LibraryFiles()) ok = f.load(*this) && ok;
  if (SystemSl) ok = engine::Assets::LoadInto(kSaveSystemDataFile, *SystemSl) && ok;
  return ok;
}

void GameRoot::Awake() {
  if (Instance && Instance.get() != this) {
    // The title scene was loaded again; the first root stays.
    duplicate_ = true;
    engine::Destroy(gameObject());
    ReportManager::Instance();
    return;
  }
  Instance = this;
  ReportManager::Instance();
  platformSettings =
      engine::PlatformSettings::Load(engine::Files::DataPath() + "/" + kPlatformSettingsFile);
  Platform = engine::MakePlatformServices(platformSettings);
  // The save system must be in place before LoadSceneData, which reads its file only when SystemSl
  // is set.
  if (!SystemSl) SystemSl = GetComponent<SystemSL>();
  if (!SystemSl) SystemSl = gameObject()->AddComponent<SystemSL>();
  SystemSl->SetRoot(this);
  if (loadSceneData) LoadSceneData();
}

void GameRoot::Start() {
  if (duplicate_) return;
  started_ = true;
  engine::DontDestroyOnLoad(gameObject());
  engine::Screen::SetTargetFrameRate(60);
  if (SystemSl) SystemSl->Init();
  // Needs the reference size, which LoadSceneData may have replaced in Awake.
  SetScreenSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // A missing or inactive TapTap object takes the other branch. Both callbacks are optional, and
  // UseTap is set whether or not one is there.
  if (TapTap && TapTap->activeInHierarchy()) {
    if (CheckPrivacyPolicy) CheckPrivacyPolicy();
    UseTap = true;
  } else {
    if (SetStartType) SetStartType(1);
    UseTap = false;
  }
}

void GameRoot::OnDestroy() {
  // ReportManager was given a bare pointer, so it is cleared before Platform goes away with this
  // object. The comparisons keep a second copy from clearing the first root's links.
  if (Platform && ReportManager::Instance().services() == Platform.get()) ReportManager::Instance().SetServices(nullptr);
  if (Instance.get() == this) Instance.reset();
}

void GameRoot::StartPlatform() {
  // A second call returns here; ReportManager receives the services only after they were started.
  if (!Platform || platformStarted_) return;
  Platform->Start(platformSettings);
  platformStarted_ = true;
  ReportManager::Instance().SetServices(Platform.get());
}

void GameRoot::SetScreenSize(float width, float height) {
  ScreenWH = {width, height};
  // Example: 1920 x 1080 against the default 1280 x 720 gives 1.5 on both axes.
  ScreenScale = {width / WindowWidth, height / WindowHeight};
}

// The first matching limit wins, so the order of the tests matters: 999 is a unit, 1000 a hero,
// 2000 a boss and 9000 a box. Negative ids fall to the unit library.
const ::FigureLibConfig& GameRoot::FigureLibraryFor(int id) const {
  if (id < 1000) return FigureLibConfig;
  if (id < 2000) return HeroLibConfig;
  if (id < 9000) return BossLibConfig;
  return BoxLibConfig;
}

const FigureConfig* GameRoot::GetFigureConfig(int id) const { return FigureLibraryFor(id).Get(id); }

FigureConfig* GameRoot::GetFigureConfig(int id) {
  // The cast only undoes the const added by FigureLibraryFor; this overload runs on a non-const
  // root, whose libraries may be modified.
  return const_cast<::FigureLibConfig&>(FigureLibraryFor(id)).Get(id);
}

void GameRoot::CreateFigureUnlock(const std::vector<int>& ids) {
  for (int id : ids)
    if (id <= 1000) FigurePoolGlobal.Add(id);
  if (SystemSl) SystemSl->SaveGlobalData();
  if (CurrentArea == -1) UnlockPopupRequested.Invoke(0, ids);
}

void GameRoot::CreateSacredUnlock(const std::vector<int>& ids) {
  for (int id : ids) SacredPoolGlobal.Add(id);
  if (SystemSl) SystemSl->SaveGlobalData();
}

void GameRoot::MasterVolumeSet() {
  // The master level has no control in the game; it always stays at 0 dB.
  if (audioMixer) audioMixer->SetFloat("MasterVolume", 0.f);
}

void GameRoot::MusicVolumeSet() {
  if (!audioMixer || !SystemSl) return;
  const ::SystemSetting& s = SystemSl->SystemSetting;
  // Switched off sends -80 dB and leaves the stored MusicVolume alone, so switching on brings the
  // old level back.
  audioMixer->SetFloat("MusicVolume", s.MusicSwitch ? s.MusicVolume : -80.f);
}

void GameRoot::SoundEffectVolumeSet() {
  if (!audioMixer || !SystemSl) return;
  const ::SystemSetting& s = SystemSl->SystemSetting;
  audioMixer->SetFloat("SoundEffectVolume", s.SoundEffectSwitch ? s.SoundEffectVolume : -80.f);
}

void GameRoot::DeleteDirectory(const std::string& path) {
  if (!engine::Files::IsDirectory(path)) return;
  for (const std::string& file : engine::Files::ListFiles(path)) engine::Files::DeleteFile(file);
}

namespace {
engine::Routine CheckPrivacyPolicyLater(GameRoot* root, float seconds) {
  co_await engine::Wait(seconds);
  // Tested after the wait, since the callback may be set or cleared in the meantime.
  if (root->CheckPrivacyPolicy) root->CheckPrivacyPolicy();
}
}  // namespace

void GameRoot::IECheckPrivacyPolicy(float seconds) { StartRoutine(CheckPrivacyPolicyLater(this, seconds)); }

// The four lifecycle handlers make the same PointCheckAdd call; only the logged name differs.
void GameRoot::CountPlayTime(const char* handler) {
  GameLog(std::string("FerngateMainActivity ") + handler);
  if (SystemSl) SystemSl->PointCheckAdd(18, "play_game_time", POINT_CHECK_TYPE::NULL_);
}

void GameRoot::OnApplicaitonPause() { CountPlayTime("OnApplicaitonPause"); }
void GameRoot::OnApplicaitonResume() { CountPlayTime("OnApplicaitonResume"); }
void GameRoot::OnApplicaitonStop() { CountPlayTime("OnApplicaitonStop"); }
void GameRoot::OnApplicaitonDestroy() { CountPlayTime("OnApplicaitonDestroy"); }

// The strings must match those FerngateMainActivity sends, spelling included. False tells
// SendMessage that this component did not answer.
bool GameRoot::ReceiveMessage(std::string_view method) {
  if (method == "OnApplicaitonPause") OnApplicaitonPause();
  else if (method == "OnApplicaitonResume") OnApplicaitonResume();
  else if (method == "OnApplicaitonStop") OnApplicaitonStop();
  else if (method == "OnApplicaitonDestroy") OnApplicaitonDestroy();
  else return false;
  return true;
}

engine::GameObject* CreateGameRootObject() {
  engine::GameObject* go = engine::NewObject("GameRoot");
  // SystemSL goes on first so that Awake finds it with GetComponent instead of adding another.
  go->AddComponent<SystemSL>();
  GameRoot* root = go->AddComponent<GameRoot>();
  // A second root removes itself; the first one's players stay the ones heard.
  if (GameRoot::Instance.get() == root) AddSoundPlayers(*go);
  return go;
}

bool ContinuesRun() {
  const GameRoot* root = GameRoot::Instance.get();
  const SystemSL* save = root ? root->SystemSl.get() : nullptr;
  // A non-null save implies a non-null root, so root is not tested again.
  return save && save->IsLoad && !root->IsTestMode;
}
