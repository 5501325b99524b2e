/*
 * Turns screen size and density into plain factors: 1920 by 1080 gives 1, and 320 dpi gives 2.
 */
#include "foundation/ScreenUtils.hpp"

namespace Game {

float ScreenUtils::ScaleRatio(int screenWidth, int screenHeight) {
    return static_cast<float>(screenHeight + screenWidth) / 3000.0f;
}

// A density of 0 yields 1, the same as 160 dpi, so callers never scale by zero.
float ScreenUtils::DpxRatio(float screenDpi) { return screenDpi == 0.0f ? 1.0f : screenDpi / 160.0f; }

}  // namespace Game
