/*
 * Drives the app-open ad controller through simulated time against a simulated ad network, from
 * the first load to the close and the retries. The fixture turns the start ad on and leaves a
 * shown ad on screen until a test closes it. Tests then watch two things: the flag that says an ad
 * has just opened, and the engine's time scale, which is 0 while the ad is up. A close or a load
 * answer takes effect only after further frames, so the tests run frames before they look.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/config/NetConfigsSO.hpp"
#include "services/tests/AdsBackEndFixture.hpp"

using Game::AdsManager;
using Game::AppOpenAdController;
using NetworkFill = engine::SimulatedSecondAdNetworkSdk::Fill;
using ShowEnd = engine::SimulatedSecondAdNetworkSdk::ShowEnd;
using Mode = engine::SimulatedDelivery::Mode;

namespace {

// The settings are changed in the constructor, before a test runs its first frame, so the
// controller finds them when it starts.
class AppOpen : public services_test::AdsBackEnds {
protected:
    AppOpen() {
        Game::NetConfigsSO* settings = Game::NetConfigsSO::Ins();
        settings->useAppOpenAd = true;
        // Seconds the start waits for an ad. The late-load test relies on this number: it plays 1
        // s and then 3 s before letting the ad arrive.
        settings->waitAppOpenTimer = 3.0f;
        settings->appOpenIdAndroid = "open-unit";
        network->showEnd = ShowEnd::StaysOpen;
    }
    float scale() { return engine.time().scale(); }
};

TEST_F(AppOpen, AnAdThatLoadsInTimeShowsOnceAtStartWithGameTimeFrozenUntilTheFrameAfterItCloses) {
    play(1.0f);
    EXPECT_TRUE(controller->isInitNetworkComplete);
    EXPECT_EQ(network->loadedUnits(), (std::vector<std::string>{"open-unit"}));
    EXPECT_TRUE(controller->isOpenAdsJustOpened) << "shown at start";
    EXPECT_EQ(scale(), 0.0f);
    play(10.0f);
    EXPECT_EQ(scale(), 0.0f) << "frozen while on screen";

    network->closeOpenAd();
    frame();  // the close is handled from the facade's queue
    EXPECT_TRUE(controller->isOpenAdsClose);
    // The scale comes back one frame later than the close is noticed, so checking it right after
    // the first frame would be too early.
    frame();
    EXPECT_EQ(scale(), 1.0f);
    // One load for the start and one after the close.
    EXPECT_EQ(network->loadedUnits().size(), 2u) << "a new ad loads after the close";
}

TEST_F(AppOpen, ClosingGivesBackTheTimeScaleTheGameHadWhenTheAdOpened) {
    // The game was paused (scale 0) or slowed when the resume showed the ad.
    for (float before : {0.0f, 0.5f}) {
        play(1.0f);  // the start's ad, closed at once
        network->closeOpenAd();
        settle();
        // Set before the show, because the controller has to remember the scale that is in force
        // when the ad opens. Restoring a fixed 1 would pass neither round.
        engine.time().setScale(before);
        frame();
        controller->ShowAppOpenAd();
        ASSERT_TRUE(controller->isOpenAdsJustOpened) << "a new ad was loaded";
        EXPECT_EQ(scale(), 0.0f);
        network->closeOpenAd();
        settle();
        EXPECT_EQ(scale(), before) << "the pause is not lifted by an ad";
        // Puts normal time back for the next round, which begins by playing a second.
        engine.time().setScale(1.0f);
    }
}

// The just-opened flag outlives the ad, and while it is set a request for level 1's own app-open
// ad is refused. The hold is counted in game time, so it runs only once the scale is back.
TEST_F(AppOpen, ForFiveSecondsOfGameTimeAfterTheCloseLevelOneShowsNoAppOpenAd) {
    start(0);
    settle();
    ASSERT_TRUE(controller->isOpenAdsJustOpened);
    network->closeOpenAd();
    settle();
    ASSERT_EQ(scale(), 1.0f);
    AdsManager::ShowOpenApp();
    settle();
    EXPECT_EQ(mediation->shows("oa"), 0);
    // Half a second more than the hold, so that frame steps cannot leave the check just short of
    // its end.
    play(5.5f);
    EXPECT_FALSE(controller->isOpenAdsJustOpened);
    AdsManager::ShowOpenApp();
    EXPECT_EQ(mediation->shows("oa"), 1);
}

TEST_F(AppOpen, AnAdThatLoadsAfterTheWaitIsNotShownAtStartButStaysLoaded) {
    // Held answers wait until they are released, which lets the test delay the network's start and
    // the ad's load separately.
    network->delivery.mode = Mode::Held;
    play(1.0f);
    network->delivery.releaseHeld(/*onWorker=*/true);  // the network is initialised; the ad's load is held
    play(3.0f);
    EXPECT_EQ(network->delivery.held(), 1u);
    network->delivery.releaseHeld(/*onWorker=*/true);  // the load answers after the wait
    settle();
    // The start's one chance is marked as used although no ad was shown, so the late ad cannot pop
    // up in the middle of play.
    EXPECT_TRUE(controller->isShowFirstTime);
    EXPECT_NE(controller->appOpenAd, nullptr);
    EXPECT_FALSE(controller->isOpenAdsJustOpened) << "too late for the start";
    EXPECT_EQ(scale(), 1.0f);
    controller->ShowAppOpenAd();
    EXPECT_TRUE(controller->isOpenAdsJustOpened) << "kept for later requests";
}

// The setting is applied when the start ad would show, not when it loads, so an ad is still ready
// afterwards.
TEST_F(AppOpen, WithTheSettingOffTheNetworkStartsAndLoadsButNothingShows) {
    Game::NetConfigsSO::Ins()->useAppOpenAd = false;
    play(2.0f);
    EXPECT_TRUE(controller->isInitNetworkComplete);
    EXPECT_NE(controller->appOpenAd, nullptr);
    EXPECT_FALSE(controller->isOpenAdsJustOpened);
    EXPECT_EQ(scale(), 1.0f);
}

// Since no close will come, the failure itself has to undo what opening did: clear the flag and
// restore the scale. If the flag stayed set, the request below would be refused.
TEST_F(AppOpen, AFailureToShowGivesBackTimeAndHoldsNothingBack) {
    network->showEnd = ShowEnd::FailsToShow;
    start(0);
    settle();
    EXPECT_FALSE(controller->isOpenAdsJustOpened) << "no close will follow a failure to show";
    EXPECT_EQ(scale(), 1.0f);
    AdsManager::ShowOpenApp();
    EXPECT_EQ(mediation->shows("oa"), 1) << "level 1's app-open ad is not held back";
}

TEST_F(AppOpen, AShowWithNothingLoadedOnlyLogsAndLoadFailuresRetryWithoutReset) {
    // Answers in load order: two failures, a fill, then a failure for the reload that follows the
    // close.
    network->script("open-unit", {NetworkFill{false}, NetworkFill{false}, NetworkFill{true}, NetworkFill{false}});
    Game::NetConfigsSO::Ins()->useAppOpenAd = false;
    // The game time of every load while `seconds` of quarter-second frames run.
    std::vector<float> times;
    // Notes the game time of each frame in which the number of loads grew. Times are exact only to
    // a frame of 0.25 s, which is why the gaps below are compared with a tolerance of 0.6.
    auto watch = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            const std::size_t before = network->loadedUnits().size();
            frame(0.25f);
            if (network->loadedUnits().size() != before) times.push_back(engine.time().now());
        }
    };
    watch(0.5f);
    controller->ShowAppOpenAd();
    EXPECT_FALSE(controller->isOpenAdsJustOpened);
    EXPECT_EQ(scale(), 1.0f);
    watch(10.0f);
    ASSERT_EQ(times.size(), 3u) << "fail, retry after 2 s, fail, retry after 4 s, fill";
    EXPECT_NEAR(times[1] - times[0], 2.0f, 0.6f);
    EXPECT_NEAR(times[2] - times[1], 4.0f, 0.6f);
    ASSERT_NE(controller->appOpenAd, nullptr);

    controller->ShowAppOpenAd();
    network->closeOpenAd();
    watch(12.0f);  // the reload after the close fails: the third failure waits 8 s
    ASSERT_EQ(times.size(), 5u);
    // The wait doubles with each failure: 2, 4, then 8 s. Had the fill in between reset the count,
    // this gap would be 2 s again.
    EXPECT_NEAR(times[4] - times[3], 8.0f, 0.6f) << "a load does not reset the count";
    EXPECT_EQ(controller->retryAttempt, 3);
}

TEST_F(AppOpen, ASecondControllerRemovesItself) {
    // Held through a reference that can tell whether its object still exists, since a plain
    // pointer could not be examined after the removal.
    const engine::Ref<AppOpenAdController> second(&object("Copy").addComponent<AppOpenAdController>());
    frame();
    EXPECT_EQ(AppOpenAdController::Ins(), controller);
    EXPECT_FALSE(second.alive());
}

}  // namespace
