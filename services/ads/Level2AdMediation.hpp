#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SecondAdNetworkSdk.hpp"
#include "services/ads/Level1AdMediation.hpp"

namespace Game {

// The level-2 back-end: level 1, with the second ad network competing for
// interstitials and rewarded ads. Each time the mediation SDK loads an ad,
// its eCPM plus a margin becomes the target; a window of the second network's
// ad units whose eCPM floors reach the target is tried from the highest floor
// down until one fills. A request shows the second network's ad when its
// floor still beats the target, otherwise the mediation ad.
//
// The second network is the one the app-open ad controller started; its
// completions and notifications are handled on the main thread through the
// facade's queue, like the mediation SDK's.
class Level2AdMediation : public Level1AdMediation {
public:
    ENGINE_TYPE(Level2AdMediation)

    std::vector<FloorStructID> listInterstitialIds;  // sorted by value, ascending
    std::vector<FloorStructID> listRewardIds;        // sorted by value, ascending
    bool isPercentageAddedValue = false;
    float addedValue = 0.0f;
    int maxJump = 0;
    // The margin in eCPM, computed at each mediation load; shared by both formats.
    double deltaEcpm = 0.0;
    bool enableInterFloor = false;
    bool enableRewardFloor = false;

    double _mediationInterEcpm = 0.0;
    std::shared_ptr<engine::SecondNetworkAd> _floorInterAd;
    std::vector<FloorStructID> _floorInterListIds;
    int _floorInterOrder = -1;
    double _floorInterEcpm = 0.0;
    bool _floorInterIsLoading = false;

    double _mediationRewardEcpm = 0.0;
    std::shared_ptr<engine::SecondNetworkAd> _floorRewardAd;
    std::vector<FloorStructID> floorReward_ListIds;
    int _floorRewardOrder = -1;
    double _floorRewardEcpm = 0.0;
    bool _floorRewardIsLoading = false;

    Level2AdMediation() = default;
    Level2AdMediation(const Level2AdMediation&) = default;

    // A second-network ad of that format is held and can be shown.
    bool FloorInterIsReady() const;
    bool FloorRewardIsReady() const;

    void Init(const NetworkInfor& network) override;
    void ShowForceAds() override;
    void ShowRewarded() override;
    bool IsRewardedReady() override;
    void OnInterstitialLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info) override;
    void OnInterstitialDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info) override;
    void OnRewardedAdLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info) override;
    void OnRewardedAdDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info) override;

    void SetupFloorId(const NetworkInfor& network);
    void SetupListInterFloorIds();
    void SetupListRewardFloorIds();
    void Floor_LoadInterstitialAd();
    void Floor_LoadRewardAd();
    void Floor_RegisterInterEventHandlers(engine::SecondNetworkAd& ad);
    void Floor_RegisterRewardEventHandlers(engine::SecondNetworkAd& ad);

    // The window of an ascending floor list for `target`: the entries from the
    // first one at or above the target on, at most `maxJump` of them; empty
    // when none reaches the target or maxJump is below 1.
    static std::vector<FloorStructID> EcpmSearch(const std::vector<FloorStructID>& list, float target, int maxJump);

private:
    // Which format a waterfall step or held-ad event is about.
    struct Waterfall;
    Waterfall waterfall(bool rewarded);
    void FloorLoad(bool rewarded);
    void OnFloorLoaded(bool rewarded, std::shared_ptr<engine::SecondNetworkAd> ad, const std::string& error,
                       float floor, int order);
    void RegisterFloorEvents(bool rewarded, engine::SecondNetworkAd& ad);
    void OnFloorClosed(bool rewarded);
    void SetupWindow(bool rewarded);
    void ShowMediationFA();
    void ShowMediationRewarded();
    double Margin(double mediationEcpm) const;
};

}  // namespace Game
