/*
 * Grants each permission asked for, through the answer queue when a callback is given, and passes
 * quit requests to the running application.
 */
#include "engine/platform/Permissions.h"

#include "engine/app/Application.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

bool Permissions::HasUserAuthorized(std::string_view) { return true; }

void Permissions::RequestUserPermission(std::string_view permission,
                                        std::function<void(const std::string&, bool)> answer) {
  if (!answer) return;
  // The name is copied into a string because the caller's view may no longer be valid when the
  // answer runs.
  AnswerQueue::Post([p = std::string(permission), answer = std::move(answer)] { answer(p, true); });
}

void AppQuit() {
  if (Application* app = Application::Current()) {
    app->Quit();
    return;
  }
  platform_detail::Log("quit asked with no app running");
}

}  // namespace engine
