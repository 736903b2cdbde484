#pragma once

// The game's reference screen; the canvas scales to match its height.
struct Constants {
  static constexpr int ScreenWidth = 1280;
  static constexpr int ScreenHeight = 720;
};
