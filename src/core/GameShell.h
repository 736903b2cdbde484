#pragma once

namespace engine {
class Application;
}

// The shell's process-wide services, once per run: the app's activity following the window's
// lifecycle, and the analytics bridge on that activity.
void StartShell(engine::Application* app);
