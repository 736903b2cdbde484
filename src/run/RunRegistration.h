#pragma once

// The run's screens that templates name (the lineup's card grid and screen).
void RegisterRunScreens();
