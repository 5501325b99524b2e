/*
 * Tests the banner that the third level takes from the second ad network instead of the mediation.
 * With floors on, a request walks the units hi, me and all until one fills; with floors off, only
 * all is asked. A fill shows the view and starts the refresh wait, after which a new request
 * begins at the first unit again, while a walk with no fill starts over after 20 s of real time.
 * The tests read this from the simulated network's list of banner requests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/tests/AdsBackEndFixture.hpp"

using Game::AdsManager;
using NetworkFill = engine::SimulatedSecondAdNetworkSdk::Fill;

namespace {

std::string admob(bool floorMode, int refresh) {
    return std::string(R"({"isUseCollapFloor":)") + (floorMode ? "true" : "false") +
           R"(,"bannerCollapIdHi":"hi","bannerCollapIdMe":"me","bannerCollapId":"all","refreshCollapTime":)" +
           std::to_string(refresh) + "}";
}

class LevelThree : public services_test::AdsBackEnds {
protected:
    // The default of 1000 s keeps the refresh out of tests that are about something else, so that
    // new requests there come only from the walk or its retry.
    void startBanner(bool floorMode, int refresh = 1000) {
        start(2, services_test::policyText(), admob(floorMode, refresh));
        settle();
    }
    std::vector<std::string> requestedUnits() const {
        std::vector<std::string> units;
        for (const auto& r : network->bannerRequests()) units.push_back(r.unit);
        return units;
    }
    // Real-time frames of a tenth of a second.
    void real(float seconds) { frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
};

TEST_F(LevelThree, TheWalkFallsFromHighToMediumToAllAndTheNextRequestStartsHighAgain) {
    network->script("hi", {NetworkFill{false}});
    network->script("me", {NetworkFill{false}});
    startBanner(true, /*refresh=*/5);
    EXPECT_EQ(requestedUnits(), (std::vector<std::string>{"hi", "me", "all"}));
    EXPECT_TRUE(level3->isBannerShow);
    EXPECT_TRUE(network->bannerShown());
    EXPECT_EQ(network->liveBanners(), 1) << "each new request destroys the old view";
    EXPECT_EQ(mediation->bannersCreated(), 0) << "the mediation banner is not used at this level";

    real(5.5f);
    EXPECT_EQ(requestedUnits().back(), "hi") << "the refresh starts again from the high unit";
    EXPECT_EQ(network->liveBanners(), 1);
}

TEST_F(LevelThree, AfterEveryUnitFailedTheWalkStartsOverTwentyRealSecondsLaterEvenWhilePaused) {
    network->fallback.fills = false;
    startBanner(true);
    EXPECT_EQ(requestedUnits(), (std::vector<std::string>{"hi", "me", "all"}));
    EXPECT_FALSE(level3->isBannerShow);
    // Game time stands still from here, so only a real-time wait can bring the new walk between
    // 19.5 s and 20.5 s.
    engine.time().setScale(0.0f);
    real(19.5f);
    EXPECT_EQ(requestedUnits().size(), 3u);
    real(1.0f);
    settle();
    EXPECT_EQ(requestedUnits(), (std::vector<std::string>{"hi", "me", "all", "hi", "me", "all"}));
}

TEST_F(LevelThree, WithoutFloorsEveryFailureWaitsTwentySecondsAndRetriesTheAllUnit) {
    network->script("all", {NetworkFill{false}, NetworkFill{false}});
    startBanner(false);
    EXPECT_EQ(requestedUnits(), (std::vector<std::string>{"all"}));
    real(20.5f);
    EXPECT_EQ(requestedUnits(), (std::vector<std::string>{"all", "all"}));
    real(20.5f);
    settle();
    EXPECT_EQ(requestedUnits(), (std::vector<std::string>{"all", "all", "all"}));
    EXPECT_TRUE(level3->isBannerShow);
}

TEST_F(LevelThree, ARefreshTimeOfZeroRequestsAnewOnTheFirstFrameAfterEveryLoad) {
    startBanner(false, /*refresh=*/0);
    const std::size_t before = requestedUnits().size();
    // The check below is a lower bound, because how many frames a load takes is not part of the
    // rule.
    frames(6);
    EXPECT_GE(requestedUnits().size(), before + 2);
    EXPECT_EQ(network->liveBanners(), 1);
}

TEST_F(LevelThree, CollapsibleRequestsCarryANewIdAndTheSwitchChangesOnlyLaterRequests) {
    startBanner(false, /*refresh=*/1);
    EXPECT_TRUE(AdsManager::IsActiveCollapBanner()) << "the settings asset's default";
    real(3.5f);
    std::set<std::string> ids;
    for (const auto& request : network->bannerRequests()) {
        EXPECT_EQ(request.extras.at("collapsible"), "bottom");
        const std::string& id = request.extras.at("collapsible_request_id");
        // 36 characters with a hyphen at index 8 fit the text form of a UUID.
        EXPECT_EQ(id.size(), 36u);
        EXPECT_EQ(id[8], '-');
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), network->bannerRequests().size()) << "a new identifier per request";

    AdsManager::SetIsActiveCollapBanner(false);
    const std::size_t before = network->bannerRequests().size();
    EXPECT_TRUE(network->bannerRequests().back().extras.count("collapsible")) << "the shown banner is left alone";
    real(1.5f);
    // Without a request made after the switch, back() would still be the old one and the next
    // check would say nothing about the new setting.
    ASSERT_GT(network->bannerRequests().size(), before);
    EXPECT_TRUE(network->bannerRequests().back().extras.empty());
}

TEST_F(LevelThree, TheFacadeShowsAndHidesTheViewAndAHiddenBannerIsNotRefreshed) {
    startBanner(false, /*refresh=*/2);
    AdsManager::HideBanner();
    EXPECT_FALSE(network->bannerShown());
    const std::size_t before = requestedUnits().size();
    // 5 s covers two refresh periods of 2 s, so a refresh that ignored the hidden state would show
    // up as extra requests.
    real(5.0f);
    EXPECT_EQ(requestedUnits().size(), before);
    AdsManager::ShowBanner();
    EXPECT_TRUE(network->bannerShown());
    EXPECT_TRUE(level3->isBannerShow);
}

TEST_F(LevelThree, NoBannerIsRequestedBeforeTheSecondNetworkIsReady) {
    network->delivery.mode = engine::SimulatedDelivery::Mode::Held;
    startBanner(true);
    EXPECT_TRUE(requestedUnits().empty());
    // The mode changes before the release so that the banner's own callbacks, which follow the
    // initialisation, are delivered at once and not held as well.
    network->delivery.mode = engine::SimulatedDelivery::Mode::InCall;
    network->delivery.releaseHeld();
    settle();
    EXPECT_EQ(requestedUnits().front(), "hi");
}

}  // namespace
