/*
 * Checks the offers that pay for watched videos: the store, whose offers each need a number of
 * videos, and the free money offers, which pay after a single one. Tapping an offer asks the
 * fixture's back end for a video, and its `reward` field decides how that ends. A granted video
 * raises the offer's count or pays into the counters, and the popup shows what was received. The
 * store's counts are kept in the device's preferences under the offer's place, so they survive the
 * rebuilding of the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.hpp"
#include "content/rewards/RewardPopup.hpp"
#include "content/rewards/RewardStorePanel.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "economy/rewards/FreeMoneyManager.hpp"
#include "economy/rewards/RewardStoreView.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"

namespace {

using Game::PlayerInfoManager;
using Game::RewardStoreView;
using rewardstest::Reward;

class RewardStoreTest : public rewardstest::RewardsTest {
protected:
    // The popup is built ahead of any offer, so it is there to show the first payment.
    RewardStoreTest() { popup = &content::rewards::buildRewardPopup(*scene); }

    Game::RewardStoreController& openStore() {
        // An old store is destroyed, and a frame passes, before the new one is built. The new one
        // then has to read its counts from the device, as after a restart.
        if (engine::GameObject* old = world().find(std::string(content::rewards::kRewardStore))) {
            world().destroy(*old);
            frame();
        }
        store = &content::rewards::buildRewardStore(*scene);
        frame();
        return *store;
    }
    // `i` is the offer's place, the same number that ends its key: offer(1) keeps its count under
    // "ads_store_watched_1".
    RewardStoreView& offer(int i) { return *store->elements[static_cast<std::size_t>(i)]; }
    void watch(int i) {
        tap(offer(i).transform().find("WatchButton")->gameObject());
        frame();
    }

    Game::ReceiveResourcePanel* popup = nullptr;
    Game::RewardStoreController* store = nullptr;
};

TEST_F(RewardStoreTest, AnOfferCountsItsVideosAndPaysAtTheLastOneKeptOnTheDevice) {
    openStore();
    RewardStoreView& threeVideos = offer(1);
    EXPECT_EQ(threeVideos.valueText->text, "Free +20");
    // The texts before each of three videos and after the last: the third pays and sets the count
    // back to 0, so "3/3" is not shown.
    const std::vector<std::string> progress = {"0/3", "1/3", "2/3", "0/3"};
    for (std::size_t v = 0; v < progress.size(); ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(threeVideos.adsText->text, progress[v]);
        // The balance stays at 0 for the first three entries and is 20 only at the fourth, after
        // the last video.
        EXPECT_EQ(PlayerInfoManager::Gems(), v + 1 < progress.size() ? 0 : 20);
        if (v + 1 < progress.size()) watch(1);
    }
    EXPECT_EQ(stored("Gems"), 20);
    EXPECT_TRUE(popup->popup->activeSelf());
    EXPECT_EQ(popup->valueText->text, "20");
    EXPECT_TRUE(popup->gemImg->activeSelf());

    watch(1);
    EXPECT_EQ(engine.prefs().getInt("ads_store_watched_1", -1), 1) << "stored on the device at once";
    openStore();  // a later start
    EXPECT_EQ(offer(1).adsText->text, "1/3");
    EXPECT_EQ(offer(2).adsText->text, "0/5") << "each offer counts for itself, by its place";
}

TEST_F(RewardStoreTest, AStoredCountAtOrAboveANeedThatWasLoweredShowsNothingWatched) {
    // 8 videos meet the need of 8 exactly and 30 exceed the need of 12. Both must read as 0
    // watched, not as "8/8" or "30/12".
    engine.prefs().setInt("ads_store_watched_3", 8);
    engine.prefs().setInt("ads_store_watched_4", 30);
    openStore();
    EXPECT_EQ(offer(3).adsText->text, "0/8");
    EXPECT_EQ(offer(4).adsText->text, "0/12");
}

TEST_F(RewardStoreTest, AVideoThatFailsCountsNothingAndOneAnsweredTwiceCountsOnce) {
    openStore();
    // One offer goes through all three failures in a row, so a video that never answers must not
    // add to the count either.
    for (Reward answer : {Reward::ClosedEarly, Reward::FailedToShow, Reward::Never}) {
        backEnd->reward = answer;
        watch(2);
        play(0.1f);
        EXPECT_EQ(offer(2).adsText->text, "0/5");
    }
    // Two grants for a single video may raise the count by one only.
    backEnd->reward = Reward::GrantedTwice;
    watch(2);
    play(0.1f);
    EXPECT_EQ(offer(2).adsText->text, "1/5");
    EXPECT_EQ(engine.prefs().getInt("ads_store_watched_2", -1), 1);
}

TEST_F(RewardStoreTest, TheFreeMoneyOffersPayTheirFixedAmountsStraightIntoTheCounters) {
    PlayerInfoManager::SetVipLevel(3);  // no VIP bonus on rewards
    content::rewards::buildFreeMoney(*scene, false);
    frame();
    engine::GameObject& root = *world().find(std::string(content::rewards::kFreeMoney));
    engine::GameObject& offers = root.transform().find("Offers")->gameObject();
    tap(offers.transform().find("MoneyOffer")->gameObject());
    frame();
    EXPECT_EQ(PlayerInfoManager::Money(), 2000);
    EXPECT_EQ(stored("Money"), 2000);
    EXPECT_EQ(popup->valueText->text, "2000");
    EXPECT_TRUE(popup->dollarImg->activeSelf());
    tap(offers.transform().find("GemsOffer")->gameObject());
    frame();
    EXPECT_EQ(PlayerInfoManager::Gems(), 25);
    EXPECT_TRUE(popup->gemImg->activeSelf());

    backEnd->reward = Reward::ClosedEarly;
    tap(offers.transform().find("MoneyOffer")->gameObject());
    play(0.1f);
    EXPECT_EQ(PlayerInfoManager::Money(), 2000) << "a skipped video pays nothing";
}

TEST_F(RewardStoreTest, TheFreeMoneyButtonRestsUntilTheNextSecondTick) {
    // The button rests in one of two ways after a tap: it disappears, or it stays visible but
    // cannot be pressed.
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        auto& freeMoney = content::rewards::buildFreeMoney(*scene, hide);
        frame();
        engine::GameObject& button = *freeMoney.MoneyButton;
        tap(button);
        EXPECT_TRUE(hide ? !button.activeSelf() : !freeMoney.button->interactable());
        // A little over a second, so that a one-second tick falls within it.
        play(1.1f);
        EXPECT_TRUE(button.activeSelf());
        EXPECT_TRUE(freeMoney.button->interactable());
        // Removed before the next round builds its own, so that the two do not stand in the scene
        // together.
        world().destroy(freeMoney.gameObject());
        frame();
    }
}

}  // namespace
