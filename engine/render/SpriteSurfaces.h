#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

struct SpriteDef;

// CPU-side pictures behind sprite textures, all ARGB8888 with straight alpha. Each returns a new
// surface the caller frees, or null with the reason in `why`.
SDL_Surface* BuildSpriteSurface(const SpriteDef& def, std::string* why);
// Magenta and black checker with a white frame: what an unknown or broken sprite shows.
SDL_Surface* PlaceholderSurface();
// Copies with the grey material (luma) and/or inverted colour channels (alpha kept).
SDL_Surface* VariantSurface(SDL_Surface* src, bool grey, bool inverted);

}  // namespace engine
