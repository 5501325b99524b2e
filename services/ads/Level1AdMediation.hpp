#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdMediationSdk.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "services/ads/AdsCore.hpp"

namespace Game {

// The level-1 back-end: the ad mediation SDK alone. It starts the SDK with
// the network record's key and ad units, keeps one interstitial, rewarded,
// banner and app-open ad loaded, reloads after a failure with a doubling
// delay (2, 4, ... 64 s of game time), reports revenue, moves the facade's
// pacing clock when a full-screen ad closes and keeps app-open ads away from
// the 4 seconds after another full-screen ad.
//
// The SDK may raise its notices on any thread: each one is handed to the
// facade's queue and handled on the main thread (one per frame), so every
// handler below runs on the main thread.
class Level1AdMediation : public AdsCore {
public:
    ENGINE_TYPE(Level1AdMediation)

    // The mediation SDK this back-end talks to (set when the ads object is built).
    std::shared_ptr<engine::AdMediationSdk> mediationSdk;

    std::string sdkKey;
    std::string idFAMediation;
    std::string idRWMediation;
    std::string idBNMediation;
    std::string idOpenAds;
    bool isInitMediationComplete = false;
    bool isTimerBlockActive = false;
    bool isBlockAppOpenAfterAds = false;
    bool isIgnoreBlockAOAfterAds = false;
    bool isIgnoreBlockAOAfterAO = false;
    float blockAppOpenAdsTimer = 0.0f;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    bool isLoadedBannerMediation = false;
    bool isShowingBannerMediation = false;
    int openAdsRetryAttempt = 0;
    bool isOpenAppLoaded = false;

    // How long app-open ads stay blocked after a full-screen ad closed (game seconds).
    static constexpr float BlockAppOpenSeconds = 4.0f;
    // The delay before the load after the n-th counted failure: 2^min(6, n) seconds.
    static float RetryDelay(int attempt);

    Level1AdMediation() = default;
    Level1AdMediation(const Level1AdMediation&) = default;

    void Init(const NetworkInfor& network) override;
    void ShowForceAds() override;
    void ShowRewarded() override;
    bool IsRewardedReady() override;
    void ShowBanner() override;
    void HiddenBanner() override;
    bool IsOpenAppReady() override;
    void ShowOpenApp() override;

    // The app-open block timer's step.
    void onUpdate() override;

    virtual void InitializeInterstitialAds();
    virtual void LoadInterstitial();
    virtual void OnInterstitialLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnInterstitialFailedEvent(const std::string& unit, const engine::MediationError& error);
    virtual void InterstitialFailedToDisplayEvent(const std::string& unit, const engine::MediationError& error,
                                                  const engine::MediationAdInfo& info);
    virtual void Interstitial_OnAdDisplayedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnInterstitialDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void InitializeRewardedAds();
    virtual void LoadRewardedAd();
    virtual void OnRewardedAdLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnRewardedAdFailedEvent(const std::string& unit, const engine::MediationError& error);
    virtual void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const engine::MediationError& error,
                                                  const engine::MediationAdInfo& info);
    virtual void OnRewardedAdDisplayedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnRewardedAdDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnRewardedAdClickedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnRewardedAdReceivedRewardEvent(const std::string& unit, const engine::MediationAdInfo& info);
    virtual void OnRewardedAdRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info);

    void InitializeBannerAds();
    void LoadMediationBanner();
    void OnBannerAdLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void OnBannerAdFailedEvent(const std::string& unit, const engine::MediationError& error);
    void OnBannerAdClickedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void OnBannerAdRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void InitOpenAds();
    void LoadOpenAds();
    void AppOpen_OnAdLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void AppOpen_OnAdLoadFailedEvent(const std::string& unit, const engine::MediationError& error);
    void AppOpen_OnAdDisplayFailedEvent(const std::string& unit, const engine::MediationError& error,
                                        const engine::MediationAdInfo& info);
    void AppOpen_OnAdDisplayedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void OnAppOpenDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void AppOpen_OnAdRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info);
    // Starts the app-open block timer from 0.
    void SetTimerBlockActive();

protected:
    // The first part of Init: the key and ad units (the banner's only when
    // `withBanner`), the policy's app-open flags, the SDK's start; once it is
    // initialised the formats start (the banner only when `withBanner`).
    void StartMediation(const NetworkInfor& network, bool withBanner);
    void Diagnostic(const std::string& line) const;
    void DiagnosticError(const std::string& line) const;

private:
    // Routes one SDK notice to its handler (main thread).
    void Dispatch(const engine::MediationNotice& notice);
    void ReportImpression(const engine::MediationAdInfo& info, const std::string& unit) const;
    void OnFullScreenDismissed();
    bool startBanner_ = true;
};

}  // namespace Game
