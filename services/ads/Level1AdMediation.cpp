/*
 * Runs four ad formats against the mediation SDK as loops of load, notice and reload.
 * StartMediation stores the unit ids and policy flags, then sets the listener and starts the SDK;
 * from there notices drive the work, passing through the AdsManager queue to Dispatch and on to
 * the handlers. A failed load books its own retry through callLater, while a closed or
 * undisplayable full-screen ad is replaced at once. Interstitial and rewarded ads share one
 * app-open block: display raises isBlockAppOpenAfterAds, closing starts the timer, and onUpdate
 * lowers the flag.
 */
#include "services/ads/Level1AdMediation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/AppOpenAdController.hpp"
#include "services/analytics/AnalyticsEvents.hpp"

ENGINE_REGISTER_TYPE(Game::Level1AdMediation, "Game.Level1AdMediation", engine::Behaviour) {
    // These names are the texts the load-failure handlers hand to callLater, so a method renamed
    // here has to be renamed in those calls as well.
    t.method("LoadInterstitial", &Game::Level1AdMediation::LoadInterstitial);
    t.method("LoadRewardedAd", &Game::Level1AdMediation::LoadRewardedAd);
    t.method("LoadMediationBanner", &Game::Level1AdMediation::LoadMediationBanner);
    t.method("LoadOpenAds", &Game::Level1AdMediation::LoadOpenAds);
}

namespace Game {
namespace {

using engine::MediationEvent;
using engine::MediationFormat;

// Formats a value for diagnostic lines without trailing zeros. std::to_string gives six decimals,
// so 12.5 arrives as 12.500000 and leaves as 12.5, while 3 is cut to "3." and then loses the
// point. The erase stops at the point, so 100 stays 100.
std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Attempt 1 gives 2 s, 3 gives 8 s, and 6 or more gives 64 s. The clamp lets the counters go on
// growing while the delay stays at 64; zero or a negative attempt gives 1 s.
float Level1AdMediation::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

void Level1AdMediation::Diagnostic(const std::string& line) const {
    if (debuggable) engine::log::info(line, this);
}

void Level1AdMediation::DiagnosticError(const std::string& line) const {
    if (debuggable) engine::log::error(line, this);
}

void Level1AdMediation::Init(const NetworkInfor& network) { StartMediation(network, true); }

// Fills the fields first, because the queued callbacks and the show and load methods read the ids
// from them. The listener is set before initialize so that a notice raised during start-up already
// has a receiver.
void Level1AdMediation::StartMediation(const NetworkInfor& network, bool withBanner) {
    const MediationInfor& max = network.MaxInforIns();
    sdkKey = max.MaxSDKKey();
    idFAMediation = max.IdFA();
    idRWMediation = max.IdRW();
    if (withBanner) idBNMediation = max.IdBN();
    idOpenAds = max.IdOA();
    if (const AdsManager* ads = AdsManager::Ins()) {
        isIgnoreBlockAOAfterAds = ads->AdsConfig().OpenApp().IsShowAfterFullScreenAds();
        isIgnoreBlockAOAfterAO = ads->AdsConfig().OpenApp().IsShowAfterFullScreenAds2();
    }
    startBanner_ = withBanner;
    // The ids are already stored at this point, but nothing is started. The methods that talk to
    // the SDK test the pointer themselves, so later calls do nothing or report not ready.
    if (!mediationSdk) {
        engine::log::error("Level1AdMediation: no mediation SDK is set; no ads in this run", this);
        return;
    }
    // Notices may come from any thread and after this component is gone: each
    // is queued for the main thread and dropped there if the back-end is gone.
    const engine::Ref<Level1AdMediation> self(this);
    mediationSdk->setListener([self](const engine::MediationNotice& notice) {
        AdsManager::AdsEnqueueCallback([self, notice] {
            if (Level1AdMediation* backEnd = self.get()) backEnd->Dispatch(notice);
        });
    });
    mediationSdk->initialize(sdkKey, [self] {
        AdsManager::AdsEnqueueCallback([self] {
            Level1AdMediation* backEnd = self.get();
            // A repeated initialise callback ends here; without the flag the formats would be
            // loaded a second time. The null test comes first because the component may be
            // destroyed while the callback waits in the queue.
            if (!backEnd || backEnd->isInitMediationComplete) return;
            backEnd->isInitMediationComplete = true;
            backEnd->InitOpenAds();
            backEnd->InitializeInterstitialAds();
            backEnd->InitializeRewardedAds();
            if (backEnd->startBanner_) backEnd->InitializeBannerAds();
        });
    });
}

// Picks by format, then by event. Most interstitial handlers and the rewarded ones are virtual, so
// a subclass's override receives the notice from here. Events a format has no use for end in its
// default branch.
void Level1AdMediation::Dispatch(const engine::MediationNotice& n) {
    const std::string& u = n.unit;
    switch (n.format) {
        case MediationFormat::Interstitial:
            switch (n.event) {
                case MediationEvent::Loaded: OnInterstitialLoadedEvent(u, n.info); break;
                case MediationEvent::LoadFailed: OnInterstitialFailedEvent(u, n.error); break;
                case MediationEvent::DisplayFailed: InterstitialFailedToDisplayEvent(u, n.error, n.info); break;
                case MediationEvent::Displayed: Interstitial_OnAdDisplayedEvent(u, n.info); break;
                case MediationEvent::Hidden: OnInterstitialDismissedEvent(u, n.info); break;
                case MediationEvent::RevenuePaid: OnInterstitialRevenuePaidEvent(u, n.info); break;
                default: break;
            }
            break;
        case MediationFormat::Rewarded:
            switch (n.event) {
                case MediationEvent::Loaded: OnRewardedAdLoadedEvent(u, n.info); break;
                case MediationEvent::LoadFailed: OnRewardedAdFailedEvent(u, n.error); break;
                case MediationEvent::DisplayFailed: OnRewardedAdFailedToDisplayEvent(u, n.error, n.info); break;
                case MediationEvent::Displayed: OnRewardedAdDisplayedEvent(u, n.info); break;
                case MediationEvent::Hidden: OnRewardedAdDismissedEvent(u, n.info); break;
                case MediationEvent::Clicked: OnRewardedAdClickedEvent(u, n.info); break;
                case MediationEvent::RewardReceived: OnRewardedAdReceivedRewardEvent(u, n.info); break;
                case MediationEvent::RevenuePaid: OnRewardedAdRevenuePaidEvent(u, n.info); break;
            }
            break;
        case MediationFormat::Banner:
            // A back-end started without a banner ignores the notices of this format, so no retry
            // or automatic show can start from one.
            if (!startBanner_) break;
            switch (n.event) {
                case MediationEvent::Loaded: OnBannerAdLoadedEvent(u, n.info); break;
                case MediationEvent::LoadFailed: OnBannerAdFailedEvent(u, n.error); break;
                case MediationEvent::Clicked: OnBannerAdClickedEvent(u, n.info); break;
                case MediationEvent::RevenuePaid: OnBannerAdRevenuePaidEvent(u, n.info); break;
                default: break;
            }
            break;
        case MediationFormat::AppOpen:
            switch (n.event) {
                case MediationEvent::Loaded: AppOpen_OnAdLoadedEvent(u, n.info); break;
                case MediationEvent::LoadFailed: AppOpen_OnAdLoadFailedEvent(u, n.error); break;
                case MediationEvent::DisplayFailed: AppOpen_OnAdDisplayFailedEvent(u, n.error, n.info); break;
                case MediationEvent::Displayed: AppOpen_OnAdDisplayedEvent(u, n.info); break;
                case MediationEvent::Hidden: OnAppOpenDismissedEvent(u, n.info); break;
                case MediationEvent::RevenuePaid: AppOpen_OnAdRevenuePaidEvent(u, n.info); break;
                default: break;
            }
            break;
    }
}

// ---- operations of the facade -------------------------------------------------------

void Level1AdMediation::ShowForceAds() {
    // When no ad is ready the request is dropped without a sign to the caller, and nothing is
    // remembered for later.
    if (mediationSdk && mediationSdk->isReady(MediationFormat::Interstitial, idFAMediation))
        mediationSdk->show(MediationFormat::Interstitial, idFAMediation);
}

void Level1AdMediation::ShowRewarded() {
    if (mediationSdk && mediationSdk->isReady(MediationFormat::Rewarded, idRWMediation))
        mediationSdk->show(MediationFormat::Rewarded, idRWMediation);
}

bool Level1AdMediation::IsRewardedReady() {
    if (idRWMediation.empty() || !mediationSdk) return false;
    return mediationSdk->isReady(MediationFormat::Rewarded, idRWMediation);
}

void Level1AdMediation::ShowBanner() {
    if (!mediationSdk) return;
    mediationSdk->showBanner(idBNMediation);
    if (isLoadedBannerMediation) isShowingBannerMediation = true;
}

void Level1AdMediation::HiddenBanner() {
    if (!mediationSdk) return;
    mediationSdk->hideBanner(idBNMediation);
    if (isShowingBannerMediation) isShowingBannerMediation = false;
}

bool Level1AdMediation::IsOpenAppReady() {
    // Both answers are needed: isOpenAppLoaded turns false as soon as a new load is requested, and
    // the SDK has the last word on whether the ad can still be shown.
    return isOpenAppLoaded && mediationSdk && mediationSdk->isReady(MediationFormat::AppOpen, idOpenAds);
}

void Level1AdMediation::ShowOpenApp() {
    // isBlockAppOpenAfterAds is raised when an interstitial or rewarded ad is displayed and
    // lowered by the timer in onUpdate; the controller's IsOpenAdsJustClosed is a second, separate
    // bar.
    if (isBlockAppOpenAfterAds || !mediationSdk) return;
    if (const AppOpenAdController* controller = AppOpenAdController::Ins();
        controller && controller->IsOpenAdsJustClosed())
        return;
    mediationSdk->show(MediationFormat::AppOpen, idOpenAds);
}

// Closing another ad while the timer runs starts the count again, so the 4 s are measured from the
// latest close.
void Level1AdMediation::SetTimerBlockActive() {
    isTimerBlockActive = true;
    blockAppOpenAdsTimer = 0.0f;
}

void Level1AdMediation::onUpdate() {
    // The timer is idle until SetTimerBlockActive arms it, which happens at a close and not at
    // display. With frames of 0.5 s the sum reaches 4.0 on the eighth step, and that step disarms
    // the timer and lifts the block.
    if (!isTimerBlockActive) return;
    blockAppOpenAdsTimer += engine::Engine::current().time().delta();
    if (blockAppOpenAdsTimer >= BlockAppOpenSeconds) {
        isTimerBlockActive = false;
        blockAppOpenAdsTimer = 0.0f;
        isBlockAppOpenAfterAds = false;
    }
}

void Level1AdMediation::ReportImpression(const engine::MediationAdInfo& info, const std::string& unit) const {
    AnalyticsEvents::LogEventAdsImpression("applovin_max_sdk", unit, info.placement, info.adFormat, info.revenue,
                                           "USD", info.networkName);
}

// Shared end of interstitial and rewarded ads. An app-open ad writes lastTime itself and does not
// arm the block timer, so it does not come through here.
void Level1AdMediation::OnFullScreenDismissed() {
    if (AdsManager* ads = AdsManager::Ins()) ads->lastTime = AdsManager::PlayTime();
    SetTimerBlockActive();
}

// ---- interstitial -------------------------------------------------------------------

void Level1AdMediation::InitializeInterstitialAds() { LoadInterstitial(); }

void Level1AdMediation::LoadInterstitial() {
    if (mediationSdk) mediationSdk->load(MediationFormat::Interstitial, idFAMediation);
}

void Level1AdMediation::OnInterstitialLoadedEvent(const std::string&, const engine::MediationAdInfo& info) {
    Diagnostic("Interstitial max loaded: " + info.placement);
    interstitialRetryAttempt = 0;
}

void Level1AdMediation::OnInterstitialFailedEvent(const std::string&, const engine::MediationError& error) {
    Diagnostic("Interstitial max failed to load with error code: " + error.code);
    // Counted before the delay is worked out: the first failure makes the attempt 1 and waits 2 s,
    // the second waits 4 s. A successful load sets the count back to 0.
    ++interstitialRetryAttempt;
    callLater("LoadInterstitial", RetryDelay(interstitialRetryAttempt));
}

void Level1AdMediation::InterstitialFailedToDisplayEvent(const std::string&, const engine::MediationError& error,
                                                         const engine::MediationAdInfo&) {
    Diagnostic("Interstitial max failed to display with error code: " + error.code);
    // Asks for a replacement at once and leaves the retry counter alone, since it counts failed
    // loads and not failed displays.
    LoadInterstitial();
}

void Level1AdMediation::Interstitial_OnAdDisplayedEvent(const std::string&, const engine::MediationAdInfo&) {
    Diagnostic("Interstitial max displayed");
    // Raised at display so that ShowOpenApp refuses while this ad covers the screen. The facade's
    // counter also moves here, so an ad that fails to display is not counted.
    isBlockAppOpenAfterAds = true;
    if (AdsManager* ads = AdsManager::Ins()) ads->SetInterstitialCount();
}

void Level1AdMediation::OnInterstitialDismissedEvent(const std::string&, const engine::MediationAdInfo&) {
    OnFullScreenDismissed();
    LoadInterstitial();
    // Goes to the SDK directly because ShowOpenApp would refuse: isBlockAppOpenAfterAds is still
    // true at this moment, as the timer has only just been armed.
    if (isIgnoreBlockAOAfterAds && mediationSdk) mediationSdk->show(MediationFormat::AppOpen, idOpenAds);
}

void Level1AdMediation::OnInterstitialRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    // eCPM is revenue per thousand impressions, so a paid revenue of 0.0125 is logged as 12.5.
    Diagnostic("Interstitial max paid eCPM: " + number(info.revenue * 1000.0));
    ReportImpression(info, unit);
}

// ---- rewarded -----------------------------------------------------------------------

void Level1AdMediation::InitializeRewardedAds() { LoadRewardedAd(); }

void Level1AdMediation::LoadRewardedAd() {
    if (mediationSdk) mediationSdk->load(MediationFormat::Rewarded, idRWMediation);
}

void Level1AdMediation::OnRewardedAdLoadedEvent(const std::string&, const engine::MediationAdInfo& info) {
    Diagnostic("Rewarded max loaded: " + info.placement);
    rewardedRetryAttempt = 0;
}

void Level1AdMediation::OnRewardedAdFailedEvent(const std::string&, const engine::MediationError& error) {
    Diagnostic("Rewarded max failed to load with error code: " + error.code);
    ++rewardedRetryAttempt;
    callLater("LoadRewardedAd", RetryDelay(rewardedRetryAttempt));
}

void Level1AdMediation::OnRewardedAdFailedToDisplayEvent(const std::string&, const engine::MediationError& error,
                                                         const engine::MediationAdInfo&) {
    Diagnostic("Rewarded max failed to display with error code: " + error.code);
    LoadRewardedAd();
}

void Level1AdMediation::OnRewardedAdDisplayedEvent(const std::string&, const engine::MediationAdInfo&) {
    Diagnostic("Rewarded max displayed");
    isBlockAppOpenAfterAds = true;
    if (AdsManager* ads = AdsManager::Ins()) ads->SetRewardCount();
}

void Level1AdMediation::OnRewardedAdDismissedEvent(const std::string&, const engine::MediationAdInfo&) {
    OnFullScreenDismissed();
    // Has to follow OnFullScreenDismissed, which writes the lastTime printed here.
    if (const AdsManager* ads = AdsManager::Ins()) Diagnostic("Rewarded max dismissed " + number(ads->lastTime));
    LoadRewardedAd();
    if (isIgnoreBlockAOAfterAds && mediationSdk) mediationSdk->show(MediationFormat::AppOpen, idOpenAds);
}

void Level1AdMediation::OnRewardedAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
    Diagnostic("Rewarded max clicked");
}

void Level1AdMediation::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::MediationAdInfo&) {
    if (AdsManager* ads = AdsManager::Ins()) ads->isGetReward = true;
}

void Level1AdMediation::OnRewardedAdRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    Diagnostic("Rewarded max paid eCPM: " + number(info.revenue));
    ReportImpression(info, unit);
}

// ---- banner -------------------------------------------------------------------------

void Level1AdMediation::InitializeBannerAds() {
    isLoadedBannerMediation = false;
    const AdsManager* ads = AdsManager::Ins();
    // Without a facade, or with the banner switched off in the policy, no banner is created, so
    // there is nothing whose failure could start the retry loop.
    if (!ads || !ads->AdsConfig().Banner().IsShow()) return;
    LoadMediationBanner();
}

void Level1AdMediation::LoadMediationBanner() {
    if (!mediationSdk) return;
    const AdsManager* ads = AdsManager::Ins();
    const bool top = ads && ads->AdsConfig().Banner().Pos() == BannerPosition::TopCenter;
    mediationSdk->setBannerExtraParameter(idBNMediation, "adaptive_baner", "true");
    mediationSdk->createBanner(idBNMediation,
                               top ? engine::BannerAnchor::TopCenter : engine::BannerAnchor::BottomCenter);
}

void Level1AdMediation::OnBannerAdLoadedEvent(const std::string&, const engine::MediationAdInfo& info) {
    Diagnostic("Banner max loaded: " + info.placement);
    isLoadedBannerMediation = true;
    const AdsManager* ads = AdsManager::Ins();
    // The loaded flag is set before this call because ShowBanner reads it to record that the
    // banner is showing. An enabled native banner suppresses the automatic show, but the mediation
    // banner still counts as loaded for a later ShowBanner.
    if (ads && ads->AdsConfig().Banner().IsAutoShow() && !ads->NetInfor().NativeBannerInforsIns().IsEnable())
        ShowBanner();
}

void Level1AdMediation::OnBannerAdFailedEvent(const std::string&, const engine::MediationError& error) {
    Diagnostic("Banner max failed to load with error code: " + error.code);
    isLoadedBannerMediation = false;
    ++bannerRetryAttempt;
    callLater("LoadMediationBanner", RetryDelay(bannerRetryAttempt));
}

void Level1AdMediation::OnBannerAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {}

void Level1AdMediation::OnBannerAdRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    Diagnostic("Banner max paid eCPM: " + number(info.revenue * 1000.0));
    ReportImpression(info, unit);
}

// ---- app-open -----------------------------------------------------------------------

void Level1AdMediation::InitOpenAds() { LoadOpenAds(); }

void Level1AdMediation::LoadOpenAds() {
    // Cleared before the request, so IsOpenAppReady answers no until the loaded notice arrives; a
    // failed load therefore needs no reset of its own.
    isOpenAppLoaded = false;
    if (mediationSdk) mediationSdk->load(MediationFormat::AppOpen, idOpenAds);
}

void Level1AdMediation::AppOpen_OnAdLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
    openAdsRetryAttempt = 0;
    isOpenAppLoaded = true;
}

void Level1AdMediation::AppOpen_OnAdLoadFailedEvent(const std::string&, const engine::MediationError& error) {
    Diagnostic("App open max failed to load with error code: " + error.code);
    ++openAdsRetryAttempt;
    callLater("LoadOpenAds", RetryDelay(openAdsRetryAttempt));
}

void Level1AdMediation::AppOpen_OnAdDisplayFailedEvent(const std::string&, const engine::MediationError& error,
                                                       const engine::MediationAdInfo&) {
    Diagnostic("App open failed to display with error code: " + error.code);
    LoadOpenAds();
}

void Level1AdMediation::AppOpen_OnAdDisplayedEvent(const std::string&, const engine::MediationAdInfo&) {
    Diagnostic("App open Max Displayed");
}

void Level1AdMediation::OnAppOpenDismissedEvent(const std::string&, const engine::MediationAdInfo&) {
    Diagnostic("App open Max Closed");
    if (AdsManager* ads = AdsManager::Ins()) ads->lastTime = AdsManager::PlayTime();
    LoadOpenAds();
    // Queued instead of called here, so the follow-up runs from the facade's queue with the reload
    // already requested. The controller is looked up when the callback runs, as it may be gone by
    // then.
    if (isIgnoreBlockAOAfterAO)
        AdsManager::AdsEnqueueCallback([] {
            if (AppOpenAdController* controller = AppOpenAdController::Ins()) controller->ShowAppOpenAd();
        });
}

void Level1AdMediation::AppOpen_OnAdRevenuePaidEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    Diagnostic("App Open max paid eCPM: " + number(info.revenue));
    ReportImpression(info, unit);
}

}  // namespace Game
