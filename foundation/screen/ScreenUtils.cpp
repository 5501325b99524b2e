/*
 * Computes the two screen ratios, with the overloads without arguments passing the engine's
 * current screen values on to the others; 1920 x 1080 gives a scale of 1.
 */
#include "foundation/screen/ScreenUtils.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"

namespace Game {

float ScreenUtils::ScaleRatio() {
    const engine::Screen& screen = engine::screen();
    return ScaleRatio(screen.width(), screen.height());
}

float ScreenUtils::DpxRatio() { return DpxRatio(engine::screen().dpi()); }

float ScreenUtils::ScaleRatio(int screenWidth, int screenHeight) {
    return static_cast<float>(screenHeight + screenWidth) / 3000.0f;
}

// 320 dpi gives 2.
float ScreenUtils::DpxRatio(float screenDpi) { return screenDpi == 0.0f ? 1.0f : screenDpi / 160.0f; }

}  // namespace Game
