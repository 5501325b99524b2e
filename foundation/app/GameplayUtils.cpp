/*
 * Pauses play by setting the engine's time scale to 0 and muting sound, and saves screenshots
 * under a name built from the image size and local time. Pause and resume share one remembered
 * scale, so a resume with no pause before it applies 1, or whatever the last pause stored.
 */
#include "foundation/app/GameplayUtils.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/time/Time.hpp"

namespace Game {

bool GameplayUtils::OnPause() { return engine::Engine::current().time().scale() == 0.0f; }

void GameplayUtils::PauseGame() {
    engine::Time& time = engine::Engine::current().time();
    // With play at 0.5, the first pause stores 0.5. A second pause reads 0 and skips the store;
    // otherwise ResumeGame would restore 0 and time would stay stopped.
    if (time.scale() > 0.0f) _currentTimeScale = time.scale();
    time.setScale(0.0f);
    if (_muteGameSound) _muteGameSound(true);
}

void GameplayUtils::ResumeGame() {
    if (_muteGameSound) _muteGameSound(false);
    engine::Engine::current().time().setScale(_currentTimeScale);
}

void GameplayUtils::PerformScreenshot(int superSize) {
    engine::Engine& engine = engine::Engine::current();
    const engine::Screen& screen = engine::screen();
    const std::string file = ScreenshotFileName(engine.files().persistentDataPath().string(), superSize, screen.width(),
                                                screen.height(), engine.wallClock().localNow());
    // The success line is logged only when the capture call returns true. The factor is clamped
    // here as in ScreenshotFileName, so the size in the name matches the one requested.
    if (!engine::render().captureScreenshot(file, superSize < 2 ? 1 : superSize)) return;
    engine::log::info("Screenshot saved to location: " + file);
}

std::string GameplayUtils::ScreenshotFileName(std::string_view persistentDataFolder, int superSize, int screenWidth,
                                              int screenHeight, const engine::DateTime& localTime) {
    if (superSize < 2) superSize = 1;
    // Hours 0 and 12 both leave remainder 0 and become 12, while 15 becomes 3 and prints as 03.
    int hour12 = localTime.hour() % 12;
    if (hour12 == 0) hour12 = 12;
    // A 1920 by 1080 screen at superSize 2 is named with 3840x2160.
    return fmt::format("{}/screen-{}x{}-{:02}{:02}{:02}-{:02}{:02}{:02}.png", persistentDataFolder,
                       superSize * screenWidth, superSize * screenHeight, localTime.year() % 100, localTime.month(),
                       localTime.day(), hour12, localTime.minute(), localTime.second());
}

}  // namespace Game
