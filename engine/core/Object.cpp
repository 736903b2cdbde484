#include "engine/core/Object.h"

namespace engine {

static std::uint64_t g_nextInstanceId = 0;

Object::Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})), id_(++g_nextInstanceId) {}

Object::~Object() { handle_->obj = nullptr; }

}  // namespace engine
