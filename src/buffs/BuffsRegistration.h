#pragma once

// Registers the buff behaviours, the skill objects and what each of them gives.
void RegisterBuffs();
