#pragma once

// The title scene: the game root (on the first load), the event system and the scene template;
// the sign-in object is on only while the root's platform service is not "off".
void BuildTitleScene();
