#pragma once
#include "engine/scene/Behaviour.hpp"
#include "services/ads/AdsRecords.hpp"

namespace Game {

// An ad back-end: the one surface through which the ads facade reaches an ad
// network. The facade chooses one back-end by the network record's mediation
// level, calls Init once with that record, and from then on forwards every
// request to it. All operations are called on the main thread.
//
// A back-end reports what its ads did through the facade: AdsManager::Ins()'s
// isGetReward when a rewarded ad granted its reward (from any thread),
// lastTime = PlayTime() when a full-screen ad is dismissed, SetInterstitialCount
// and SetRewardCount when an interstitial or rewarded ad is displayed, and
// AdsEnqueueCallback for work that must run on the main thread.
class AdsCore : public engine::Behaviour {
public:
    // Write this back-end's diagnostic lines to the log.
    bool debuggable = false;

    // Starts the ad network(s) with the network record.
    virtual void Init(const NetworkInfor& network) = 0;
    // Shows an interstitial when one is loaded; otherwise nothing.
    virtual void ShowForceAds() = 0;
    // Shows a rewarded ad when one is loaded; otherwise nothing.
    virtual void ShowRewarded() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowBanner() = 0;
    virtual void HiddenBanner() = 0;
    virtual bool IsOpenAppReady() = 0;
    virtual void ShowOpenApp() = 0;

protected:
    AdsCore() = default;
    AdsCore(const AdsCore&) = default;
};

}  // namespace Game
