#pragma once
// Screen measures of the old toolkit: documented geometry is kept in twips and converted at the
// widget boundary, 15 twips to the pixel (96 dots per inch).
#include <cmath>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

// The screen's twips per pixel, horizontally and vertically.
inline int twipsPerPixelX() { return kTwipsPerPixel; }
inline int twipsPerPixelY() { return kTwipsPerPixel; }

// Twips to whole pixels, to the nearest (halves to even); pixels to twips.
inline int twipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A window's outer size (frame and caption included) and client size, in twips.
struct WindowSizeTwips {
  int outerWidth = 0;
  int outerHeight = 0;
  int clientWidth = 0;
  int clientHeight = 0;
};

}  // namespace platform
