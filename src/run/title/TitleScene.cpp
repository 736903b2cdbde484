#include "run/title/TitleScene.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/ui/EventSystem.h"

namespace {
constexpr const char* kTemplate = "scenes/Title";
constexpr const char* kSignInPath = "TitleCanvas/TapTap";
}  // namespace

void BuildTitleScene() {
  // The root comes first: it loads the content, the save files and the platform settings.
  if (!GameRoot::Instance) CreateGameRootObject();
  if (!engine::EventSystem::current()) engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* title = engine::Instantiate(kTemplate);
  GameRoot* root = GameRoot::Instance.get();
  engine::Transform* signIn = title ? title->transform()->Find(kSignInPath) : nullptr;
  if (!signIn) {
    GameLog(std::string("标题: 模板 ") + kTemplate + " 缺少登录对象");
    return;
  }
  // The title loaded again brings a new sign-in object; the root follows it.
  const bool inUse = root && root->Platform && std::string(root->Platform->name()) != "off";
  signIn->gameObject()->SetActive(inUse);
  if (root) root->TapTap = signIn->gameObject();
}
