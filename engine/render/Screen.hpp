#pragma once
#include <vector>

#include "engine/math/Rect.hpp"

namespace engine {

// A display mode: pixel size and refresh rate.
struct Resolution {
    int width = 1920;
    int height = 1080;
    int refreshRate = 60;  // Hz

    bool operator==(const Resolution&) const = default;
};

// The device screen as the game sees it: its pixel size, density, the safe
// area clear of notches and rounded corners, the resolution the game runs at,
// and whether the screen may dim and sleep.
//
// Headless there is no display: the screen is whatever was last set (by
// default 1920 x 1080 at 60 Hz, full screen, dpi 0 = unknown, no unsafe
// insets). Changes apply at once. The render system owns the one screen;
// reach it through engine::screen() (RenderSystem.hpp).
class Screen {
public:
    // Values of sleepTimeout(): never dim, or leave it to the device settings.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    int width() const { return resolution_.width; }
    int height() const { return resolution_.height; }
    // Dots per inch; 0 when the device does not report it.
    float dpi() const { return dpi_; }
    // Negative values are stored as 0 (unknown).
    void setDpi(float dpi);

    Resolution currentResolution() const { return resolution_; }
    bool fullScreen() const { return fullScreen_; }
    // Sets the pixel size (and the refresh rate when it is above 0). A width or
    // height below 1 is refused with a warning and nothing changes. The safe
    // area keeps its insets from the edges, cut to the new size.
    void setResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    // The display modes the device offers (by default only the current one).
    const std::vector<Resolution>& resolutions() const { return resolutions_; }
    void setResolutions(std::vector<Resolution> modes) { resolutions_ = std::move(modes); }

    // The region of the screen clear of notches, in pixels from the bottom-left
    // corner; the whole screen unless insets were set.
    Rect safeArea() const;
    // Stores the area as insets from the four edges, cut to the screen.
    void setSafeArea(Rect area);
    void resetSafeArea() { insetLeft_ = insetRight_ = insetBottom_ = insetTop_ = 0.0f; }

    // Seconds of inactivity before the screen dims, or kNeverSleep / kSystemSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    bool neverSleeps() const { return sleepTimeout_ == kNeverSleep; }

private:
    Resolution resolution_{};
    std::vector<Resolution> resolutions_{Resolution{}};
    bool fullScreen_ = true;
    float dpi_ = 0.0f;
    float insetLeft_ = 0.0f, insetRight_ = 0.0f, insetBottom_ = 0.0f, insetTop_ = 0.0f;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
