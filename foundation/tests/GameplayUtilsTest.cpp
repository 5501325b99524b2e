/*
 * Tests the naming of screenshots with fixed inputs, then takes one through the engine and checks
 * when and under which name the file appears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Files.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "foundation/screen/ScreenUtils.hpp"

using namespace engine;
using Game::GameplayUtils;
using Game::ScreenUtils;

namespace {

class Screenshots : public testkit::EngineTest {};

TEST(ScreenshotName, SizesAndTheTwelveHourClock) {
    struct Row {
        int superSize;
        int hour;
        const char* name;
    };
    // Hours 0 and 12 both print as 12 and 13 prints as 01, so the name does not tell morning from
    // afternoon. A factor of 2 turns 1920x1080 into 3840x2160.
    const Row rows[] = {
        {1, 0, "/data/screen-1920x1080-250307-120509.png"},
        {0, 13, "/data/screen-1920x1080-250307-010509.png"},  // below 2 counts as 1
        {2, 12, "/data/screen-3840x2160-250307-120509.png"},
        {2, 9, "/data/screen-3840x2160-250307-090509.png"},
    };
    for (const Row& r : rows) {
        const DateTime t = DateTime::fromParts(2025, 3, 7, r.hour, 5, 9, 0, DateKind::Local);
        EXPECT_EQ(GameplayUtils::ScreenshotFileName("/data", r.superSize, 1920, 1080, t), r.name);
    }
}

}  // namespace

TEST_F(Screenshots, AScreenshotIsWrittenUnderTheDataFolderAtTheEndOfTheFrame) {
    // The factor of 2 doubles 400 x 300 to the 800x600 in the file name; the ratio below still
    // uses the screen's own 400 x 300.
    screen().setResolution(400, 300, true);
    GameplayUtils::PerformScreenshot(2);
    const std::string name = "screen-800x600-250101-120000.png";
    EXPECT_FALSE(engine.files().exists(name)) << "written at the end of the frame";
    frame();
    EXPECT_TRUE(engine.files().exists(name));
    EXPECT_TRUE(log.has(LogLevel::Info,
                        "Screenshot saved to location: " + (engine.files().persistentDataPath() / name).string()));
    EXPECT_FLOAT_EQ(ScreenUtils::ScaleRatio(), (300.0f + 400.0f) / 3000.0f);
}
