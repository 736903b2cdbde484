#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Client settings of the account/analytics/play-time service. They come from a settings file and
// the environment (which wins), never from the source:
//   file keys        environment
//   "service"        FERNGATE_PLATFORM_SERVICE     "off" (default), "local"
//   "clientId"       FERNGATE_TAP_CLIENT_ID
//   "clientToken"    FERNGATE_TAP_CLIENT_TOKEN     a secret: never logged or written anywhere
//   "serverUrl"      FERNGATE_TAP_SERVER_URL
//   "playTimeCode"   FERNGATE_PLAYTIME_CODE        the local service's play-time answer
//   "nickname"       FERNGATE_NICKNAME             the local profile's nickname
struct PlatformSettings {
  std::string service = "off";
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  int playTimeCode = 500;  // PlayTimeCode::Passed
  std::string nickname = "Player";

  // A missing file leaves the defaults; an unreadable one is logged and ignored.
  static PlatformSettings Load(const std::filesystem::path& file = {});
  bool hasClient() const { return !clientId.empty() && !clientToken.empty(); }
  // For logs: says which values are set, shows none of them.
  std::string Describe() const;
};

}  // namespace engine
