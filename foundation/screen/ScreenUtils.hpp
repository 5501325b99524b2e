#pragma once

namespace Game {

// Screen ratios against the reference resolution.
class ScreenUtils {
public:
    static constexpr int EthalonWidth = 1920;
    static constexpr int EthalonHeight = 1080;

    // (height + width) / 3000, of the engine's screen or the given size.
    static float ScaleRatio();
    static float ScaleRatio(int screenWidth, int screenHeight);
    // dots per inch / 160, or 1 when the platform reports 0.
    static float DpxRatio();
    static float DpxRatio(float screenDpi);
};

}  // namespace Game
