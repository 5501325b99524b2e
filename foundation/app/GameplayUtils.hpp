#pragma once
#include <string>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace Game {

// Pausing the game (used by the pause, shop, quest, dialog and ad screens)
// and the screenshot file name.
class GameplayUtils {
public:
    // True while the engine's time scale is 0.
    static bool OnPause();
    // Remembers the time scale when it is above 0, sets it to 0 and mutes the
    // game sounds. Pausing twice keeps the scale from before the first pause.
    static void PauseGame();
    // Unmutes the game sounds and restores the remembered time scale.
    static void ResumeGame();

    // Captures the screen at superSize times its resolution (below 2 counts
    // as 1) into ScreenshotFileName under the persistent data folder, at the
    // end of the frame, and logs "Screenshot saved to location: " + the name.
    static void PerformScreenshot(int superSize = 0);

    // The screenshot file: folder + "/screen-" + (superSize * width) + "x" +
    // (superSize * height) + "-" + local time "yyMMdd-hhmmss" (12-hour clock,
    // 01 to 12) + ".png". A superSize below 2 counts as 1.
    static std::string ScreenshotFileName(std::string_view persistentDataFolder, int superSize, int screenWidth,
                                          int screenHeight, const engine::DateTime& localTime);

    // Mutes or unmutes the game sounds. The sound service, above the
    // foundation, plugs itself in at start-up; without one, pausing only
    // stops time.
    using GameSoundMuter = void (*)(bool muted);
    static void SetGameSoundMuter(GameSoundMuter muter) { _muteGameSound = muter; }

    // The time scale that ResumeGame restores (1 until the first pause).
    static float CurrentTimeScale() { return _currentTimeScale; }

private:
    static inline float _currentTimeScale = 1.0f;
    static constinit inline GameSoundMuter _muteGameSound = nullptr;
};

}  // namespace Game
