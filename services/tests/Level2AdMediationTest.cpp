/*
 * Checks how the second ad network competes with the mediation. EcpmSearch() is tested alone with
 * a table; the LevelTwo tests run the whole path: a mediation load gives an eCPM, that plus a
 * margin is the target, the floors from the target upwards form a window, and the network is asked
 * from the window's top down until a unit fills. At show time the held ad is used only if its
 * floor beats the mediation ad's eCPM plus the margin; deltaEcpm, the margin, is shared by
 * interstitial and rewarded. Unit names carry ten times the floor, so u80 is floor 8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/tests/AdsBackEndFixture.hpp"

using Game::AdsManager;
using Game::FloorStructID;
using Game::Level2AdMediation;
using MediationFill = engine::SimulatedAdMediationSdk::Fill;
using NetworkFill = engine::SimulatedSecondAdNetworkSdk::Fill;

namespace {

std::vector<FloorStructID> floors(const std::vector<float>& values) {
    std::vector<FloorStructID> list;
    for (float v : values) {
        FloorStructID entry;
        entry.SetId("u" + std::to_string(static_cast<int>(v * 10)));
        entry.SetValue(v);
        list.push_back(entry);
    }
    return list;
}

std::vector<float> values(const std::vector<FloorStructID>& list) {
    std::vector<float> out;
    for (const FloorStructID& e : list) out.push_back(e.Value());
    return out;
}

TEST(EcpmSearch, TheWindowStartsAtTheFirstFloorThatReachesTheTarget) {
    struct Case {
        std::vector<float> list;
        float target;
        int maxJump;
        std::vector<float> window;
    };
    // The lists are ascending. A floor equal to the target counts, so target 4 with maxJump 2
    // gives 4, 8. maxJump limits the number of floors, and the list's end may cut the window
    // shorter, so target 9 with maxJump 4 gives only 16. Equal floors are separate entries, and a
    // target above the top floor, maxJump 0 or an empty list gives an empty window.
    const std::vector<Case> cases = {
        {{1, 2, 4, 8, 16}, 3.0f, 3, {4, 8, 16}},
        {{1, 2, 3}, 3.5f, 3, {}},
        {{1, 2, 4, 8, 16}, 4.0f, 2, {4, 8}},
        {{1, 2, 2, 2, 5}, 2.0f, 2, {2, 2}},
        {{1, 2, 4, 8, 16}, 0.0f, 2, {1, 2}},
        {{1, 2, 4, 8, 16}, 9.0f, 4, {16}},
        {{1, 2, 4}, 1.0f, 0, {}},
        {{}, 1.0f, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values(Level2AdMediation::EcpmSearch(floors(c.list), c.target, c.maxJump)), c.window)
            << "target " << c.target << " maxJump " << c.maxJump;
}

// Floors 1, 2, 4, 8, 16 for both formats (units "u10" ... "u160"), the given margin.
std::string admob(bool percentage, float added, int maxJump = 3) {
    // The floors are listed out of order, while the tests expect ascending windows such as 4, 8,
    // 16, so the configuration has to be sorted before the search.
    const std::string list = R"([{"id":"u80","value":8},{"id":"u10","value":1},{"id":"u160","value":16},)"
                             R"({"id":"u20","value":2},{"id":"u40","value":4}])";
    return R"({"listInterstitialIds":)" + list + R"(,"listRewardIds":)" + list +
           R"(,"isPercentageAddedValue":)" + (percentage ? "true" : "false") +
           R"(,"addedValue":)" + std::to_string(added) + R"(,"maxJump":)" + std::to_string(maxJump) +
           R"(,"enableInterstitialFloor":true,"enableRewardFloor":true})";
}

class LevelTwo : public services_test::AdsBackEnds {
protected:
    // Level 2 with the mediation's interstitial and rewarded eCPMs given.
    void startWith(double interEcpm, double rewardEcpm, bool percentage = false, float added = 0.0f) {
        // eCPM is the price of a thousand impressions and the SDK reports revenue per impression,
        // so 3.0 becomes 0.003. Only the first load of each unit is scripted; a reload gets the
        // fallback answer.
        mediation->script("fa", {MediationFill{true, interEcpm / 1000.0}});
        mediation->script("rw", {MediationFill{true, rewardEcpm / 1000.0}});
        start(1, services_test::policyText(false), admob(percentage, added));
        settle(20);
    }
    std::vector<std::string> networkLoads(const std::string& prefix = "u") const {
        // Both formats use the same unit names, so this list cannot tell their loads apart. A test
        // that follows the interstitial walk alone gives the rewarded ad an eCPM above 16, for
        // which no window opens.
        std::vector<std::string> out;
        for (const std::string& unit : network->loadedUnits())
            if (unit.rfind(prefix, 0) == 0) out.push_back(unit);
        return out;
    }
};

TEST_F(LevelTwo, TheWaterfallTriesTheWindowFromTheHighestFloorDownUntilOneFills) {
    network->script("u160", {NetworkFill{false}, NetworkFill{false}});
    network->script("u80", {NetworkFill{false}, NetworkFill{false}});
    startWith(3.0, 100.0);  // no rewarded floor reaches 100: only the interstitial walks
    EXPECT_EQ(values(level2->_floorInterListIds), (std::vector<float>{4, 8, 16}));
    EXPECT_EQ(networkLoads(), (std::vector<std::string>{"u160", "u80", "u40"}));
    EXPECT_DOUBLE_EQ(level2->_floorInterEcpm, 4.0);
    ASSERT_NE(lastEvent("load_fa_admob_success"), nullptr);
    EXPECT_EQ(eventCount("load_fa_admob_fail"), 2);
    // admob_order is the position in the window, not the number of the try: 16 was asked first
    // with order 2, and 4, the lowest floor in the window, has order 0.
    EXPECT_EQ(lastEvent("load_fa_admob_success")->parameters,
              (std::vector<Game::AnalyticsParameter>{{"value", 4.0}, {"admob_order", 0}}));
    EXPECT_EQ(analytics->events[0].name, "load_fa_admob_fail");
    EXPECT_EQ(analytics->events[0].parameters,
              (std::vector<Game::AnalyticsParameter>{{"value", 16.0}, {"admob_order", 2}}));
}

TEST_F(LevelTwo, AUsedUpWindowWaitsForTheNextMediationLoad) {
    network->fallback.fills = false;
    startWith(3.0, 100.0);
    EXPECT_EQ(networkLoads(), (std::vector<std::string>{"u160", "u80", "u40"})) << "rewarded target 100: no window";
    // The order counts down from 2 and is below zero once the last floor has failed, which marks
    // the window as used up.
    EXPECT_LT(level2->_floorInterOrder, 0);
    play(5.0f);
    EXPECT_EQ(networkLoads().size(), 3u) << "nothing more until the mediation loads again";

    int steps = 0;
    AdsManager::ShowInterstitial("p", [&steps] { ++steps; });
    settle();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(eventCount("show_fa_max"), 1) << "the second network has nothing: the mediation ad shows";
    EXPECT_EQ(networkLoads().size(), 6u) << "the reload's eCPM (default fill) opened a new window";
}

TEST_F(LevelTwo, BothNetworksFailingShowNothingButTheStepStillRuns) {
    network->fallback.fills = false;
    mediation->fallback.fills = false;
    // start() is called directly because startWith() would script a successful first load for the
    // mediation.
    start(1, services_test::policyText(false), admob(false, 0.0f));
    settle(20);
    int steps = 0;
    AdsManager::ShowInterstitial("p", [&steps] { ++steps; });
    int rewards = 0;
    AdsManager::ShowRewardVideo("gems", [&rewards] { ++rewards; });
    settle();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(eventCount("show_fa_max") + eventCount("show_fa_admob"), 0);
    EXPECT_FALSE(AdsManager::IsRewardedReady());
}

TEST_F(LevelTwo, APercentageMarginRaisesTheTargetAndTheHeldAdShowsWhileItBeatsIt) {
    startWith(5.0, 0.0, /*percentage=*/true, 10.0f);
    EXPECT_DOUBLE_EQ(level2->deltaEcpm, 0.0) << "the rewarded load (eCPM 0) came last and set the margin";
    // The interstitial load came first: margin 0.5, target 5.5, window 8, 16.
    EXPECT_EQ(values(level2->_floorInterListIds), (std::vector<float>{8, 16}));
    // u160 is asked first and fills, so 16 is held; at the show it has to beat only 5 + 0, since
    // the later rewarded load reset the shared margin.
    EXPECT_DOUBLE_EQ(level2->_floorInterEcpm, 16.0);

    play(3.0f);
    AdsManager::ShowInterstitial("p");
    settle();
    ASSERT_NE(lastEvent("show_fa_admob"), nullptr);
    EXPECT_EQ(lastEvent("show_fa_admob")->parameters, (std::vector<Game::AnalyticsParameter>{{"value", 16.0}}));
    EXPECT_EQ(ads->GetInterstitialCount(), 1) << "the impression counts";
    EXPECT_GE(ads->lastTime, 3.0f) << "the close moved the pacing clock";
    EXPECT_TRUE(level2->isTimerBlockActive);
    ASSERT_FALSE(analytics->revenues.empty());
    EXPECT_EQ(analytics->revenues.back().source, "admob_sdk");
    EXPECT_DOUBLE_EQ(analytics->revenues.back().revenue, 0.001);
}

TEST_F(LevelTwo, ARewardedLoadRaisesTheSharedMarginSoTheHeldInterstitialStaysHeldUnshown) {
    // One failure for each unit is enough: the rewarded target is 100 + 10 = 110, above the top
    // floor, so only the interstitial walk uses these answers.
    network->script("u160", {NetworkFill{false}});
    network->script("u80", {NetworkFill{false}});
    // Interstitial eCPM 3, margin 10 %: target 3.3, window 4, 8, 16; 16 and 8 fail, 4 fills.
    // Rewarded eCPM 100: the shared margin becomes 10, so the interstitial's target is 13.
    startWith(3.0, 100.0, /*percentage=*/true, 10.0f);
    ASSERT_TRUE(level2->FloorInterIsReady());
    ASSERT_DOUBLE_EQ(level2->_floorInterEcpm, 4.0);
    EXPECT_DOUBLE_EQ(level2->deltaEcpm, 10.0);

    AdsManager::ShowInterstitial("p");
    settle();
    EXPECT_EQ(eventCount("show_fa_max"), 1) << "4 < 3 + 10: the mediation ad shows";
    EXPECT_EQ(eventCount("show_fa_admob"), 0);
    EXPECT_TRUE(level2->FloorInterIsReady()) << "the second network's ad stays held";
    EXPECT_EQ(networkLoads(), (std::vector<std::string>{"u160", "u80", "u40"}))
        << "the held ad beats the reloaded mediation ad's target, so nothing more loads";
}

TEST_F(LevelTwo, ASecondNetworkRewardIsPaidOnceAndMakesTheButtonReady) {
    network->delivery.mode = engine::SimulatedDelivery::Mode::Worker;
    start(1, services_test::policyText(false), admob(false, 0.0f));
    settle(30);
    // IsRewardedReady() alone could be true because of the mediation's ad, so the second network's
    // own ad is checked first.
    ASSERT_TRUE(level2->FloorRewardIsReady());
    EXPECT_TRUE(AdsManager::IsRewardedReady());
    int rewards = 0;
    AdsManager::ShowRewardVideo("money", [&rewards] { ++rewards; });
    settle(20);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(eventCount("show_reward_admob"), 1);
    EXPECT_EQ(ads->GetRewardCount(), 1);
}

TEST_F(LevelTwo, NothingLoadsFromTheSecondNetworkBeforeItIsInitialised) {
    network->initializes = false;
    // With the network ready, these eCPMs would open the windows 4, 8, 16 and 1, 2, 4, so the
    // empty load list is due to the absent initialisation alone.
    startWith(3.0, 0.0);
    EXPECT_TRUE(network->loadedUnits().empty());
    EXPECT_FALSE(level2->_floorInterIsLoading);
}

}  // namespace
