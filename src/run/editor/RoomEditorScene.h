#pragma once

namespace engine {
class Camera;
class World;
}

// The room editor's components and its scene "RoomEditor".
void RegisterRoomEditor(engine::World& world);
// Builds "RoomEditor" from its scene template (the game root first when started on its own).
void BuildRoomEditorScene();
// The editor's main camera: nearer the board than the battle's, so that a right click's ray of
// the editor's length reaches a unit on every tile.
engine::Camera* CreateRoomEditorCamera();
