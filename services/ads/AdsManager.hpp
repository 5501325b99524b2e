#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/event/MainThreadQueue.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "services/ads/AdsCore.hpp"
#include "services/ads/AdsRecords.hpp"

namespace Game {

class NativeManager;
class NativeOverlayManager;
class NativeUIManager;

// The ads facade: the one entry point through which gameplay, menus and the
// shop ask for advertising. Callers pass a placement text and, where an ad
// gates a step of the game, a continuation; they never talk to an ad network.
//
// The facade reads the ads policy and the network record (Init, called by the
// remote configuration once per run), chooses the ad back-end of the network
// record's mediation level, paces interstitials by play time, hands rewarded
// requests to the back-end and delivers the reward on the main thread, gates
// banners, native and app-open ads, keeps two stored counters ("Interstitial
// count", "Reward count") and runs work that ad SDKs hand over from other
// threads, one item per frame.
//
// Before Init, and with no facade at all, every request is served as with no
// back-end: an interstitial request still runs its continuation; everything
// else does nothing or answers false.
class AdsManager final : public engine::Behaviour {
public:
    using Continuation = std::function<void()>;

    // The first facade to wake; nullptr while there is none (not an error).
    static AdsManager* Ins();

    // Editor references: the native ad managers and the three back-ends.
    engine::Ref<NativeManager> NativeNormalManagerIns;
    engine::Ref<NativeManager> NativeBannerManagerIns;
    // The native overlay manager, for the screens that show it; the facade
    // itself never uses it.
    engine::Ref<NativeOverlayManager> NativeOverlayManagerIns;
    engine::Ref<AdsCore> Level1MediationIns;
    engine::Ref<AdsCore> Level2MediationIns;
    engine::Ref<AdsCore> Level3MediationIns;

    // Play time at which the last full-screen ad was dismissed (back-ends set it).
    float lastTime = 0.0f;
    // Set by a back-end, from any thread, when the shown rewarded ad granted
    // its reward; the next frame delivers it.
    std::atomic<bool> isGetReward{false};
    // When on, every ad operation is skipped (continuations run at once).
    // A developer switch: nothing in the game sets it.
    static bool IgnoreAds;
    // Write the facade's diagnostic lines to the log.
    bool debuggable = false;

    // Runs the continuation (when given) first, then shows an interstitial
    // when the placement's entry of the policy is due (see IsAbleInterstitial).
    static void ShowInterstitial(std::string_view placement, Continuation continuation = nullptr);
    // Shows a rewarded ad; the continuation runs on the main thread once the ad
    // grants its reward, at most once. A later request replaces a pending
    // continuation; an ad that fails or is closed early never runs it. With
    // IgnoreAds on it runs at once; without a back-end nothing happens.
    static void ShowRewardVideo(std::string_view placement, Continuation continuation);
    // False without a facade or back-end; true with IgnoreAds on; else the back-end's answer.
    static bool IsRewardedReady();
    // The back-end's banner, when the policy uses a banner at all.
    static void ShowBanner();
    static void HideBanner();
    static bool IsOpenAppReady();
    static void ShowOpenApp();
    // The level-3 back-end's collapsible-banner flag, whichever level the run
    // chose: false, and writes ignored, without a facade, with IgnoreAds on or
    // when Level3MediationIns is not a level-3 back-end.
    static bool IsActiveCollapBanner();
    static void SetIsActiveCollapBanner(bool value);
    // The native managers' ShowNative / FinishNative, when the policy enables native ads.
    static void ShowNormalNative(NativeUIManager& view);
    static void ShowBannerNative(NativeUIManager& view);
    static void FinishNormalNative();
    static void FinishBannerNative();

    // Reads the network record and the ads policy from their JSON texts and
    // starts the chosen back-end (AdsNetworkInit). A blank or "null" text
    // gives the default record; a text that is not a JSON object is logged as
    // an error and the run goes on without ads.
    static void Init(std::string_view networkText, std::string_view policyText);
    // Chooses the back-end by the network record's mediation level (0, 1, 2:
    // level 1, 2, 3; any other: none, and no native ads), calls its Init, then
    // the enabled native managers' Init.
    static void AdsNetworkInit();
    // Queues work for the main thread; callable from any thread. An empty
    // callback is ignored. One item runs per frame, oldest first.
    static void AdsEnqueueCallback(Continuation callback);

    // Whether `entry` is due: PlayTime() - lastTime >= max(the policy's
    // minTimeInterstitialShow, entry.timeShow - decreaseInterTPI x "Interstitial count").
    bool IsAbleInterstitial(const InterstitialInfor& entry) const;
    // The pacing interval of `entry` (seconds) as IsAbleInterstitial computes it.
    float InterstitialInterval(const InterstitialInfor& entry) const;
    // Raise the stored counters by one (back-ends call them when an ad is displayed).
    void SetInterstitialCount();
    void SetRewardCount();
    int GetInterstitialCount() const;
    int GetRewardCount() const;

    // Foreground play time of the run, counted in steps of 0.5 real seconds.
    static float PlayTime();
    // The chosen back-end; nullptr before Init or when none was chosen.
    AdsCore* AdsCoreIns() const { return adsCoreIns.get(); }
    const StructAdsConfig& AdsConfig() const { return adsConfig; }
    const NetworkInfor& NetInfor() const { return netInfor; }

    static constexpr std::string_view InterstitialCountKey = "Interstitial count";
    static constexpr std::string_view RewardCountKey = "Reward count";

    AdsManager() = default;
    AdsManager(const AdsManager&) = delete;

    // The first facade becomes Ins() (and starts a fresh run's play time and
    // resume state); a later one destroys its own object.
    void onWake() override;
    // Applies the settings asset's log switch and starts counting play time.
    void onStart() override;
    // Delivers a granted reward, then runs one queued callback.
    void onUpdate() override;
    // The first resume after start is ignored; later ones show an app-open ad
    // when the policy asks for one.
    void onAppPause(bool paused) override;

private:
    engine::Routine CountPlayTime();
    void readRecords(std::string_view networkText, std::string_view policyText);

    engine::Ref<AdsCore> adsCoreIns;
    StructAdsConfig adsConfig;
    NetworkInfor netInfor;
    Continuation rwAction;

    static inline SceneInstance<AdsManager> instance{"AdsManager"};
    static float playTime;
    static bool firstTimeOpenApp;
    static engine::MainThreadQueue& AdsThreadCallback();
};

}  // namespace Game
