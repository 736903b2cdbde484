/*
 * Routes service answers into the answer queue, supplies the replies of the switched-off service
 * and picks the service the settings name. The off service still answers its callers, with no user
 * or an error code, so code waiting for a callback is not left hanging.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/LocalServices.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

void PlatformServices::Answer(std::function<void()> fn) { AnswerQueue::Post(std::move(fn)); }

void OffServices::CurrentUser(UserAnswer answer) {
  if (answer) Answer([answer = std::move(answer)] { answer(std::nullopt); });
}

void OffServices::Login(LoginAnswer answer) {
  if (answer)
    Answer([answer = std::move(answer)] {
      answer(std::nullopt, PlatformError{LoginError::Unavailable, "account services are off"});
    });
}

void OffServices::StartPlayTimeCheck(const std::string&, PlayTimeAnswer answer) {
  if (answer) Answer([answer = std::move(answer)] { answer(PlayTimeCode::Unreachable, "play-time services are off"); });
}

std::unique_ptr<PlatformServices> MakePlatformServices(const PlatformSettings& settings,
                                                       const std::filesystem::path& dataFolder) {
  // The folder matters only to the local service. An unknown name is logged and falls back to off,
  // so the caller gets a usable object and never null.
  if (settings.service == "local") return std::make_unique<LocalServices>(dataFolder);
  if (settings.service != "off") platform_detail::Log("unknown platform service '" + settings.service + "'; using off");
  return std::make_unique<OffServices>();
}

}  // namespace engine
