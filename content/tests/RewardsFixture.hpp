#pragma once
// The counters and the ads facade with a scripted ad back-end, as the reward
// panels of the game scene find them.
#include <cstdint>
#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/tests/ScriptedAdsCore.hpp"

namespace rewardstest {

using Reward = services_test::ScriptedAdsCore::Reward;

class RewardsTest : public engine::testkit::EngineTest {
protected:
    RewardsTest() {
        counters = &object("Counters").addComponent<Game::PlayerInfoManager>();
        engine::GameObject& adsObject = object("Ads");
        ads = &adsObject.addComponent<Game::AdsManager>();
        backEnd = &object("Ad network").addComponent<services_test::ScriptedAdsCore>();
        ads->Level1MediationIns = backEnd;
        frame();
        // Interstitials everywhere are off: a plain claim runs at once.
        Game::AdsManager::Init(R"({"typeMediation":0})", R"({"isEnableInterstitial":false})");
        backEnd->rewardedReady = true;
        backEnd->reward = Reward::Granted;
        frame();
    }
    // Taps the widget's object (a hidden one cannot be tapped) and lets the frame run.
    void tap(const engine::GameObject& widget) {
        if (widget.activeInHierarchy()) engine::uitest::tap(engine, widget);
        frame();
    }
    void tap(const engine::Ref<engine::GameObject>& widget) { tap(*widget); }
    void tap(const engine::Ref<engine::Button>& widget) { tap(widget->gameObject()); }
    // Frames of 20 ms for `seconds`.
    void play(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
    int stored(const char* counter) {
        return Game::BaseProfile::ResolveValue<std::int32_t>(std::string(counter) + "PlayerInfo", -999);
    }

    Game::PlayerInfoManager* counters = nullptr;
    Game::AdsManager* ads = nullptr;
    services_test::ScriptedAdsCore* backEnd = nullptr;
};

}  // namespace rewardstest
