/*
 * Forwards each render log line to the shared log as a tagged warning.
 */
#include "engine/render/RenderLog.h"

#include <string>

#include "engine/data/Log.h"

namespace engine {

void RenderLog(std::string_view line) { Log::Warn("[render] ", line); }

}  // namespace engine
