/*
 * Takes the player from the stored consent to an enabled start button. CheckPrivacyPolicy either
 * shows the prompt or goes to Init, which starts the platform and asks for the current user; a
 * missing user leads to a login, and both ways meet in AntiAddictionCheck. Its answer passes
 * through the callback event to AntiAddictionCallback, which turns the start button on or off. The
 * platform answers through callbacks, so each one holds a Ref and stops when this object is gone.
 */
#include "run/title/TapSDKInit.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/ReportManager.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Permissions.h"
#include "run/title/TitleController.h"

namespace {


// Decides only whether one more log line is written; the login button comes back after any failed
// login.
bool LoginCancelled(int code) {
  return code == engine::LoginError::Cancelled || code == 80081 || code == engine::LoginError::Unavailable;
}

void Show(const engine::Ref<engine::GameObject>& panel, bool on) {
  if (engine::GameObject* go = panel.get()) go->SetActive(on);
}
void Show(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(on);
}

}  // namespace

void TapSDKInit::Awake() {
  Instance = this;
  callback.Subscribe(this, [this](int code, const std::string& message) { AntiAddictionCallback(code, message); });
  if (engine::Button* b = TapLoginBtn.get())
    b->onClick.Subscribe(this, [this] {
      // Hidden while a login runs, so one press asks once; a failure shows it again.
      Show(TapLoginBtn, false);
      TapTapLogin();
    });
  for (const auto& agree : AgreeButtons)
    if (engine::Button* b = agree.get()) b->onClick.Subscribe(this, [this] { AgreenPrivacyPolicy(); });
  for (const auto& quit : QuitButtons)
    if (engine::Button* b = quit.get()) b->onClick.Subscribe(this, [this] { GameEnd(); });
  // Through Instance: the delayed re-check after a reload reaches the new title.
  if (GameRoot* root = GameRoot::Instance.get())
    root->CheckPrivacyPolicy = [] {
      if (TapSDKInit* t = Instance.get()) t->CheckPrivacyPolicy();
      else GameLog("登录: 没有登录对象");
    };
}

void TapSDKInit::OnDestroy() {
  // During a reload the new title may already have taken Instance; the comparison keeps this older
  // object from clearing it.
  if (Instance.get() == this) Instance.reset();
}

void TapSDKInit::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  SystemSL* save = CurrentSave();
  if (!save) return;
  GameLog("重置隐私协议同意状态");
  save->playerGlobalData.AgreenPrivacyPolicy = false;
  save->SaveGlobalData();
  Show(PrivacyPolicy, false);
  // The flag is now false, so this brings the consent prompt back; nothing here stops a platform
  // that was already started.
  CheckPrivacyPolicy();
}

void TapSDKInit::StartButton(int type) {
  if (TitleController* title = TitleController::Instance.get()) title->SetStartType(type);
  else GameLog("登录: 没有开始按钮");
}

engine::PlatformServices* TapSDKInit::Service() const {
  GameRoot* root = GameRoot::Instance.get();
  if (root && root->Platform && root->platformStarted()) return root->Platform.get();
  GameLog("登录: 平台服务未启动");
  return nullptr;
}

void TapSDKInit::CheckPrivacyPolicy() {
  SystemSL* save = CurrentSave();
  if (!save) {
    GameLog("登录: 没有存档系统");
    return;
  }
  // Init is the step that starts the platform, so without consent nothing is started from here.
  if (save->playerGlobalData.AgreenPrivacyPolicy) Init();
  else Show(PrivacyPolicyTip, true);
}

void TapSDKInit::ShowPrivacyPolicy() { Show(PrivacyPolicy, true); }

void TapSDKInit::AgreenPrivacyPolicy() {
  Show(PrivacyPolicyTip, false);
  Show(PrivacyPolicy, false);
  SystemSL* save = CurrentSave();
  if (!save) {
    GameLog("登录: 没有存档系统");
    return;
  }
  // Stored before Init, so the next launch finds the consent and skips the prompt.
  save->playerGlobalData.AgreenPrivacyPolicy = true;
  save->SaveGlobalData();
  Init();
}

void TapSDKInit::Init() {
  // Must come before TapTapLogin: Service returns null until the root reports the platform as
  // started.
  if (GameRoot* root = GameRoot::Instance.get()) root->StartPlatform();
  TapTapLogin();
}

void TapSDKInit::TapTapLogin() {
  GameLog("执行登录代码");
  engine::PlatformServices* service = Service();
  if (!service) return;
  engine::Ref<TapSDKInit> self = this;
  service->CurrentUser([self](std::optional<engine::PlatformUser> user) {
    TapSDKInit* t = self.get();
    if (!t) return;
    if (!user) {
      t->AskLogin();
      return;
    }
    GameLog("已登录，需要进行防沉迷检测");
    engine::PlatformServices* again = t->Service();
    if (!again) return;
    // The play-time check takes its id from this second answer; the first one only tells whether
    // someone is signed in.
    again->CurrentUser([self](std::optional<engine::PlatformUser> user) {
      TapSDKInit* t = self.get();
      if (!t) return;
      // Signed out between the two requests: as for no user, a login is asked for.
      if (!user) t->AskLogin();
      else t->AntiAddictionCheck(user->objectId);
    });
  });
}

void TapSDKInit::AskLogin() {
  GameLog("当前未登录");
  engine::PlatformServices* service = Service();
  if (!service) return;
  engine::Ref<TapSDKInit> self = this;
  service->Login([self](std::optional<engine::PlatformUser> user, engine::PlatformError error) {
    if (TapSDKInit* t = self.get()) t->LoginAnswered(std::move(user), error);
  });
}

// Handles a fresh login only. A user found by TapTapLogin goes straight to the check, so that path
// leaves tdsUser, the analytics user and the reporting setup untouched.
void TapSDKInit::LoginAnswered(std::optional<engine::PlatformUser> user, const engine::PlatformError& error) {
  if (!user) {
    GameLog("encounter exception:" + std::to_string(error.code) + " message:" + error.message);
    if (LoginCancelled(error.code)) GameLog("登录取消");
    // Whatever failed, the player can try again.
    Show(TapLoginBtn, true);
    return;
  }
  tdsUser = user;
  const std::string id = user->objectId;
  // The id only: the user record is never logged.
  GameLog("login success:" + id);
  engine::PlatformServices* service = Service();
  if (!service) return;
  service->SetAnalyticsUser(id);
  ReportManager::Instance().InitSDK();
  ReportManager::Instance().SetUser(id);
  AntiAddictionCheck(id);
}

void TapSDKInit::AntiAddictionCheck(const std::string& userId) {
  engine::PlatformServices* service = Service();
  if (!service) return;
  // Each check captures its own number. If checks 1 and 2 are both running and 1 answers late, 1
  // differs from checkSerial_, now 2, and the answer is dropped.
  const int serial = ++checkSerial_;
  engine::Ref<TapSDKInit> self = this;
  service->StartPlayTimeCheck(userId, [self, serial](int code, std::string message) {
    TapSDKInit* t = self.get();
    if (!t || serial != t->checkSerial_) return;
    t->callback.Invoke(code, message);
  });
}

void TapSDKInit::AntiAddictionCallback(int code, const std::string&) {
  // A case that returns leaves the start button off with one tip showing; a case that breaks goes
  // on to the entry code below the switch. Each returning case hides the other tip, so 1030
  // followed by 1200 does not leave both on screen.
  switch (code) {
    case 1001:
    case 1030:
    case 1050:
    case 1100:
    case 9002:
    case -1:
      Show(LostLinkTip, false);
      Show(AntiAddictionCheckTip, true);
      StartButton(0);
      return;
    case 1200:
      Show(AntiAddictionCheckTip, false);
      Show(LostLinkTip, true);
      StartButton(0);
      return;
    case 1000:
      // The load waits for the end of the frame, so this title still lets the player in below.
      engine::LoadScene("Title");
      // Run by the root after a short delay, since this object goes away with the old scene; the
      // hook set in Awake then repeats the flow on the new title.
      if (GameRoot* root = GameRoot::Instance.get()) root->IECheckPrivacyPolicy(0.01f);
      break;
    default:
      break;
  }
  GameLog("防沉迷检测通过，正常进入游戏");
  Show(TapLoginBtn, false);
  Show(AntiAddictionCheckTip, false);
  Show(LostLinkTip, false);
  StartButton(1);
  if (SystemSL* save = CurrentSave()) {
    save->PointCheckAdd(0, "first_device", POINT_CHECK_TYPE::FIRST);
    save->PointCheckAdd(19, "first_active_APP", POINT_CHECK_TYPE::NULL_);
    save->PointCheckAdd(18, "play_game_time", POINT_CHECK_TYPE::NULL_);
  }
}

void TapSDKInit::GameEnd() {
  if (SystemSL* save = CurrentSave()) save->PointCheckAdd(18, "play_game", POINT_CHECK_TYPE::NULL_);
  engine::AppQuit();
}
