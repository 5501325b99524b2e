#pragma once
// The ads object as the game builds it (facade, app-open ad controller and the
// three mediation levels) on simulated ad SDKs, with analytics kept in memory
// and half-second frames for play time.
#include <memory>
#include <string>

#include "engine/ads/SimulatedAdMediationSdk.hpp"
#include "engine/ads/SimulatedSecondAdNetworkSdk.hpp"
#include "engine/time/Time.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/AppOpenAdController.hpp"
#include "services/ads/Level1AdMediation.hpp"
#include "services/ads/Level2AdMediation.hpp"
#include "services/ads/Level3AdMediation.hpp"
#include "services/tests/ServicesFixture.hpp"

namespace services_test {

// A network text for `level` with the mediation units "fa", "rw", "bn", "oa"
// and key "max-key"; `admob` is the second network's settings object.
inline std::string networkText(int level, const std::string& admob = "{}") {
    return R"({"typeMediation":)" + std::to_string(level) +
           R"(,"maxInforIns":{"maxSDKKey":"max-key","idOA":"oa","idFA":"fa","idRW":"rw","idBN":"bn"},"admobInforIns":)" +
           admob + "}";
}

// A policy: interstitial placement "p" always due, banner as given, app-open flags.
inline std::string policyText(bool banner = true, int pos = 1, bool autoShow = true, bool resume = true,
                              bool afterFullScreen = false, bool afterAppOpen = false) {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return R"({"banner":{"isShow":)" + flag(banner) + R"(,"isAutoShow":)" + flag(autoShow) +
           R"(,"pos":)" + std::to_string(pos) + R"(},"openApp":{"isShowWhenResume":)" + flag(resume) +
           R"(,"isShowAfterFullScreenAds":)" + flag(afterFullScreen) + R"(,"isShowAfterFullScreenAds2":)" +
           flag(afterAppOpen) +
           R"(},"isEnableInterstitial":true,"minTimeInterstitialShow":0,"decreaseInterTPI":0,)"
           R"("interstitial":[{"pos":"p","isShow":true,"timeShow":0}],"isEnableNative":false})";
}

class AdsBackEnds : public ServicesTest {
protected:
    explicit AdsBackEnds(const std::vector<std::string>& scenes = {}) : ServicesTest(true, scenes) {
        root = &object("Ads");
        ads = &root->addComponent<Game::AdsManager>();
        controller = &root->addComponent<Game::AppOpenAdController>();
        controller->networkSdk = network;
        level1 = &root->addComponent<Game::Level1AdMediation>();
        level2 = &root->addComponent<Game::Level2AdMediation>();
        level3 = &root->addComponent<Game::Level3AdMediation>();
        for (Game::Level1AdMediation* level : {level1, static_cast<Game::Level1AdMediation*>(level2),
                                               static_cast<Game::Level1AdMediation*>(level3)})
            level->mediationSdk = mediation;
        ads->Level1MediationIns = level1;
        ads->Level2MediationIns = level2;
        ads->Level3MediationIns = level3;
        readyAnalytics();
    }

    // The remote configuration's start of the ads, after the objects' first frame.
    void start(int level, const std::string& policy = policyText(), const std::string& admob = "{}") {
        frame(0.5f);
        Game::AdsManager::Init(networkText(level, admob), policy);
    }
    // Quarter-second frames (below the engine's largest game-time step) until
    // `seconds` of real and game time have passed.
    void play(float seconds) { frames(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }
    // Frames enough to run every queued SDK callback.
    void settle(int n = 12) { frames(n, 0.02f); }
    float gameTime() { return engine.time().now(); }

    int eventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == name ? 1 : 0;
        return n;
    }
    const Game::MemoryAnalytics::Event* lastEvent(const std::string& name) const {
        const Game::MemoryAnalytics::Event* found = nullptr;
        for (const auto& e : analytics->events)
            if (e.name == name) found = &e;
        return found;
    }

    std::shared_ptr<engine::SimulatedAdMediationSdk> mediation = std::make_shared<engine::SimulatedAdMediationSdk>();
    std::shared_ptr<engine::SimulatedSecondAdNetworkSdk> network =
        std::make_shared<engine::SimulatedSecondAdNetworkSdk>();
    engine::GameObject* root = nullptr;
    Game::AdsManager* ads = nullptr;
    Game::AppOpenAdController* controller = nullptr;
    Game::Level1AdMediation* level1 = nullptr;
    Game::Level2AdMediation* level2 = nullptr;
    Game::Level3AdMediation* level3 = nullptr;
};

}  // namespace services_test
