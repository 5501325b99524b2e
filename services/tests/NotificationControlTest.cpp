// The reminder series as the device's notification file shows it after a start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.hpp"
#include "engine/io/Json.hpp"
#include "services/notifications/LocalNotifications.hpp"
#include "services/notifications/MyNotification.hpp"
#include "services/notifications/NotificationControl.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using Game::NotificationControl;

namespace {

// Each test moves the wall clock, puts a control on an object and then reads the device's
// notification file back, so the checks are made on what was stored and not on what the control
// remembers.
class Reminders : public services_test::ServicesTest {
protected:
    // Local time is UTC+3, so the schedule must follow the local clock.
    void startAt(int year, int month, int day, int hour, int minute, int second = 0) {
        // The wanted local reading is first built as if it were UTC and then moved back by three
        // hours: 08:30 becomes 05:30 UTC, which the offset of 180 minutes shows as 08:30 again.
        // The two numbers belong together; changing one without the other shifts the start hour
        // that the day-zero cases depend on.
        wallClock.setOffsetMinutes(180);
        wallClock.set(DateTime::fromParts(year, month, day, hour, minute, second, 0, DateKind::Utc).addSeconds(-3 * 3600.0));
    }
    // Each array gets a single text, so the text of a reminder tells which array it was drawn
    // from. The name matters where a test needs two controls on separate objects.
    NotificationControl& control(std::string name = "Notifications") {
        NotificationControl& c = object(std::move(name)).addComponent<NotificationControl>();
        c.txt8h = {"morning"};
        c.txt12h = {"midday"};
        c.txt20h = {"evening"};
        return c;
    }
    // What the device's file says is scheduled.
    Json file() {
        // While the file does not exist yet, the caller gets a default-constructed Json instead of
        // a parse error.
        const std::optional<std::string> text = engine.files().readText(Game::LocalNotifications::kFileName);
        return text ? parseJson(*text) : Json();
    }
    // The slot names come back in the order the file holds them, so comparing the whole list also
    // checks the order of the series.
    std::vector<std::string> slots() {
        std::vector<std::string> out;
        const Json all = file();
        for (const Json& n : all["scheduled"]) out.push_back(n["data"].get<std::string>());
        return out;
    }
    // The expected time is built with the Local kind and compared as text, so the kind has to
    // match what the file holds as well as the hour.
    static std::string at(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
        return DateTime::fromParts(year, month, day, hour, minute, second, ms, DateKind::Local).toIsoString();
    }
};

TEST_F(Reminders, TheSeriesIsScheduledTwoSecondsAfterTheStartWithItsTextsTitlesAndTimes) {
    startAt(2025, 3, 10, 8, 30);
    control();
    // Five frames are still inside the two-second wait: the channel is registered by then, but the
    // schedule must be empty.
    frames(5);
    const Json before = file();
    ASSERT_EQ(before["channels"].size(), 1u);
    EXPECT_EQ(before["channels"][0]["id"], "default_channel");
    EXPECT_EQ(before["channels"][0]["name"], "SetDefault Channel");
    EXPECT_EQ(before["channels"][0]["description"], "Generic notifications");
    EXPECT_TRUE(before["scheduled"].empty());

    frames(100);
    const Json scheduled = file()["scheduled"];
    // Started before 09:00, day zero gives 2 reminders, day one gives 3, days 2, 3 and 5 give one
    // each, and the seven days from 7 to 60 give 3 each: 2 + 3 + 3 + 21 = 29.
    ASSERT_EQ(scheduled.size(), 29u);
    for (const Json& n : scheduled) {
        EXPECT_EQ(n["title"], "Superhero City");
        EXPECT_EQ(n["channel"], "default_channel");
        EXPECT_EQ(n["smallIcon"], "smallicon");
        EXPECT_EQ(n["largeIcon"], "largeicon");
    }
    // 0.167 day after 08:00 is 12:00:28.8; whole days fall at 08:00, halves at 20:00.
    struct Row {
        std::size_t index;
        const char* slot;
        const char* text;
        std::string fires;
    };
    // The rows pick out both day-zero reminders, a full day, a day with a single reminder and the
    // end of the series. Day 60 counted from 10 March is 9 May, because 21 days reach the end of
    // March and another 30 the end of April.
    const Row rows[] = {
        {0, "d0", "midday", at(2025, 3, 10, 12, 0, 28, 800)},
        {1, "d0-1", "evening", at(2025, 3, 10, 20, 0, 0)},
        {2, "d1", "morning", at(2025, 3, 11, 8, 0, 0)},
        {3, "d1-1", "midday", at(2025, 3, 11, 12, 0, 28, 800)},
        {4, "d1-2", "evening", at(2025, 3, 11, 20, 0, 0)},
        {7, "d5", "morning", at(2025, 3, 15, 8, 0, 0)},
        {28, "d60-2", "evening", at(2025, 5, 9, 20, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(scheduled[row.index]["data"], row.slot);
        EXPECT_EQ(scheduled[row.index]["text"], row.text);
        EXPECT_EQ(scheduled[row.index]["fireTime"], row.fires);
    }
    const std::vector<std::string> expected = {
        "d0",     "d0-1",  "d1",     "d1-1",   "d1-2",  "d2",     "d3",     "d5",     "d7",     "d7-1",
        "d7-2",   "d14",   "d14-1",  "d14-2",  "d21",   "d21-1",  "d21-2",  "d30",    "d30-1",  "d30-2",
        "d40",    "d40-1", "d40-2",  "d50",    "d50-1", "d50-2",  "d60",    "d60-1",  "d60-2"};
    EXPECT_EQ(slots(), expected);
}

TEST_F(Reminders, DayZeroDependsOnTheLocalHourOfTheStart) {
    struct Case {
        int hour, minute;
        std::size_t count;
        const char* first;
        std::string firstFires;
    };
    // The rows sit on both sides of the two limits. Before 09:00 day zero has a midday and an
    // evening reminder (27 + 2 = 29), from 09:00 up to 14:59 the evening one alone, under the slot
    // name d0-2 (28), and from 15:00 on none, so the series begins with d1 (27).
    const Case cases[] = {
        {8, 59, 29, "d0", at(2025, 3, 10, 12, 0, 28, 800)},
        {9, 0, 28, "d0-2", at(2025, 3, 10, 20, 0, 0)},
        {14, 59, 28, "d0-2", at(2025, 3, 10, 20, 0, 0)},
        {15, 0, 27, "d1", at(2025, 3, 11, 8, 0, 0)},
        {23, 59, 27, "d1", at(2025, 3, 11, 8, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        startAt(2025, 3, 10, c.hour, c.minute);
        // PushNotification is called directly here, without running frames, so the channel has to
        // be registered by hand first; a notification on an unknown channel is refused.
        Game::MyNotification::CreateChannel();
        control().PushNotification();
        const Json scheduled = file()["scheduled"];
        ASSERT_EQ(scheduled.size(), c.count);
        EXPECT_EQ(scheduled[0]["data"], c.first);
        EXPECT_EQ(scheduled[0]["fireTime"], c.firstFires);
        // The schedule is emptied so that the next case counts its own reminders.
        Game::MyNotification::CancelAll();
    }
}

TEST_F(Reminders, ALaterStartReplacesTheSeriesCountedFromItsOwnDayAlsoWhenTheClockWentBack) {
    startAt(2025, 3, 10, 10, 0);
    control("First");
    frames(110);
    ASSERT_EQ(file()["scheduled"].size(), 28u);

    // The next start comes after the clock was moved back two days.
    startAt(2025, 3, 8, 16, 0);
    // This control sits on a second object while the first still exists, and its series has to
    // take the place of the earlier one in the same file.
    control("Second");
    frames(110);
    const Json scheduled = file()["scheduled"];
    // A start at 16:00 gives 27 reminders. Had the first series stayed, the file would hold 28 +
    // 27 = 55.
    ASSERT_EQ(scheduled.size(), 27u);
    EXPECT_EQ(scheduled[0]["fireTime"], at(2025, 3, 9, 8, 0, 0));
    EXPECT_EQ(scheduled[26]["fireTime"], at(2025, 5, 7, 20, 0, 0));
    // The first control stays the kept one.
    EXPECT_EQ(NotificationControl::Ins()->gameObject().name(), "First");
}

TEST_F(Reminders, TextsAreDrawnFromTheirOwnArrayAndAnEmptyArrayLeavesItsRemindersOut) {
    startAt(2025, 3, 10, 8, 0);
    NotificationControl& c = control();
    c.txt8h = {"wake up", "the city waits"};
    c.txt20h.clear();
    Game::MyNotification::CreateChannel();
    c.PushNotification();
    const Json scheduled = file()["scheduled"];
    // 29 less the 9 evening ones.
    ASSERT_EQ(scheduled.size(), 20u);
    bool sawFirst = false, sawSecond = false;
    for (const Json& n : scheduled) {
        const std::string slot = n["data"];
        // The evening slot of day zero is d0-1 when the midday one is also scheduled, whereas on
        // later days -1 means midday and -2 evening. That is why d0-1 is named separately here.
        EXPECT_FALSE(slot == "d0-1" || slot.ends_with("-2")) << slot;
        const std::string text = n["text"];
        if (slot.ends_with("-1") || slot == "d0") {
            EXPECT_EQ(text, "midday");
        } else {
            EXPECT_TRUE(text == "wake up" || text == "the city waits") << text;
            sawFirst |= text == "wake up";
            sawSecond |= text == "the city waits";
        }
    }
    // Eleven morning reminders remain, for d1, d2, d3, d5 and the seven days from d7 on, and
    // between them both texts have to turn up.
    EXPECT_TRUE(sawFirst && sawSecond);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "No reminder texts for d1-2"));
}

TEST_F(Reminders, ANotificationOnAnUnregisteredChannelIsRefused) {
    Game::LocalNotifications& service = Game::LocalNotifications::of(engine);
    // The refusal is reported by the id -1 together with a logged error, and nothing is added to
    // the schedule.
    EXPECT_EQ(service.SendNotification({"t", "x", "s", "l", {}, "d"}, "other"), -1);
    EXPECT_TRUE(log.has(LogLevel::Error, "Notification channel other is not registered"));
    EXPECT_TRUE(service.scheduled().empty());
    EXPECT_EQ(Game::MyNotification::GetNotificationCallback(), "");
}

}  // namespace
