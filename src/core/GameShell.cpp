/*
 * Builds the activity on a platform link, hands it to the report manager, and attaches it to the
 * application when one is given.
 */
#include "core/GameShell.h"

#include <memory>

#include "core/FerngateMainActivity.h"
#include "core/ReportManager.h"
#include "engine/app/Application.h"
#include "engine/data/Files.h"

namespace {
struct Shell {
  // Declared before the activity so that it is destroyed after it: the activity is built on a raw
  // pointer to this link.
  std::unique_ptr<PlatformActivityLink> link;
  std::unique_ptr<FerngateMainActivity> activity;
};
Shell& TheShell() {
  static Shell shell;
  return shell;
}
}  // namespace

void StartShell(engine::Application* app) {
  Shell& s = TheShell();
  s.link = std::make_unique<PlatformActivityLink>();
  s.activity = std::make_unique<FerngateMainActivity>(s.link.get());
  ReportManager::Instance().SetActivity(s.activity.get());
  if (app) s.activity->Attach(*app);
}
