#pragma once
#include <memory>
#include <string>

#include "engine/ads/SecondAdNetworkSdk.hpp"
#include "engine/routine/Routine.hpp"
#include "services/ads/Level2AdMediation.hpp"

namespace Game {

// The level-3 back-end: level 2's full-screen ads, with the second ad
// network's adaptive banner across the bottom of the screen in place of the
// mediation banner. The banner is optionally collapsible, requested from up to
// three ad units with falling floors (high, medium, all), requested anew after
// `refreshTime` seconds on screen and 20 seconds after every unit failed; both
// timers run on real time, so a paused game does not stop them.
//
// The facade reaches the collapsible flag through
// AdsManager::IsActiveCollapBanner, whichever level the run chose.
class Level3AdMediation : public Level2AdMediation {
public:
    ENGINE_TYPE(Level3AdMediation)

    bool isUseCollapFloor = false;
    std::string bannerIdHi;
    std::string bannerIdMe;
    std::string bannerIdAll;
    int refreshTime = 0;
    bool isBannerShow = false;
    float timer = 0.0f;
    // Banner requests ask for a collapsible banner; a change applies to the
    // requests that follow.
    bool IsCollapBanner = false;
    int _currentRequestOrder = 0;  // 0 high, 1 medium, 2 all
    std::string _currentId;
    bool _isWaitingReloadAd = false;
    float _reloadTimer = 0.0f;
    std::shared_ptr<engine::SecondNetworkBanner> bannerView;

    // How long the banner waits after every unit failed (real seconds).
    static constexpr float ReloadSeconds = 20.0f;

    Level3AdMediation() = default;
    Level3AdMediation(const Level3AdMediation&) = default;

    void Init(const NetworkInfor& network) override;
    void ShowBanner() override;
    void HiddenBanner() override;
    // Level 1's block timer, then the banner's reload and refresh timers.
    void onUpdate() override;

    void RequestBanner();
    void UpdateId();
    void ResetState();
    void DestroyBanner();
    engine::Routine WaitToShowCollapBanner();

    void OnBannerAdLoaded();
    void OnBannerAdFailedToLoad(const std::string& error);
    void OnBannerAdOpened();
    void OnBannerAdClosed();
    void OnBannerAdPaid(std::int64_t valueMicros, const std::string& currency);

private:
    // Each request gets a number; events of a banner view that a later request
    // replaced are dropped.
    int requestSerial_ = 0;
};

}  // namespace Game
