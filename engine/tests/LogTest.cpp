/*
 * Logs through the shared log functions and reads the entries back from a LogCapture, which
 * collects them while it is the active sink. The cases cover entry order and levels, the on/off
 * switch, and one capture nested inside another.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

using namespace engine;

TEST(Log, CaptureKeepsEntriesInOrderWithLevels) {
    LogCapture capture;
    log::info("first");
    log::error("Привет");
    log::warning("third");
    auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "first");
    EXPECT_EQ(entries[1].level, LogLevel::Error);
    EXPECT_EQ(entries[1].text, "Привет");
    EXPECT_EQ(capture.texts(LogLevel::Warning), std::vector<std::string>{"third"});
}

TEST(Log, GlobalSwitchSilencesEverySink) {
    LogCapture capture;
    log::setEnabled(false);
    log::error("hidden");
    // The switch acts beyond this capture, so leaving it off would silence later tests in the same
    // process too.
    log::setEnabled(true);
    log::error("shown");
    EXPECT_FALSE(capture.has(LogLevel::Error, "hidden"));
    EXPECT_TRUE(capture.has(LogLevel::Error, "shown"));
}

TEST(Log, NestedCapturesRestoreThePreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        log::info("inner");
        EXPECT_TRUE(inner.has(LogLevel::Info, "inner"));
    }
    log::info("outer");
    EXPECT_FALSE(outer.has(LogLevel::Info, "inner"));
    EXPECT_TRUE(outer.has(LogLevel::Info, "outer"));
}
