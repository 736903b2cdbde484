#pragma once

// Registers the shooters and their carriers, the links, degeneration, control, absorption tapping
// and the potion throwers with their potions.
void RegisterCarrierBuffs();
