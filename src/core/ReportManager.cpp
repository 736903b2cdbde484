#include "core/ReportManager.h"

#include "core/FerngateMainActivity.h"

ReportManager& ReportManager::Instance() {
  static ReportManager instance;
  return instance;
}

void ReportManager::ReportEvent(const std::string& eventName) {
  if (activity_) activity_->UMengReportEvent(eventName, "");
}

void ReportManager::SetUser(const std::string& userId) {
  if (activity_) activity_->UMengSignIn(userId);
}

void ReportManager::InitSDK() {
  if (activity_) activity_->UMengInitSDK();
}
