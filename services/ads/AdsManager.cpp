/*
 * Decides whether, when and through which back-end ads are shown. Init parses the two
 * configuration texts, and AdsNetworkInit picks one of three back-ends from the network record;
 * while none is chosen, requests show nothing. The static request methods check IgnoreAds and the
 * current instance before they reach the back-end, and several also consult the policy record.
 * Results come back indirectly: the back-end sets isGetReward or queues a callback, and onUpdate
 * acts on them on the main thread. The spacing of interstitials rests on playTime, lastTime and a
 * count kept in the preferences.
 */
#include "services/ads/AdsManager.hpp"

#include "services/ads/Level3AdMediation.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/math/Integers.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/JsonTool.hpp"
#include "services/analytics/AnalyticsEvents.hpp"
#include "services/config/NetConfigsSO.hpp"
#include "services/debug/DebugManager.hpp"
#include "services/native/NativeManager.hpp"

namespace Game {
namespace {

// A parse error may quote what it read, so the reason is cut before it is logged.
constexpr std::size_t kMaxReasonLength = 160;

// A reason of 200 characters becomes its first 157 plus three dots, so the result never exceeds
// 160; one of exactly 160 is kept whole.
std::string shortened(std::string_view reason) {
    if (reason.size() <= kMaxReasonLength) return std::string(reason);
    return std::string(reason.substr(0, kMaxReasonLength - 3)) + "...";
}

// The shortest text that reads back as the same float ("12.5", "30").
std::string floatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

bool blankOrNull(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    // The early return above guarantees that a last character exists. Only the trimmed text is
    // compared, so "null" between spaces matches while "nullx" goes on to the reader.
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}

// The record of a text: the default one for a blank or "null" text, nullopt
// (logged) for a text the JSON reader rejects.
template <class T>
std::optional<T> readRecord(std::string_view text, std::string_view what, const engine::Object* context) {
    if (blankOrNull(text)) return T{};
    try {
        return KX_Library::Common::JsonTool::DeserializeObject<T>(text);
    } catch (const std::exception& e) {
        engine::log::error("AdsManager: the " + std::string(what) + " text cannot be read (" + shortened(e.what()) +
                               "); the game runs without ads",
                           context);
        return std::nullopt;
    }
}

}  // namespace

bool AdsManager::IgnoreAds = false;
float AdsManager::playTime = 0.0f;
bool AdsManager::firstTimeOpenApp = true;

engine::MainThreadQueue& AdsManager::AdsThreadCallback() {
    static engine::MainThreadQueue queue;
    return queue;
}

AdsManager* AdsManager::Ins() { return instance.get(); }

float AdsManager::PlayTime() { return playTime; }

// The first living facade wins: a later one destroys its own object and returns before the resets,
// so the play time and queued work of the running facade stay untouched.
void AdsManager::onWake() {
    if (instance.alive()) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    instance.set(*this);
    // A new facade is a new run: play time and the first resume start over,
    // and work queued for a previous run's objects is dropped.
    playTime = 0.0f;
    firstTimeOpenApp = true;
    AdsThreadCallback().clear();
}

void AdsManager::onStart() {
    if (const NetConfigsSO* settings = NetConfigsSO::Ins()) engine::log::setEnabled(settings->debuggable);
    startRoutine(CountPlayTime(), "CountPlayTime");
}

engine::Routine AdsManager::CountPlayTime() {
    // The clock moves in steps of 0.5, so playTime stands still between two wake-ups and reaches
    // 30 on the sixtieth step.
    for (;;) {
        co_await engine::WaitRealSeconds{0.5f};
        playTime += 0.5f;
    }
}

void AdsManager::onUpdate() {
    // The exchange reads and clears the flag in one atomic step, so a reward reported from another
    // thread is taken once. The flag is cleared even when no action is waiting, so it cannot pay
    // out a later request.
    if (isGetReward.exchange(false) && rwAction) {
        // The action leaves the member before it runs: if the reward itself asks for another
        // video, ShowRewardVideo stores a new action that clearing afterwards would wipe.
        const Continuation reward = std::move(rwAction);
        rwAction = nullptr;
        try {
            reward();
        } catch (const std::exception& e) {
            // A failing reward fails alone; the queue below still runs this frame.
            engine::log::exception(e, this);
        }
    }
    AdsThreadCallback().drain(1);
}

void AdsManager::onAppPause(bool paused) {
    if (paused) return;
    // The first resume after the facade wakes is swallowed; from the second on, the policy's
    // resume switch decides.
    if (firstTimeOpenApp) {
        firstTimeOpenApp = false;
        return;
    }
    const bool showOnResume = adsConfig.OpenApp().IsShowWhenResume();
    if (debuggable)
        engine::log::info(std::string("Show open ads when resume ") + (showOnResume ? "True" : "False"), this);
    if (showOnResume) ShowOpenApp();
}

namespace {

// The interstitial panel of the debug overlay in a development build, or
// nullptr: the request lines are only made when it is there to show them.
DebugFullScreenAdsManager* debugPanel() {
    if (!engine::Engine::current().app().isDevelopmentBuild()) return nullptr;
    DebugManager* overlay = DebugManager::Ins();
    return overlay ? overlay->interstitial.get() : nullptr;
}

void debugRequest(std::string_view placement, std::string_view outcome) {
    if (DebugFullScreenAdsManager* panel = debugPanel())
        panel->UpdateDebugText("Request " + std::string(placement) + std::string(outcome));
}

}  // namespace

// The continuation runs once on each path, whether or not an ad follows, so callers can put their
// next step in it. A request must then pass the placement lookup and the interval test.
void AdsManager::ShowInterstitial(std::string_view placement, Continuation continuation) {
    AdsManager* ads = Ins();
    if (IgnoreAds || !ads || !ads->adsCoreIns.alive() || !ads->adsConfig.IsEnableInterstitial()) {
        debugRequest(placement, " => Ignore");
        if (continuation) continuation();
        return;
    }
    // The caller's step happens before anything is decided, so an ad opens over it.
    if (continuation) continuation();

    const InterstitialInfor* entry = ads->adsConfig.FindInterstitial(placement);
    if (!entry || !entry->IsShow()) {
        debugRequest(placement, " => Struct ads ignore");
        return;
    }
    const float interval = ads->InterstitialInterval(*entry);
    const float delta = playTime - ads->lastTime;
    // With an interval of 30, playTime 50 and lastTime 25, the delta is 25 and the request is
    // dropped; at exactly 30 it goes through. lastTime is not moved here, because the back-end
    // sets it when the ad is dismissed.
    if (delta < interval) {
        if (debugPanel())
            debugRequest(placement, " => Delta time: " + floatText(delta) + " < Interval: " + floatText(interval));
        return;
    }
    AnalyticsEvents::LogEvent("show_fa_" + std::string(placement));
    if (AdsCore* core = ads->adsCoreIns.get()) core->ShowForceAds();
    debugRequest(placement, " => Success request");
}

// With ads ignored the continuation runs at once, as if the reward had been earned. Without a
// back-end it is dropped uncalled. Otherwise it waits in rwAction until onUpdate sees isGetReward.
void AdsManager::ShowRewardVideo(std::string_view placement, Continuation continuation) {
    if (IgnoreAds) {
        if (continuation) continuation();
        return;
    }
    AdsManager* ads = Ins();
    AdsCore* core = ads ? ads->adsCoreIns.get() : nullptr;
    if (!core) return;
    // Stored before the ad opens, so the action is in place whenever the back-end reports the
    // reward; a second request overwrites one still waiting.
    ads->rwAction = std::move(continuation);
    AnalyticsEvents::LogEvent("show_rw_" + std::string(placement));
    core->ShowRewarded();
}

namespace {

// The cast gives nullptr for an unset slot or another back-end type, so callers need one check. It
// looks at the level-three slot itself, not at the back-end AdsNetworkInit chose.
Level3AdMediation* levelThree() {
    AdsManager* ads = AdsManager::Ins();
    if (!ads || AdsManager::IgnoreAds) return nullptr;
    return dynamic_cast<Level3AdMediation*>(ads->Level3MediationIns.get());
}

}  // namespace

bool AdsManager::IsActiveCollapBanner() {
    const Level3AdMediation* level = levelThree();
    return level && level->IsCollapBanner;
}

void AdsManager::SetIsActiveCollapBanner(bool value) {
    if (Level3AdMediation* level = levelThree()) level->IsCollapBanner = value;
}

bool AdsManager::IsRewardedReady() {
    AdsManager* ads = Ins();
    AdsCore* core = ads ? ads->adsCoreIns.get() : nullptr;
    if (!core) return false;
    // Ignored ads count as ready because ShowRewardVideo then grants at once; the back-end test
    // comes first, so without one the answer is still false.
    if (IgnoreAds) return true;
    return core->IsRewardedReady();
}

void AdsManager::ShowBanner() {
    AdsManager* ads = Ins();
    AdsCore* core = ads ? ads->adsCoreIns.get() : nullptr;
    if (core && !IgnoreAds && ads->adsConfig.Banner().IsShow()) core->ShowBanner();
}

void AdsManager::HideBanner() {
    AdsManager* ads = Ins();
    AdsCore* core = ads ? ads->adsCoreIns.get() : nullptr;
    if (core && !IgnoreAds && ads->adsConfig.Banner().IsShow()) core->HiddenBanner();
}

bool AdsManager::IsOpenAppReady() {
    AdsManager* ads = Ins();
    AdsCore* core = ads ? ads->adsCoreIns.get() : nullptr;
    if (!core || IgnoreAds) return false;
    return core->IsOpenAppReady();
}

void AdsManager::ShowOpenApp() {
    AdsManager* ads = Ins();
    AdsCore* core = ads ? ads->adsCoreIns.get() : nullptr;
    if (core && !IgnoreAds) core->ShowOpenApp();
}

namespace {

// The facade whose native ads are on: not ignored, a back-end chosen and the
// policy's native switch on; nullptr otherwise.
AdsManager* nativeAdsOn() {
    AdsManager* ads = AdsManager::Ins();
    if (AdsManager::IgnoreAds || !ads || !ads->AdsCoreIns() || !ads->AdsConfig().IsEnableNative()) return nullptr;
    return ads;
}

}  // namespace

void AdsManager::ShowNormalNative(NativeUIManager& view) {
    if (AdsManager* ads = nativeAdsOn())
        if (NativeManager* manager = ads->NativeNormalManagerIns.get()) manager->ShowNative(view);
}

void AdsManager::ShowBannerNative(NativeUIManager& view) {
    if (AdsManager* ads = nativeAdsOn())
        if (NativeManager* manager = ads->NativeBannerManagerIns.get()) manager->ShowNative(view);
}

void AdsManager::FinishNormalNative() {
    if (AdsManager* ads = nativeAdsOn())
        if (NativeManager* manager = ads->NativeNormalManagerIns.get()) manager->FinishNative();
}

void AdsManager::FinishBannerNative() {
    if (AdsManager* ads = nativeAdsOn())
        if (NativeManager* manager = ads->NativeBannerManagerIns.get()) manager->FinishNative();
}

void AdsManager::Init(std::string_view networkText, std::string_view policyText) {
    if (IgnoreAds) return;
    AdsManager* ads = Ins();
    if (!ads) return;
    ads->readRecords(networkText, policyText);
}

void AdsManager::readRecords(std::string_view networkText, std::string_view policyText) {
    std::optional<NetworkInfor> network = readRecord<NetworkInfor>(networkText, "network (\"dataNetwork\")", this);
    std::optional<StructAdsConfig> policy =
        readRecord<StructAdsConfig>(policyText, "ads policy (\"ads_config\")", this);
    // Both texts must be readable before either record is replaced; if one fails, the previous
    // records and back-end stay as they were.
    if (!network || !policy) return;
    netInfor = std::move(*network);
    adsConfig = std::move(*policy);
    if (debuggable) {
        engine::log::info(networkText, this);
        engine::log::info(policyText, this);
    }
    AdsNetworkInit();
}

void AdsManager::AdsNetworkInit() {
    AdsManager* ads = Ins();
    if (!ads) return;
    const std::int32_t level = ads->netInfor.TypeMediation();
    engine::Ref<AdsCore> chosen;
    switch (level) {
        case 0: chosen = ads->Level1MediationIns; break;
        case 1: chosen = ads->Level2MediationIns; break;
        case 2: chosen = ads->Level3MediationIns; break;
        default:
            // An unknown level also drops a back-end chosen by an earlier Init, so later requests
            // find none.
            ads->adsCoreIns = nullptr;
            engine::log::warning("AdsManager: mediation level " + std::to_string(level) +
                                     " is none of 0, 1, 2; the game runs without ads",
                                 ads);
            return;
    }
    if (ads->debuggable) engine::log::info("Start init mediation " + std::to_string(level), ads);
    // Set before the back-end's Init, so one that calls into the facade while starting is already
    // the chosen one. An empty slot is stored too, and the request methods' own checks then turn
    // requests away.
    ads->adsCoreIns = chosen;
    AdsCore* core = chosen.get();
    if (!core) {
        engine::log::error("AdsManager: no back-end is set for mediation level " + std::to_string(level) +
                               "; the game runs without ads",
                           ads);
        return;
    }
    core->Init(ads->netInfor);
    if (NativeManager* normal = ads->NativeNormalManagerIns.get(); normal && normal->enabled())
        normal->Init(ads->netInfor.NativeInforsIns());
    if (NativeManager* banner = ads->NativeBannerManagerIns.get(); banner && banner->enabled())
        banner->Init(ads->netInfor.NativeBannerInforsIns());
}

void AdsManager::AdsEnqueueCallback(Continuation callback) {
    if (!callback) return;
    AdsThreadCallback().push(std::move(callback));
}

float AdsManager::InterstitialInterval(const InterstitialInfor& entry) const {
    // With a TimeShow of 60, a decrease of 2 and 10 interstitials counted, the interval is 60 - 20
    // = 40; a minimum of 45 would lift it to 45. The count is kept in the preferences, so the
    // shortening carries over to later runs.
    const float shrink = adsConfig.DecreaseInterTPI() * static_cast<float>(GetInterstitialCount());
    return std::max(adsConfig.MinTimeInterstitialShow(), entry.TimeShow() - shrink);
}

bool AdsManager::IsAbleInterstitial(const InterstitialInfor& entry) const {
    return playTime - lastTime >= InterstitialInterval(entry);
}

void AdsManager::SetInterstitialCount() {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    // A missing key counts as 0, and the clamped addition holds the count at its upper limit;
    // wrapping to a negative number would lengthen the interval in InterstitialInterval.
    prefs.setInt(InterstitialCountKey, engine::addClamped(prefs.getInt(InterstitialCountKey, 0), 1));
    prefs.flush();
}

void AdsManager::SetRewardCount() {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    prefs.setInt(RewardCountKey, engine::addClamped(prefs.getInt(RewardCountKey, 0), 1));
    prefs.flush();
}

int AdsManager::GetInterstitialCount() const {
    return engine::Engine::current().prefs().getInt(InterstitialCountKey, 0);
}

int AdsManager::GetRewardCount() const { return engine::Engine::current().prefs().getInt(RewardCountKey, 0); }

}  // namespace Game
