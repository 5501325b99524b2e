/*
 * Checks the Screen object: its starting values, resolution changes, density, safe area and sleep
 * timeout. Most tests build a Screen by itself, without an engine, since setters take effect at
 * once and need no frame. The last test goes through an engine and shows that the free function
 * screen() works only once a render system has been added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

TEST(RenderScreen, StartsAsAFullHdScreenWithUnknownDensity) {
    Screen s;
    EXPECT_EQ(s.width(), 1920);
    EXPECT_EQ(s.height(), 1080);
    // Zero stands for an unknown density.
    EXPECT_EQ(s.dpi(), 0.0f);
    EXPECT_EQ(s.currentResolution(), (Resolution{1920, 1080, 60}));
    EXPECT_EQ(s.safeArea(), Rect(0, 0, 1920, 1080));
    EXPECT_FALSE(s.neverSleeps());
}

TEST(RenderScreen, ResolutionChangesApplyAtOnceAndBadSizesAreRefused) {
    // Catches the warning that the refused resolution below logs.
    LogCapture log;
    Screen s;
    s.setResolution(1440, 810, true);
    EXPECT_EQ(s.width(), 1440);
    EXPECT_EQ(s.currentResolution().refreshRate, 60) << "0 keeps the refresh rate";
    s.setResolution(1280, 720, false, 30);
    EXPECT_EQ(s.currentResolution(), (Resolution{1280, 720, 30}));
    EXPECT_FALSE(s.fullScreen());
    // One bad dimension refuses the whole call, so the earlier 1280 x 720 stays.
    s.setResolution(0, 720, true);
    EXPECT_EQ(s.width(), 1280);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "refused the resolution 0 x 720"));
    // A negative density is stored as 0, which means unknown.
    s.setDpi(-3.0f);
    EXPECT_EQ(s.dpi(), 0.0f);
    s.setDpi(401.0f);
    EXPECT_EQ(s.dpi(), 401.0f);
}

TEST(RenderScreen, TheSafeAreaKeepsItsInsetsWhenTheResolutionChanges) {
    Screen s;
    // A notch of 88 pixels on the left and a home bar of 20 at the bottom.
    s.setSafeArea(Rect(88, 20, 1920 - 88, 1080 - 20));
    EXPECT_EQ(s.safeArea(), Rect(88, 20, 1832, 1060));
    s.setResolution(1440, 810, true);
    // The distances from the edges are kept, not the proportions: 1440 - 88 = 1352 wide and 810 -
    // 20 = 790 high.
    EXPECT_EQ(s.safeArea(), Rect(88, 20, 1352, 790));
    // An area reaching past the screen is cut to it.
    s.setSafeArea(Rect(-50, -50, 5000, 5000));
    EXPECT_EQ(s.safeArea(), Rect(0, 0, 1440, 810));
    // Leaves 100 pixels free on both the left and the right (100 + 1240 + 100 = 1440), so the
    // reset has something to undo.
    s.setSafeArea(Rect(100, 0, 1240, 810));
    s.resetSafeArea();
    EXPECT_EQ(s.safeArea(), Rect(0, 0, 1440, 810));
}

TEST(RenderScreen, TheSleepTimeoutCanBeSetToNeverSleep) {
    Screen s;
    s.setSleepTimeout(Screen::kNeverSleep);
    EXPECT_TRUE(s.neverSleeps());
    s.setSleepTimeout(30);
    EXPECT_FALSE(s.neverSleeps());
}

TEST(RenderScreen, TheEnginesScreenIsReachedThroughItsRenderSystem) {
    EngineOptions bare;
    // Without the default modules the engine starts with no render system, which is what makes
    // screen() throw below.
    bare.defaultModules = false;
    Engine engine(std::move(bare));
    EXPECT_THROW(screen(), Error);
    engine.addModule(std::make_unique<RenderSystem>(engine));
    // The free function and render().screen() lead to the same object: a size set through one is
    // read through the other.
    screen().setResolution(800, 600, true);
    EXPECT_EQ(render().screen().width(), 800);
}
