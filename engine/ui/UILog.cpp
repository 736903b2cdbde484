/*
 * Passes UI messages to Log::Warn with a "[ui] " prefix.
 */
#include "engine/ui/UILog.h"

#include "engine/data/Log.h"

namespace engine {

void UILog(std::string_view line) { Log::Warn("[ui] ", line); }

}  // namespace engine
