#pragma once

// The unit and buff components that templates name.
void RegisterUnits();
