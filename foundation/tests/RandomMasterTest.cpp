/*
 * Checks the random helpers in two ways. The rule that turns a draw into a pick is tested with
 * given draws and exact answers; the helpers that draw for themselves are repeated many times, and
 * the counts or the set of values seen are compared with what their weights or ranges allow. Bags
 * that hand out elements without repeats are checked one full cycle at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "foundation/common/RandomMaster.hpp"
#include "foundation/common/RandomNoRepeat.hpp"

using KX_Library::Common::RandomMaster;
using KX_Library::Common::RandomNoRepeat;

namespace {

// The fixture seeds the shared generator, so every run draws the same numbers.
class RandomHelpers : public engine::testkit::EngineTest {};

}  // namespace

TEST(RandomPick, EachDrawFallsInTheIntervalOfItsRateOrPastTheEnd) {
    struct Case {
        std::vector<float> rates;
        float draw;
        int pick;
    };
    // Rates are laid end to end from 0: {10, 20} makes 0 to 10 and 10 to 30, upper ends left out.
    // So 10 picks 1, while 45 is past both and gives the list size, 2. A rate of 0 has no width,
    // so even a draw of 0 skips it.
    const Case cases[] = {
        {{50, 50}, 0.0f, 0},  {{50, 50}, 49.99f, 0}, {{50, 50}, 50.0f, 1}, {{50, 50}, 99.99f, 1}, {{50, 50}, 100.0f, 2},
        {{10, 20}, 45.0f, 2}, {{10, 20}, 10.0f, 1},  {{0, 100}, 0.0f, 1},  {{}, 30.0f, 0},        {{100}, 100.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomMaster::PickByRate(c.rates, c.draw), c.pick) << "draw " << c.draw << " over " << c.rates.size();
}

TEST_F(RandomHelpers, PercentageRollsFollowTheirRate) {
    int zero = 0, half = 0, full = 0;
    for (int i = 0; i < 2000; ++i) {
        zero += RandomMaster::RandomRate(0.0f);
        half += RandomMaster::RandomRate(50.0f);
        full += RandomMaster::RandomRate(100.0f);
    }
    // One success at 0 or one failure at 100 fails the test. The count for 50 has a standard
    // deviation of about 22, so 120 leaves more than five of them.
    EXPECT_EQ(zero, 0);
    EXPECT_NEAR(half, 1000, 120);
    EXPECT_EQ(full, 2000);
}

TEST_F(RandomHelpers, WeightedPicksFromListsAndArraysFollowTheWeights) {
    const std::vector<float> weights{20, 30, 50};
    const std::array<float, 2> halves{50, 50};
    std::map<int, int> seen, seenArray;
    for (int i = 0; i < 3000; ++i) {
        ++seen[RandomMaster::RandomRate(weights)];
        ++seenArray[RandomMaster::RandomRate(std::span<const float>(halves))];
    }
    EXPECT_NEAR(seen[0], 600, 120);
    EXPECT_NEAR(seen[1], 900, 150);
    EXPECT_NEAR(seen[2], 1500, 150);
    // Index 3 is the past-the-end result; count looks it up without adding the key, as seen[3]
    // would.
    EXPECT_EQ(seen.count(3), 0u) << "a draw of exactly 100 is too rare to show here";
    EXPECT_NEAR(seenArray[0], 1500, 150);
}

TEST_F(RandomHelpers, RandomElementsCoverTheListAndAnEmptyListGivesTheEmptyValue) {
    const std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomMaster::RandomInList(names));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(RandomMaster::RandomInList(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomMaster::RandomInList(std::vector<int>{}), 0);
    const std::array<int, 1> one{7};
    EXPECT_EQ(RandomMaster::RandomInList(std::span<const int>(one)), 7);
}

TEST_F(RandomHelpers, RangeExceptNeverGivesAnExceptedValueAndExcludesTheEnd) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandomMaster::RandomRangeExcept(0, 5, {1, 3}));
    EXPECT_EQ(seen, (std::set<int>{0, 2, 4}));
    // The range holds -2, -1, 0 and 1; with three of them excepted, -1 is all that is left.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomMaster::RandomRangeExcept(-2, 2, {-2, 0, 1}), -1);
}

TEST_F(RandomHelpers, NoRepeatBagsReturnEachElementOncePerCycle) {
    RandomNoRepeat<int> bag({1, 2, 3});
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<int> drawn{bag.Random(), bag.Random(), bag.Random()};
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3})) << "cycle " << cycle;
        // The last draw of a cycle leaves the working list empty, so the refill falls to the next
        // draw.
        EXPECT_TRUE(bag.ListTemp().empty());
    }
    RandomNoRepeat<std::string> withDuplicates({"x", "x", "y"});
    std::vector<std::string> drawn{withDuplicates.Random(), withDuplicates.Random(), withDuplicates.Random()};
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"x", "x", "y"}));
}

TEST_F(RandomHelpers, AnEmptyNoRepeatBagKeepsGivingTheEmptyValue) {
    RandomNoRepeat<std::string> bag({});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bag.Random(), "");
}
