/*
 * Follows readiness of rewarded ads through to the events a button raises, and checks which ads
 * manager survives scene loads. The first group puts an ads manager and a scripted core on one
 * object, writes the button's events into a shared journal and advances time in tenth-of-a-second
 * frames. A test flips rewardedReady on the core, runs some frames and compares the journal. The
 * second group loads two registered scenes in turn and checks that the manager from the first load
 * remains the current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/AdsPrefabController.hpp"
#include "services/ads/CheckReadyRewardBtn.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "services/tests/ServicesFixture.hpp"

using Game::AdsManager;
using Game::CheckReadyRewardBtn;

namespace {

class ReadyButton : public services_test::ServicesTest {
protected:
    ReadyButton() {
        engine::GameObject& root = object("Ads");
        ads = &root.addComponent<AdsManager>();
        core = &root.addComponent<services_test::ScriptedAdsCore>();
        // The core is assigned before the frame and before Init; the last button test takes it
        // away and calls Init again to get the state without a back end.
        ads->Level1MediationIns = core;
        frame();
        AdsManager::Init("", "");
    }
    // A button whose events write "ready" / "not ready" into the journal; enabled now.
    CheckReadyRewardBtn& button(float refreshTime = 0.5f) {
        engine::GameObject& o = object("Button");
        o.setActive(false);  // wired before it enables, as a scene wires it
        CheckReadyRewardBtn& b = o.addComponent<CheckReadyRewardBtn>();
        b.refreshTime = refreshTime;
        b.onReadyAds.add([this] { journal.push_back("ready"); });
        b.onNotReadyAds.add([this] { journal.push_back("not ready"); });
        o.setActive(true);
        return b;
    }
    // Tenth-of-a-second frames, noting after each the real time at which the journal grew.
    void run(float seconds) {
        // The bound is lowered by 1e-4 because summed 0.1f steps are inexact and could otherwise
        // add a frame. For 0.3 the loop runs three times, with t near 0, 0.1 and 0.2.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            const std::size_t before = journal.size();
            frame(0.1f);
            elapsed += 0.1f;
            // One entry per frame that grew the journal. Events raised outside run, such as the
            // one on enabling, get no entry, so this list can be shorter than the journal.
            if (journal.size() != before) at.push_back(elapsed);
        }
    }

    AdsManager* ads = nullptr;
    services_test::ScriptedAdsCore* core = nullptr;
    std::vector<std::string> journal;
    std::vector<float> at;
    float elapsed = 0.0f;
};

TEST_F(ReadyButton, OneEventWhenEnabledThenOnePerChangeWithinTheRefreshTimePlusAFrame) {
    CheckReadyRewardBtn& b = button();
    EXPECT_EQ(journal, (std::vector<std::string>{"not ready"})) << "at once when enabled";
    run(2.0f);
    EXPECT_EQ(journal.size(), 1u) << "no change, no event";

    core->rewardedReady = true;
    const float changed = elapsed;
    run(1.0f);
    ASSERT_EQ(journal, (std::vector<std::string>{"not ready", "ready"}));
    // With the default interval the bound is 0.5 + 0.1 + 0.001 s: a change just after a poll waits
    // a full interval, and the poll then falls on a frame boundary. The last term absorbs float
    // error.
    EXPECT_LE(at.back() - changed, b.refreshTime + 0.1f + 1e-3f);

    core->rewardedReady = false;
    run(1.0f);
    EXPECT_EQ(journal.back(), "not ready");
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ReadyButton, AFlipAndFlipBackWithinOneIntervalRaisesNothing) {
    // With an interval of 1 s, the flip at 0.3 s and the flip back at 0.6 s both fall before the
    // next poll, which sees the value it already knew.
    button(1.0f);
    run(0.3f);
    core->rewardedReady = true;
    run(0.3f);
    core->rewardedReady = false;
    run(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"not ready"}));
}

TEST_F(ReadyButton, PollingStopsWhileDisabledAndStartsOverWithAFreshEvent) {
    CheckReadyRewardBtn& b = button();
    b.setEnabled(false);
    core->rewardedReady = true;
    run(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"not ready"}));
    b.setEnabled(true);
    // Checked with no frame in between: enabling itself raises the event, from the state at that
    // moment.
    EXPECT_EQ(journal.back(), "ready");
    core->rewardedReady = false;
    run(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"not ready", "ready", "not ready"}));
}

TEST_F(ReadyButton, WithAdsIgnoredOrNoBackEndTheButtonSettlesAtOnce) {
    AdsManager::IgnoreAds = true;
    CheckReadyRewardBtn& ignored = button();
    EXPECT_EQ(journal, (std::vector<std::string>{"ready"}));
    // Both buttons write into the same journal, so the first is silenced before the conditions
    // change.
    ignored.setEnabled(false);
    AdsManager::IgnoreAds = false;
    ads->Level1MediationIns = nullptr;
    AdsManager::Init("", "");
    journal.clear();
    button();
    run(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"not ready"}));
}

// Two scenes that each carry a copy of the ads object.
const bool kScenes = engine::SceneBuilders::add("AdsSceneA", [](engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("Ads A");
    root.addComponent<Game::AdsPrefabController>();
    root.addComponent<AdsManager>();
}) && engine::SceneBuilders::add("AdsSceneB", [](engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("Ads B");
    root.addComponent<Game::AdsPrefabController>();
    root.addComponent<AdsManager>();
});

class AdsObject : public services_test::ServicesTest {
protected:
    AdsObject() : ServicesTest(true, {"AdsSceneA", "AdsSceneB"}) {}
};

TEST_F(AdsObject, TheFirstCopySurvivesSceneLoadsAndLaterCopiesAreRemoved) {
    ASSERT_TRUE(kScenes);
    engine.scenes().load("AdsSceneA");
    frames(3);
    AdsManager* first = AdsManager::Ins();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene(), &world().persistentScene());
    // A marker: a replacement instance, or a reset of this one, would not hold 42 after the next
    // load.
    first->lastTime = 42.0f;

    // Loading AdsSceneA again covers a copy from the very scene that supplied the survivor.
    for (const char* next : {"AdsSceneB", "AdsSceneA"}) {
        engine.scenes().load(next);
        frames(3);
        EXPECT_EQ(AdsManager::Ins(), first) << next;
        EXPECT_EQ(first->lastTime, 42.0f) << "the first copy kept running";
        EXPECT_EQ(world().find("Ads B"), nullptr) << "the new copy was removed before it started";
    }
}

}  // namespace
