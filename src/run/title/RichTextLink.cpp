/*
 * Turns clicks on a text's links into actions: Awake subscribes to the text on the same object,
 * and OnLink logs the link's position and acts on the policy link alone.
 */
#include "run/title/RichTextLink.h"

#include "core/GameLog.h"
#include "engine/ui/RichText.h"
#include "run/title/TapSDKInit.h"

void RichTextLink::Awake() {
  text_ = GetComponent<engine::Text>();
  if (engine::Text* t = text_.get()) t->onLinkClick.Subscribe(this, [this](const std::string& id) { OnLink(id); });
  else GameLog("RichTextLink: 没有文本");
}

int RichTextLink::LinkIndex(const std::string& text, const std::string& id) {
  int index = -1;
  std::string previous;
  for (const engine::TextRun& run : engine::ParseRichText(text)) {
    // Runs of one link in different styles are still one link.
    if (!run.link.empty() && run.link != previous) {
      ++index;
      if (run.link == id) return index;
    }
    // An unlinked run stores an empty id here, so the same id after plain text counts as a new
    // link: with runs a, plain, a, b the index of b is 2.
    previous = run.link;
  }
  return -1;
}

void RichTextLink::OnLink(const std::string& id) {
  engine::Text* t = text_.get();
  if (!t) return;
  GameLog(std::to_string(LinkIndex(t->text, id)));
  if (id != kPolicyLink) return;
  TapSDKInit* signIn = TapSDKInit::Instance.get();
  if (!signIn) {
    GameLog("RichTextLink: 没有登录对象");
    return;
  }
  signIn->ShowPrivacyPolicy();
  if (engine::GameObject* tip = signIn->PrivacyPolicyTip.get()) tip->SetActive(false);
}
