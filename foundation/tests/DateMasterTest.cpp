/*
 * Checks a clock that is set from a server's answer and then advanced by frame time, and the ages
 * and remaining periods computed from it. The web replies are faked: DataMaster stores the server
 * time under a property name, DateMaster holds the running clock, and a balance needs both.
 * Answers arrive while frames run, so a request must be followed by frame() before its result is
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tests/OnlineTest.hpp"
#include "foundation/time/DataMaster.hpp"
#include "foundation/time/DateMaster.hpp"

using namespace engine;
using namespace std::chrono_literals;
using Game::DataMaster;
using Game::DateMaster;
using Game::TimeSpan;

namespace {

constexpr const char* kUrl = "https://time.test/getTime_1_0";
// Midnight of 1 January 2024 in UTC, in Unix milliseconds.
constexpr std::int64_t kNewYear2024 = 1'704'067'200'000;

std::string answer(std::int64_t ms) { return "{\"code\":200,\"message\":" + std::to_string(ms) + "}"; }

class DateMasterTest : public Game::testing::OnlineTest {
protected:
    DateMasterTest() {
        DataMaster::Url = kUrl;
        DataMaster::AuthToken = "0123456789abcdef0123456789abcdef01234567";
        // Local time is two hours ahead of UTC, so midnight UTC reads as 02:00 in the expected
        // dates.
        wallClock.setOffsetMinutes(120);
    }
    ~DateMasterTest() override {
        // The statics outlive the fixture, so they are emptied to keep one test's settings out of
        // the next.
        DataMaster::Url.clear();
        DataMaster::AuthToken.clear();
    }
    DateMaster& clock() {
        if (!clock_) clock_ = &object("Clock").addComponent<DateMaster>();
        return *clock_;
    }
    // Records `property` at the server time `ms`.
    void record(const std::string& property, std::int64_t ms) {
        // Drops the earlier reply for the same URL, so this request gets `ms` and not the time of
        // a previous step.
        fake->clearRules();
        fake->reply(kUrl, FakeWebReply::ok(answer(ms)));
        object("Recorder").addComponent<DataMaster>().SavePurchaseTime(property);
        frame();
    }
    // Sets the server-anchored clock to `ms`.
    void anchor(std::int64_t ms) {
        fake->clearRules();
        fake->reply(kUrl, FakeWebReply::ok(answer(ms)));
        clock().GetTimeNow();
        // A frame of no length delivers the answer without moving the clock past `ms`.
        frame(0.0f);
    }
    DateMaster* clock_ = nullptr;
};

TEST_F(DateMasterTest, TheClockIsEmptyUntilTheFirstAnswer) {
    fake->reply(kUrl, FakeWebReply::ok(answer(kNewYear2024)).afterFrames(2));
    clock().GetTimeNow();
    frame();
    EXPECT_FALSE(clock().DateTimeNow.has_value());
    frame();
    ASSERT_TRUE(clock().DateTimeNow.has_value());
    EXPECT_EQ(*clock().DateTimeNow, DateTime::fromParts(2024, 1, 1, 2, 0, 0, 0, DateKind::Local));
}

TEST_F(DateMasterTest, TheClockRunsOnRealFrameTimeInWholeMilliseconds) {
    anchor(kNewYear2024);
    const DateTime start = *clock().DateTimeNow;
    time().setScale(0.0f);  // a paused game does not stop it
    // Each frame is rounded to a whole millisecond on its own: 16.6 ms adds 17 and 16.4 ms adds
    // 16. A tick is 100 ns, so one millisecond is 10,000 ticks.
    const std::pair<float, std::int64_t> steps[] = {{0.0166f, 17}, {0.0164f, 16}, {0.25f, 250}, {0.0f, 0}};
    std::int64_t expected = 0;
    for (const auto& [dt, ms] : steps) {
        frame(dt);
        expected += ms;
        EXPECT_EQ(clock().DateTimeNow->ticks - start.ticks, expected * 10'000) << dt;
    }
}

TEST_F(DateMasterTest, AFailedRequestLeavesTheClockRunning) {
    anchor(kNewYear2024);
    fake->clearRules();
    fake->reply(kUrl, FakeWebReply::status(503));
    clock().GetTimeNow();
    // This frame both delivers the failure and moves the clock by its 100 ms, from 02:00:00.000 to
    // 02:00:00.100.
    frame(0.1f);
    EXPECT_EQ(*clock().DateTimeNow, DateTime::fromParts(2024, 1, 1, 2, 0, 0, 100, DateKind::Local));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "the time request failed"));
}

TEST_F(DateMasterTest, TheBalanceIsThePeriodLessTheTimeSinceTheRecord) {
    record("Bank", kNewYear2024);
    anchor(kNewYear2024 + 2 * 3'600'000);
    EXPECT_EQ(clock().GetDifferenceTime("Bank"), TimeSpan(2h));
    EXPECT_EQ(clock().GetBalance("Bank", "03:00:00"), TimeSpan(1h));
    // Two hours have passed, so a one-hour period would give 1 - 2 and is held at zero; a missing
    // record gives no value instead.
    EXPECT_EQ(clock().GetBalance("Bank", "01:00:00"), TimeSpan::zero());
    EXPECT_EQ(clock().GetBalance("Bank", "02:00:00"), TimeSpan::zero());
    EXPECT_EQ(clock().GetBalance("Bank", "1.00:00:00"), TimeSpan(22h));
    EXPECT_EQ(clock().GetBalance("Hotel", "03:00:00"), std::nullopt);
    EXPECT_EQ(clock().GetDifferenceTime("Hotel"), std::nullopt);
}

TEST_F(DateMasterTest, AChangeOfTheLocalOffsetDoesNotChangeAPropertysAge) {
    record("Bank", kNewYear2024);
    anchor(kNewYear2024 + 3'600'000);
    wallClock.setOffsetMinutes(60);  // the clocks went back an hour
    // Neither the record nor the clock was fetched again, yet the age must stay one hour and not
    // shift with the offset.
    EXPECT_EQ(clock().GetDifferenceTime("Bank"), TimeSpan(1h));
}

TEST_F(DateMasterTest, NothingIsComputedBeforeTheClockIsSet) {
    record("Bank", kNewYear2024);
    EXPECT_EQ(clock().GetDifferenceTime("Bank"), std::nullopt);
    EXPECT_EQ(clock().GetBalance("Bank", "03:00:00"), std::nullopt);
}

TEST_F(DateMasterTest, AnUnreadablePeriodGivesNoBalanceAndOneWarning) {
    record("Bank", kNewYear2024);
    anchor(kNewYear2024);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clock().GetBalance("Bank", "three hours"), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(DateMasterTest, TheInstanceIsFoundInTheScenesAndCached) {
    EXPECT_EQ(DateMaster::Instance(), nullptr);
    DateMaster& c = clock();
    EXPECT_EQ(DateMaster::Instance(), &c);
}

TEST(TimeSpanText, PeriodsParseAsHoursMinutesAndSecondsWithOptionalDays) {
    // A lone number is days, and a dot separates days from hours: 1.12:00:00 is 24 + 12 = 36 h.
    // Seven fraction digits reach one tick of 100 ns, an eighth is refused, and 99999999 days
    // overflow a 64-bit tick count.
    const std::pair<const char*, std::optional<TimeSpan>> table[] = {
        {"03:00:00", TimeSpan(3h)},
        {"3:5", TimeSpan(3h + 5min)},
        {" 00:30:15 ", TimeSpan(30min + 15s)},
        {"1.12:00:00", TimeSpan(36h)},
        {"2", TimeSpan(48h)},
        {"-01:00:00", TimeSpan(-1h)},
        {"00:00:01.5", TimeSpan(1500ms)},
        {"00:00:00.0000001", TimeSpan(1)},
        {"24:00:00", std::nullopt},
        {"00:60:00", std::nullopt},
        {"00:00:60", std::nullopt},
        {"", std::nullopt},
        {"three hours", std::nullopt},
        {"01:00:00:00", std::nullopt},
        {"1.", std::nullopt},
        {"00:00:00.12345678", std::nullopt},
        {"99999999.00:00:00", std::nullopt},
    };
    for (const auto& [text, expected] : table) EXPECT_EQ(Game::ParseTimeSpan(text), expected) << text;
}

}  // namespace
