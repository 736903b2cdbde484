#pragma once

namespace tilemap {
// The path preview's component types (LineDrawer, PathDrawer) for templates.
void RegisterPathPreview();
}  // namespace tilemap
