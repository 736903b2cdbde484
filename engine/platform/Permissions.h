#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Runtime permissions. On desktop every permission is granted.
class Permissions {
 public:
  static constexpr const char* ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

  static bool HasUserAuthorized(std::string_view permission);
  // The answer (granted or not) arrives on a later frame, like every platform answer.
  static void RequestUserPermission(std::string_view permission,
                                    std::function<void(const std::string& permission, bool granted)> answer = {});
};

// Ends the app after the current frame; logged and ignored when no app is running (tests, tools).
void AppQuit();

}  // namespace engine
