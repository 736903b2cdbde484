/*
 * Passes analytics calls through one gate, Sending, to the activity if there is one; events and
 * user ids then go on to the platform service, while InitSDK reaches the activity alone.
 */
#include "core/ReportManager.h"

#include "core/FerngateMainActivity.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/platform/PlatformServices.h"

ReportManager& ReportManager::Instance() {
  static ReportManager instance;
  return instance;
}

bool ReportManager::Sending() const {
  // Tested here so that callers may use services_ without a null check once Sending has returned
  // true.
  if (!services_) return false;
  // Consent is read again on every call; a missing game root or save system counts as no consent.
  GameRoot* root = GameRoot::Instance.get();
  return root && root->SystemSl && root->SystemSl->playerGlobalData.AgreenPrivacyPolicy;
}

void ReportManager::ReportEvent(const std::string& eventName) {
  if (!Sending()) return;
  if (activity_) activity_->UMengReportEvent(eventName, "");
  services_->TrackEvent("#" + eventName, R"({"os":"Android"})");
}

void ReportManager::SetUser(const std::string& userId) {
  if (!Sending()) return;
  if (activity_) activity_->UMengSignIn(userId);
  services_->SetAnalyticsUser(userId);
}

void ReportManager::InitSDK() {
  if (!Sending()) return;
  if (activity_) activity_->UMengInitSDK();
}
