#pragma once
// An ad back-end played by the test: it records what the facade asks of it and
// answers as the test scripts, on the main thread or from a worker thread, as
// ad SDKs do.
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/AdsCore.hpp"
#include "services/ads/AdsManager.hpp"

namespace services_test {

class ScriptedAdsCore : public Game::AdsCore {
public:
    // How the rewarded ad answers ShowRewarded.
    enum class Reward {
        Never,            // the SDK never calls back
        Granted,          // shown to the end: the reward is granted
        GrantedTwice,     // the SDK reports the grant twice
        GrantedOnWorker,  // granted from another thread
        ClosedEarly,      // shown, closed before the reward
        FailedToShow,     // the show fails
    };

    std::vector<std::string>* journal = nullptr;  // shared with the test to check order
    std::vector<std::string> calls;
    std::optional<Game::NetworkInfor> initWith;
    bool rewardedReady = false;
    bool openAppReady = false;
    bool interstitialLoaded = false;
    Reward reward = Reward::Never;

    void Init(const Game::NetworkInfor& network) override {
        note("Init");
        initWith = network;
    }
    void ShowForceAds() override {
        note("ShowForceAds");
        if (interstitialLoaded) Game::AdsManager::Ins()->SetInterstitialCount();
    }
    void ShowRewarded() override {
        note("ShowRewarded");
        Game::AdsManager* ads = Game::AdsManager::Ins();
        switch (reward) {
            case Reward::Never: break;
            case Reward::Granted: grant(*ads); break;
            case Reward::GrantedTwice:
                grant(*ads);
                grant(*ads);
                break;
            case Reward::GrantedOnWorker: {
                std::thread worker([ads] { ads->isGetReward = true; });
                worker.join();
                ads->SetRewardCount();
                break;
            }
            case Reward::ClosedEarly: dismiss(); break;
            case Reward::FailedToShow: break;
        }
    }
    bool IsRewardedReady() override {
        note("IsRewardedReady");
        return rewardedReady;
    }
    void ShowBanner() override { note("ShowBanner"); }
    void HiddenBanner() override { note("HiddenBanner"); }
    bool IsOpenAppReady() override {
        note("IsOpenAppReady");
        return openAppReady;
    }
    void ShowOpenApp() override { note("ShowOpenApp"); }

    // A full-screen ad of this back-end is dismissed now.
    void dismiss() { Game::AdsManager::Ins()->lastTime = Game::AdsManager::PlayTime(); }

private:
    void note(const std::string& call) {
        calls.push_back(call);
        if (journal) journal->push_back(call);
    }
    void grant(Game::AdsManager& ads) {
        ads.SetRewardCount();
        ads.isGetReward = true;
        dismiss();
    }
};

}  // namespace services_test
