#pragma once

// Registers the instant strikes and spells, the launchers and their skill objects, and what each
// of them gives.
void RegisterStrikeBuffs();
