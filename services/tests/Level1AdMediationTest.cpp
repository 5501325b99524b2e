/*
 * Plays the first mediation level through the AdsManager facade against a simulated SDK and reads
 * the result from the SDK's load and show counters, kept per unit: oa for app-open, fa for
 * interstitial, rw for rewarded and bn for the banner. Scripted answers are set before start(0),
 * because the first loads are asked for during the settle() that follows. Waits are checked with
 * play(), which moves game time, and a trip to the background is engine.pause(true) followed by
 * engine.pause(false).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Preferences.hpp"
#include "services/tests/AdsBackEndFixture.hpp"

using engine::BannerAnchor;
using engine::MediationFormat;
using Fill = engine::SimulatedAdMediationSdk::Fill;
using ShowEnd = engine::SimulatedAdMediationSdk::ShowEnd;
using Game::AdsManager;

namespace {

class LevelOne : public services_test::AdsBackEnds {};

TEST_F(LevelOne, StartsTheSdkWithTheKeyAndKeepsEveryFormatLoaded) {
    start(0);
    EXPECT_EQ(mediation->startedWithKey(), "max-key");
    EXPECT_EQ(mediation->loads("fa"), 0) << "nothing loads before the SDK reports that it is initialised";
    settle();
    EXPECT_TRUE(level1->isInitMediationComplete);
    for (const char* unit : {"oa", "fa", "rw", "bn"}) EXPECT_EQ(mediation->loads(unit), 1) << unit;
    EXPECT_TRUE(level1->IsOpenAppReady());
    EXPECT_TRUE(AdsManager::IsRewardedReady());
    EXPECT_EQ(mediation->bannerExtra("bn", "adaptive_baner"), "true");
    EXPECT_TRUE(mediation->bannerShown("bn")) << "auto-show with the native banner off";
    EXPECT_TRUE(level1->isShowingBannerMediation);
}

TEST_F(LevelOne, TheBannerSitsAtTheTopOnlyForPositionZeroAndIsNotCreatedWhenOff) {
    struct Case {
        bool banner;
        int pos;
        std::optional<BannerAnchor> anchor;
    };
    for (const Case& c : {Case{true, 0, BannerAnchor::TopCenter}, Case{true, 1, BannerAnchor::BottomCenter},
                          Case{true, 7, BannerAnchor::BottomCenter}, Case{false, 0, std::nullopt}}) {
        // Each row gets its own SDK and its own level, so a banner left by the row before cannot
        // answer for this one. The level must hold its SDK and be set as Level1MediationIns before
        // start(), or start() would drive the previous row's level.
        auto sdk = std::make_shared<engine::SimulatedAdMediationSdk>();
        Game::Level1AdMediation& level = object("Level").addComponent<Game::Level1AdMediation>();
        level.mediationSdk = sdk;
        ads->Level1MediationIns = &level;
        start(0, services_test::policyText(c.banner, c.pos));
        settle();
        EXPECT_EQ(sdk->bannerAnchor("bn"), c.anchor) << "pos " << c.pos << " banner " << c.banner;
        if (!c.banner) {
            AdsManager::ShowBanner();
            EXPECT_FALSE(sdk->bannerShown("bn")) << "the facade's banner operations do nothing";
        }
    }
}

// The game time of every load of `unit` while `seconds` of quarter-second frames run.
std::vector<float> loadTimes(services_test::AdsBackEnds& test, engine::SimulatedAdMediationSdk& sdk,
                             const std::string& unit, float seconds, const std::function<float()>& now,
                             const std::function<void()>& step) {
    std::vector<float> times;
    int seen = sdk.loads(unit);
    for (float t = 0; t < seconds; t += 0.25f) {
        step();
        // The time is read after the step that revealed the load, so an entry can be up to one
        // 0.25 s frame late, and two loads within one step would give one entry.
        if (sdk.loads(unit) != seen) {
            seen = sdk.loads(unit);
            times.push_back(now());
        }
    }
    (void)test;
    return times;
}

TEST_F(LevelOne, FailedLoadsRetryAfterDoublingDelaysThatStartOverAfterALoad) {
    // Seven failures give seven retry gaps: 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, which fits in
    // the 200 s run below with room for frame rounding. The delay doubles up to 64 s and then
    // stays there.
    std::vector<Fill> answers(7, Fill{false});
    answers.push_back(Fill{});       // the eighth load fills
    answers.push_back(Fill{false});  // and the next one fails again
    mediation->script("fa", answers);
    start(0);
    settle();
    ASSERT_EQ(mediation->loads("fa"), 1);
    // Load 1 happened while settling, before loadTimes() takes its baseline, so its time is taken
    // here and put at the front: times[0] is load 1 and times[7] is load 8.
    const float first = gameTime();
    std::vector<float> times = loadTimes(*this, *mediation, "fa", 200.0f, [this] { return gameTime(); },
                                         [this] { frame(0.25f); });
    times.insert(times.begin(), first);
    // Load 9 comes after the show that uses load 8's ad.
    ASSERT_GE(times.size(), 8u);
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const float gap = times[i + 1] - times[i];
        EXPECT_GE(gap, expected[i] - 0.01f) << "retry " << i + 1;
        EXPECT_LE(gap, expected[i] + 0.6f) << "retry " << i + 1;
    }
    EXPECT_EQ(level1->interstitialRetryAttempt, 0) << "the eighth load filled";

    AdsManager::ShowInterstitial("p");  // shows load 8's ad; the reload (9) fails
    settle();
    EXPECT_EQ(level1->interstitialRetryAttempt, 1);
    const int before = mediation->loads("fa");
    // 1.5 s is short of the 2 s delay; the further 1 s brings the wait to 2.5 s. Had the delay
    // gone on from the earlier failures it would still be 64 s and no load would follow.
    play(1.5f);
    EXPECT_EQ(mediation->loads("fa"), before);
    play(1.0f);
    EXPECT_EQ(mediation->loads("fa"), before + 1) << "a failure after a load waits 2 s again";
}

TEST_F(LevelOne, RetriesWaitInGameTimeAndHoldWhileTheGameIsPaused) {
    mediation->script("rw", {Fill{false}});
    start(0);
    settle();
    engine.time().setScale(0.0f);
    // 10 s is far beyond the first 2 s delay, so only the stopped game clock can explain that no
    // second load is made.
    play(10.0f);
    EXPECT_EQ(mediation->loads("rw"), 1) << "a paused game holds the retry";
    engine.time().setScale(1.0f);
    play(3.0f);
    EXPECT_EQ(mediation->loads("rw"), 2);
}

TEST_F(LevelOne, AShownInterstitialCountsPaysAndMovesThePacingClockWhenDismissed) {
    mediation->fallback.revenue = 0.004;
    mediation->fallback.network = "NetA";
    start(0);
    settle();
    play(6.0f);
    int steps = 0;
    AdsManager::ShowInterstitial("p", [&steps] { ++steps; });
    // Checked before settle(): the step runs within the ShowInterstitial() call and does not wait
    // for the ad to be closed.
    EXPECT_EQ(steps, 1);
    settle();
    EXPECT_EQ(ads->GetInterstitialCount(), 1);
    EXPECT_FLOAT_EQ(ads->lastTime, AdsManager::PlayTime());
    EXPECT_GT(ads->lastTime, 0.0f);
    ASSERT_EQ(analytics->revenues.size(), 1u);
    EXPECT_EQ(analytics->revenues[0].source, "applovin_max_sdk");
    EXPECT_EQ(analytics->revenues[0].currency, "USD");
    EXPECT_EQ(analytics->revenues[0].network, "NetA");
    EXPECT_DOUBLE_EQ(analytics->revenues[0].revenue, 0.004);
    EXPECT_EQ(mediation->loads("fa"), 2) << "reloaded after the dismissal";
}

// The continuation is paid for a completed ad only: closing early or failing to display gives 0
// runs. In all four rows the used ad is replaced by exactly one new load.
TEST_F(LevelOne, ARewardedContinuationRunsOnceOnEveryOutcome) {
    struct Case {
        const char* name;
        ShowEnd end;
        engine::SimulatedDelivery::Mode delivery;
        int runs;
    };
    using Mode = engine::SimulatedDelivery::Mode;
    for (const Case& c : {Case{"completed", ShowEnd::Completed, Mode::InCall, 1},
                          Case{"completed, told from a worker thread", ShowEnd::Completed, Mode::Worker, 1},
                          Case{"closed early", ShowEnd::ClosedEarly, Mode::InCall, 0},
                          Case{"failed to display", ShowEnd::FailsToDisplay, Mode::Worker, 0}}) {
        auto sdk = std::make_shared<engine::SimulatedAdMediationSdk>();
        sdk->delivery.mode = c.delivery;
        sdk->showEnd = c.end;
        Game::Level1AdMediation& level = object("Level").addComponent<Game::Level1AdMediation>();
        level.mediationSdk = sdk;
        ads->Level1MediationIns = &level;
        start(0);
        settle();
        const int loadsBefore = sdk->loads("rw");
        int runs = 0;
        AdsManager::ShowRewardVideo("money", [&runs] { ++runs; });
        settle(20);
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(sdk->loads("rw"), loadsBefore + 1) << c.name << ": reloaded at once";
        // Another show would expose a continuation left over from the first. In the completed rows
        // this second ad completes too, so runs has to stay at 1 and not become 2.
        AdsManager::ShowRewardVideo("money", nullptr);  // clears a pending continuation
        settle(20);
        EXPECT_EQ(runs, c.runs) << c.name << ": nothing is paid twice";
    }
}

TEST_F(LevelOne, AppOpenAdsStayAwayForFourSecondsOfGameTimeAfterAFullScreenAd) {
    // The ad stays open until Hide() closes it, so the test decides when the block period starts:
    // 3 s after the close is inside the 4 s, 3 + 2 = 5 s is past it.
    mediation->showEnd = ShowEnd::StaysOpen;
    start(0);
    settle();
    engine.pause(true);
    engine.pause(false);  // the first resume after start never shows
    AdsManager::ShowInterstitial("p");
    settle();
    EXPECT_TRUE(level1->isBlockAppOpenAfterAds) << "blocked while the interstitial shows";
    mediation->Hide(MediationFormat::Interstitial, "fa");
    settle(2);
    play(3.0f);
    engine.pause(true);
    engine.pause(false);
    EXPECT_EQ(mediation->shows("oa"), 0) << "3 s after the close: no app-open ad";
    play(2.0f);
    engine.pause(true);
    engine.pause(false);
    EXPECT_EQ(mediation->shows("oa"), 1) << "5 s after: the loaded app-open ad shows";
}

TEST_F(LevelOne, WithShowAfterFullScreenAdsAnAppOpenAdFollowsEveryDismissal) {
    start(0, services_test::policyText(true, 1, true, true, /*afterFullScreen=*/true));
    settle();
    AdsManager::ShowInterstitial("p");
    settle();
    EXPECT_EQ(mediation->shows("oa"), 1) << "despite the block";
    AdsManager::ShowRewardVideo("", nullptr);
    settle();
    EXPECT_EQ(mediation->shows("oa"), 2);
}

TEST_F(LevelOne, AClosedAppOpenAdHandsOverToTheSecondNetworkWhenThePolicyWantsTwo) {
    start(0, services_test::policyText(true, 1, true, true, false, /*afterAppOpen=*/true));
    settle();
    ASSERT_NE(controller->appOpenAd, nullptr) << "the second network loaded its app-open ad";
    AdsManager::ShowOpenApp();
    settle();
    EXPECT_EQ(mediation->shows("oa"), 1);
    EXPECT_TRUE(controller->isOpenAdsJustOpened) << "the second network's app-open ad followed";
}

TEST_F(LevelOne, AShowAskedDuringAShowAndABackgroundTripDuringAnAdShowNothingMore) {
    mediation->showEnd = ShowEnd::StaysOpen;
    start(0);
    settle();
    engine.pause(true);
    engine.pause(false);  // the first resume after start
    int steps = 0;
    AdsManager::ShowInterstitial("p", [&steps] { ++steps; });
    settle();
    // No ad is ready for this second request, yet its step still runs, so the caller's flow goes
    // on without an ad.
    AdsManager::ShowInterstitial("p", [&steps] { ++steps; });
    settle();
    EXPECT_EQ(steps, 2) << "each step runs once";
    EXPECT_EQ(mediation->shows("fa"), 1) << "the open ad's slot is empty until it reloads";
    EXPECT_EQ(ads->GetInterstitialCount(), 1);

    engine.pause(true);  // the player leaves the app while the ad is open
    engine.pause(false);
    settle();
    EXPECT_EQ(mediation->shows("oa"), 0) << "no app-open ad over a full-screen ad";
}

TEST_F(LevelOne, ARemoteConfigurationThatTurnsInterstitialsOffStopsThemAndStillRunsTheStep) {
    start(0);
    settle();
    AdsManager::ShowInterstitial("p");
    settle();
    ASSERT_EQ(mediation->shows("fa"), 1);
    const std::string off = [] {
        std::string p = services_test::policyText();
        // 27 is the length of the matched text including true. If policyText() stopped containing
        // it, find() would return npos and replace() would throw std::out_of_range, so the test
        // cannot go on with an unchanged policy.
        p.replace(p.find(R"("isEnableInterstitial":true)"), 27, R"("isEnableInterstitial":false)");
        return p;
    }();
    // A second Init() on the running service swaps in the new policy; the app-open load count
    // below stays at 1 because the formats are not started over.
    AdsManager::Init(services_test::networkText(0), off);
    settle();
    int steps = 0;
    AdsManager::ShowInterstitial("p", [&steps] { ++steps; });
    settle();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(mediation->shows("fa"), 1);
    EXPECT_EQ(mediation->loads("oa"), 1) << "a second start does not start the formats again";
}

}  // namespace
