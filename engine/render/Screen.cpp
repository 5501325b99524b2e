#include "engine/render/Screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

void Screen::setDpi(float dpi) { dpi_ = (dpi > 0.0f && std::isfinite(dpi)) ? dpi : 0.0f; }

void Screen::setResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width < 1 || height < 1) {
        log::warning("Screen: refused the resolution " + std::to_string(width) + " x " + std::to_string(height) +
                     "; width and height must be at least 1.");
        return;
    }
    resolution_.width = width;
    resolution_.height = height;
    if (refreshRate > 0) resolution_.refreshRate = refreshRate;
    fullScreen_ = fullScreen;
    if (resolutions_.size() == 1) resolutions_[0] = resolution_;
}

Rect Screen::safeArea() const {
    const float w = static_cast<float>(resolution_.width);
    const float h = static_cast<float>(resolution_.height);
    const float left = std::min(insetLeft_, w);
    const float bottom = std::min(insetBottom_, h);
    const float right = std::min(insetRight_, w - left);
    const float top = std::min(insetTop_, h - bottom);
    return Rect(left, bottom, w - left - right, h - bottom - top);
}

void Screen::setSafeArea(Rect area) {
    const float w = static_cast<float>(resolution_.width);
    const float h = static_cast<float>(resolution_.height);
    auto clampTo = [](float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f; };
    const float xMin = clampTo(area.xMin(), w), xMax = clampTo(area.xMax(), w);
    const float yMin = clampTo(area.yMin(), h), yMax = clampTo(area.yMax(), h);
    insetLeft_ = xMin;
    insetRight_ = w - std::max(xMin, xMax);
    insetBottom_ = yMin;
    insetTop_ = h - std::max(yMin, yMax);
}

}  // namespace engine
