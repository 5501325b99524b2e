/*
 * Turns the scaler's settings and the current screen into one scale factor. scaleFor picks a
 * formula by mode, and configured or computed factors pass through usable(), which replaces zero,
 * negative, infinite or NaN results with 1 and logs a warning naming the setting.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::CanvasScaler, "engine.CanvasScaler", engine::Behaviour) {}

namespace {
float usable(float factor, const CanvasScaler& scaler, const char* what) {
    if (factor > 0.0f && std::isfinite(factor)) return factor;
    log::warning(std::string("CanvasScaler: ") + what + " gives no usable scale factor; using 1", &scaler);
    return 1.0f;
}
}  // namespace

float CanvasScaler::scaleFor(const Screen& screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return usable(scaleFactor, *this, "the scale factor");
        case ScaleMode::ScaleWithScreenSize: {
            // A screen without area gives 1 with no warning, before the ratios could become zero
            // and their logarithms infinite.
            if (screen.width() <= 0 || screen.height() <= 0) return 1.0f;  // nothing to lay out on
            // Passing 0 forces the warning and the fallback, and keeps the divisions below from a
            // zero side.
            if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f))
                return usable(0.0f, *this, "a reference resolution with a zero side");
            const float ratioX = static_cast<float>(screen.width()) / referenceResolution.x;
            const float ratioY = static_cast<float>(screen.height()) / referenceResolution.y;
            float factor = 1.0f;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending logarithms treats doubling and halving as equal and opposite.
                    // Ratios 2 and 0.5 have logs 1 and -1, so a blend of 0.5 gives 0 and a factor
                    // of 1, where a plain average would give 1.25.
                    const float logX = std::log2(ratioX);
                    const float logY = std::log2(ratioY);
                    const float blend = mathf::lerp(logX, logY, matchWidthOrHeight);
                    factor = std::exp2(blend);
                    break;
                }
                case ScreenMatchMode::Expand: factor = ratioX < ratioY ? ratioX : ratioY; break;
                case ScreenMatchMode::Shrink: factor = ratioX > ratioY ? ratioX : ratioY; break;
            }
            return usable(factor, *this, "the reference resolution");
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A screen at 192 DPI with a sprite DPI of 96 gives a factor of 2.
            const float dpi = screen.dpi() > 0.0f ? screen.dpi() : fallbackScreenDpi;
            return usable(dpi / defaultSpriteDpi, *this, "the screen and sprite DPI");
        }
    }
    return 1.0f;
}

}  // namespace engine
