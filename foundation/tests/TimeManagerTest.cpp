/*
 * Checks the cooldown, new-day and first-game dates of TimeManager against a wall clock that moves
 * only when a test advances it. Cooldown stamps are UTC file times, while days and the first-game
 * date follow local time. The first-game date lives both in the stored profile and in a static
 * cache, so the tests reset the cache's flag to imitate a new start of the game.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/io/Preferences.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/TimeManager.hpp"

using namespace engine;
using Game::TimeManager;
using Profile = Game::BaseProfile;

namespace {

constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;

class TimeManagerTest : public testkit::EngineTest {
protected:
    // The clock stands one minute before local midnight but three hours before the UTC one, so a
    // day change counted in UTC would show. The loaded flag is static and outlives a test, hence
    // the reset here and in the destructor.
    TimeManagerTest() {
        wallClock.set(DateTime::fromParts(2025, 3, 10, 20, 59, 0, 0, DateKind::Utc));
        wallClock.setOffsetMinutes(180);  // 23:59 local
        TimeManager::dateTimeOfTheFirstGameLoaded = false;
    }
    ~TimeManagerTest() override { TimeManager::dateTimeOfTheFirstGameLoaded = false; }
};

TEST_F(TimeManagerTest, StampsAreFileTimesOfNow) {
    EXPECT_EQ(TimeManager::CurrentFileTime(), wallClock.utcNow().ticks - DateTime::kTicksTo1601);
}

// A cooldown runs while less than its length has passed: with 2 s it holds after 1 s and is over
// at exactly 2 s.
TEST_F(TimeManagerTest, ACooldownOfZeroIsOverFromItsStart) {
    const std::int64_t now = TimeManager::CurrentFileTime();
    EXPECT_FALSE(TimeManager::OnCoolDown(now, 0));
    EXPECT_FALSE(TimeManager::OnCoolDown(now - kSecond, 0));
    EXPECT_TRUE(TimeManager::OnCoolDown(now - kSecond, 2));
    EXPECT_FALSE(TimeManager::OnCoolDown(now - 2 * kSecond, 2));
}

// Rounding down instead would turn the -0.5 s row into -1 and the -5.2 s row into -6.
TEST_F(TimeManagerTest, TheRemainingCooldownIsInWholeSecondsTowardZero) {
    const std::int64_t now = TimeManager::CurrentFileTime();
    const std::pair<std::int64_t, std::int32_t> table[] = {
        {now - 100 * kSecond + 109 * kSecond / 10, 10},  // 10.9 s left
        {now - 60 * kSecond - kSecond / 2, 0},           // 0.5 s after the end
        {now - 60 * kSecond - 52 * kSecond / 10, -5},    // 5.2 s after the end
        {now, 60},
    };
    for (const auto& [start, remaining] : table) {
        // The first row is built for a cooldown of 100 s, the others for 60 s.
        const std::int64_t cooldown = start == table[0].first ? 100 : 60;
        EXPECT_EQ(TimeManager::RemainingCooldawn(start, cooldown), remaining) << start;
    }
}

// The sum of start and cooldown would not fit in 64 bits here, and the result is held to the
// 32-bit range at both ends.
TEST_F(TimeManagerTest, HugeCooldownsNeitherOverflowNorWrap) {
    const std::int64_t now = TimeManager::CurrentFileTime();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(TimeManager::OnCoolDown(now, kMax));
    EXPECT_EQ(TimeManager::RemainingCooldawn(now, kMax), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TimeManager::RemainingCooldawn(0, -kMax), std::numeric_limits<std::int32_t>::min());
}

TEST_F(TimeManagerTest, ANewDayBeginsAtLocalMidnight) {
    const std::int64_t at2359 = TimeManager::CurrentFileTime();
    EXPECT_FALSE(TimeManager::AnotherDay(at2359));
    wallClock.advance(59.0);
    EXPECT_FALSE(TimeManager::AnotherDay(at2359));
    wallClock.advance(1.0);  // 00:00 local, still 21:00 UTC
    EXPECT_TRUE(TimeManager::AnotherDay(at2359));
    EXPECT_TRUE(TimeManager::AnotherDay(0));  // 1601
    // A stamp ten seconds ahead still lies in the same local day.
    EXPECT_FALSE(TimeManager::AnotherDay(TimeManager::CurrentFileTime() + 10 * kSecond));
}

// The low stamp reads as a long past day, the high one as a day still to come, and a future day
// does not count as another day.
TEST_F(TimeManagerTest, AStampOutsideTheCalendarIsLoggedAndReadAsItsNearestEnd) {
    EXPECT_TRUE(TimeManager::AnotherDay(-5));
    EXPECT_FALSE(TimeManager::AnotherDay(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(TimeManagerTest, AFreshProfileTakesNowAsTheFirstGameAndKeepsIt) {
    EXPECT_FALSE(Profile::HasKey("RetentionDateOfTheFirstGame"));
    const DateTime first = TimeManager::GetDateOfTheFirstGame();
    EXPECT_EQ(first, wallClock.localNow());
    // The stored key carries the v1_3_ prefix that callers of HasKey and StoreValue leave out, and
    // the date keeps its local offset.
    EXPECT_EQ(engine.prefs().getString("v1_3_RetentionDateOfTheFirstGame"),
              "{\"$content\":\"2025-03-10T23:59:00.0000000+03:00\",\"$type\":\"System.DateTime\"}");
    EXPECT_EQ(TimeManager::GetHoursFromFirstGame(), 0);

    // Only full hours count: 5 h 59 min gives 5, and one minute more gives 6.
    wallClock.advance(5.0 * 3600 + 59 * 60);
    EXPECT_EQ(TimeManager::GetDateOfTheFirstGame(), first);
    EXPECT_EQ(TimeManager::GetHoursFromFirstGame(), 5);
    wallClock.advance(60);
    EXPECT_EQ(TimeManager::GetHoursFromFirstGame(), 6);
}

TEST_F(TimeManagerTest, TheCachedDateHidesALaterStoreUntilTheNextStart) {
    TimeManager::GetDateOfTheFirstGame();
    const DateTime first = TimeManager::GetDateOfTheFirstGame();  // loads the cache
    const DateTime other = DateTime::fromParts(2020, 1, 1, 0, 0, 0, 0, DateKind::Local);
    // Saving writes the profile but leaves the cache alone, so the getter and the loader disagree
    // until the flag is cleared.
    TimeManager::SaveDateOfTheFirstGame(other);
    EXPECT_EQ(TimeManager::GetDateOfTheFirstGame(), first);
    EXPECT_EQ(TimeManager::LoadDateOfTheFirstGame(), other);
    TimeManager::dateTimeOfTheFirstGameLoaded = false;  // a new start
    EXPECT_EQ(TimeManager::GetDateOfTheFirstGame(), other);
}

TEST_F(TimeManagerTest, WithNoReadableDateTheLoadGivesNow) {
    EXPECT_EQ(TimeManager::LoadDateOfTheFirstGame(), wallClock.localNow());
    // The key now exists but holds text that is no date, which ends in the same fallback as a
    // missing key.
    Profile::StoreValue(std::string("not a date"), "RetentionDateOfTheFirstGame");
    EXPECT_EQ(TimeManager::LoadDateOfTheFirstGame(), wallClock.localNow());
}

}  // namespace
