#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The title's sign-in flow: the privacy consent, the account login and the play-time check, all
// through the game root's platform service. The start button goes on only once the check lets
// the player in.
class TapSDKInit : public engine::Component {
 public:
  static inline engine::Ref<TapSDKInit> Instance;

  std::optional<engine::PlatformUser> tdsUser;  // the user of a fresh login
  engine::Ref<engine::Text> debugText;
  engine::Ref<engine::GameObject> PrivacyPolicyTip;  // the consent prompt
  engine::Ref<engine::GameObject> PrivacyPolicy;     // the full policy
  engine::Ref<engine::GameObject> AntiAddictionCheckTip;
  engine::Ref<engine::GameObject> LostLinkTip;
  engine::Ref<engine::Button> TapLoginBtn;
  // The play-time check's answer (code, message).
  engine::Event<int, const std::string&> callback;
  // The scene's buttons that accept the policy and that quit.
  std::vector<engine::Ref<engine::Button>> AgreeButtons;
  std::vector<engine::Ref<engine::Button>> QuitButtons;

  template <class V>
  void Visit(V& v) {
    v("debugText", debugText);
    v("PrivacyPolicyTip", PrivacyPolicyTip);
    v("PrivacyPolicy", PrivacyPolicy);
    v("AntiAddictionCheckTip", AntiAddictionCheckTip);
    v("LostLinkTip", LostLinkTip);
    v("TapLoginBtn", TapLoginBtn);
    v("AgreeButtons", AgreeButtons);
    v("QuitButtons", QuitButtons);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void CheckPrivacyPolicy();
  void ShowPrivacyPolicy();
  void AgreenPrivacyPolicy();
  void Init();
  void TapTapLogin();
  void AntiAddictionCheck(const std::string& userId);
  void AntiAddictionCallback(int code, const std::string& message);
  void GameEnd();

 private:
  // The game root's service once started; null (with a log line) otherwise.
  engine::PlatformServices* Service() const;
  void AskLogin();
  void LoginAnswered(std::optional<engine::PlatformUser> user, const engine::PlatformError& error);
  static void StartButton(int type);

  // Only the newest check answers: a check asked again replaces the one before it.
  int checkSerial_ = 0;
};
