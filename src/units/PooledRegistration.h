#pragma once

// The pooled bullet and effect component types for templates.
void RegisterBulletsAndEffects();
