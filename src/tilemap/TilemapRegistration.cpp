#include "tilemap/TilemapRegistration.h"

#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "tilemap/BehaviourEnabled.h"
#include "tilemap/Log.h"
#include "tilemap/MapView.h"
#include "tilemap/TileMeshView.h"

namespace tilemap {

void RegisterTilemap() {
  SetLogSink([](LogLevel level, std::string_view line) {
    switch (level) {
      case LogLevel::Info: engine::Log::Info(line); break;
      case LogLevel::Warning: engine::Log::Warn(line); break;
      case LogLevel::Error: engine::Log::Error(line); break;
    }
  });
  engine::ComponentRegistry::Register<MapView>("MapView");
  engine::ComponentRegistry::Register<TileMeshView>("TileMeshView");
  engine::ComponentRegistry::Register<BehaviourEnabled>("BehaviourEnabled");
}

}  // namespace tilemap
