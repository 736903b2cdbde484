/*
 * Requests external storage writes and quits the app when focus returns after a refusal and the
 * permission is still not granted.
 */
#include "run/title/StoragePermission.h"

#include <string>

#include "core/GameLog.h"
#include "engine/core/Ref.h"
#include "engine/platform/Permissions.h"

void PermissionCallback::Awake() {
  // The answer may arrive after this component is gone; the Ref then gives null and the answer is
  // dropped.
  engine::Ref<PermissionCallback> self = this;
  engine::Permissions::RequestUserPermission(engine::Permissions::ExternalStorageWrite,
                                             [self](const std::string&, bool granted) {
                                               if (PermissionCallback* p = self.get(); p && !granted) p->refused_ = true;
                                             });
}

void PermissionCallback::OnApplicationFocus(bool focused) {
  if (!focused) return;
  // The current state is asked before refused_ is looked at, so a refusal the player has since
  // reversed does not quit the app.
  if (engine::Permissions::HasUserAuthorized(engine::Permissions::ExternalStorageWrite)) {
    GameLog("Storage write permission granted");
    return;
  }
  GameLog("Storage write permission denied");
  if (refused_) engine::AppQuit();
}

void PermissionManager::Start() {
  if (!engine::Permissions::HasUserAuthorized(engine::Permissions::ExternalStorageWrite))
    engine::Permissions::RequestUserPermission(engine::Permissions::ExternalStorageWrite);
}
