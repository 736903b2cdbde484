#pragma once

namespace engine {
class Camera;
class World;
}

// The battle components that templates name, and the battle scenes.
void RegisterBattle(engine::World& world);
// What the relic, engraving and consumable effect ids give, for the content check (called by
// RegisterBattle).
void RegisterItemGifts();
// Builds a battle scene from its scene template (the game root first when the scene is started
// on its own).
void BuildBattleScene(const char* sceneTemplate);
// The battle's main camera, looking down on the battlefield from the player's side.
engine::Camera* CreateBattleCamera();
// How far an aiming ray from that camera reaches (a dragged consumable, a hero skill aimed at a
// unit): a unit on one of the four back-corner tiles stands about 17 away, so 16 would miss it.
inline constexpr float kAimRayLength = 20.f;
