/*
 * Forwards messages to Log::Warn behind an "[anim] " prefix.
 */
#include "engine/anim/AnimLog.h"

#include "engine/data/Log.h"

namespace engine {

void AnimLog(std::string_view message) { Log::Warn("[anim] ", std::string(message)); }

}  // namespace engine
