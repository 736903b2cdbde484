#include "tilemap/ExampleStart.h"

#include "engine/core/World.h"
#include "tilemap/Log.h"
#include "tilemap/MapSettingsLoader.h"
#include "tilemap/UnitMove.h"

namespace tilemap {

void ExampleStart::Start() {
  if (!Map && !MapName.empty()) Map = LoadMapSettings(MapName);
  if (!Map) {
    Log::E("ExampleStart: no map settings (" + MapName + "); the example level is empty");
    return;
  }
  if (!MapView) MapView = engine::FindObjectOfType<tilemap::MapView>();
  map_ = std::make_unique<tilemap::MapEntity>(Map, MapView.get());
  if (MapView) MapView->Init(*map_);
  else Log::E("Can't find MapView. Random errors can occur");
  if (!Unit) Unit = engine::FindObjectOfType<UnitMove>();
  if (Unit) Unit->Init(*map_);
  else Log::E("Can't find any Unit. Example level start incorrect");
}

void ExampleStart::Update() {
  if (!map_ || !engine::Input::GetKeyUp(GridToggle)) return;
  map_->View = MapView.get();  // the map holds its view as a plain pointer: none once it is gone
  map_->GridToggle();
}

void ExampleStart::OnDestroy() {
  // The unit holds the map this object owns.
  if (UnitMove* unit = Unit.get()) unit->Detach();
}

}  // namespace tilemap
