/*
 * Enters both component types in the engine's registry under the strings that templates use for
 * them.
 */
#include "tilemap/PathPreviewRegistration.h"

#include "engine/data/Template.h"
#include "tilemap/LineDrawer.h"
#include "tilemap/PathDrawer.h"

namespace tilemap {

void RegisterPathPreview() {
  engine::ComponentRegistry::Register<LineDrawer>("LineDrawer");
  engine::ComponentRegistry::Register<PathDrawer>("PathDrawer");
}

}  // namespace tilemap
