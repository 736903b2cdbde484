#pragma once

// Registers the item widget component types for templates (once, at start-up).
void RegisterItemWidgets();
