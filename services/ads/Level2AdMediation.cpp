/*
 * Puts a second ad network in competition with the mediation SDK for interstitial and rewarded
 * ads. When mediation loads an ad, its eCPM plus a margin becomes the target; up to maxJump
 * entries of the sorted floor list from that target upwards form a window, which FloorLoad walks
 * from the highest floor down until a request is filled. At show time the floor ad is taken when
 * its floor reaches mediation eCPM plus margin, otherwise the mediation ad is tried. Load results
 * and ad events come back through the AdsManager queue, and a closed floor ad starts the walk
 * again.
 */
#include "services/ads/Level2AdMediation.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/AppOpenAdController.hpp"
#include "services/analytics/AnalyticsEvents.hpp"

ENGINE_REGISTER_TYPE(Game::Level2AdMediation, "Game.Level2AdMediation", Game::Level1AdMediation) {}

namespace Game {

// The fields of one format's waterfall, so that both formats share one walk.
struct Level2AdMediation::Waterfall {
    // The reference members alias fields of the component, so a write through this struct changes
    // the component itself. It is built anew in the methods that need it and not kept in a
    // callback, because the component may be gone when the callback runs.
    double& mediationEcpm;
    std::shared_ptr<engine::SecondNetworkAd>& ad;
    std::vector<FloorStructID>& window;
    int& order;
    double& floorEcpm;
    bool& loading;
    const std::vector<FloorStructID>& list;
    engine::SecondAdFormat format;
    const char* name;  // "Interstitial" or "Reward", for diagnostic lines
    const char* failEvent;
    const char* successEvent;
};

Level2AdMediation::Waterfall Level2AdMediation::waterfall(bool rewarded) {
    if (rewarded)
        return {_mediationRewardEcpm, _floorRewardAd, floorReward_ListIds, _floorRewardOrder, _floorRewardEcpm,
                _floorRewardIsLoading, listRewardIds, engine::SecondAdFormat::Rewarded, "Reward",
                "load_reward_admob_fail", "load_reward_admob_success"};
    return {_mediationInterEcpm, _floorInterAd, _floorInterListIds, _floorInterOrder, _floorInterEcpm,
            _floorInterIsLoading, listInterstitialIds, engine::SecondAdFormat::Interstitial, "Interstitial",
            "load_fa_admob_fail", "load_fa_admob_success"};
}

void Level2AdMediation::Init(const NetworkInfor& network) {
    Level1AdMediation::Init(network);
    SetupFloorId(network);
}

void Level2AdMediation::SetupFloorId(const NetworkInfor& network) {
    const FloorNetworkInfor& floors = network.AdmobInforIns();
    const auto byValue = [](const FloorStructID& a, const FloorStructID& b) { return a.Value() < b.Value(); };
    listInterstitialIds = floors.ListInterstitialIds();
    listRewardIds = floors.ListRewardIds();
    // EcpmSearch is a binary search and needs ascending values. The stable sort keeps entries of
    // equal value in the order of the network record.
    std::stable_sort(listInterstitialIds.begin(), listInterstitialIds.end(), byValue);
    std::stable_sort(listRewardIds.begin(), listRewardIds.end(), byValue);
    isPercentageAddedValue = floors.IsPercentageAddedValue();
    addedValue = floors.AddedValue();
    maxJump = floors.MaxJump();
    enableInterFloor = floors.EnableInterstitialFloor();
    enableRewardFloor = floors.EnableRewardFloor();
}

// Returns up to maxJump consecutive entries, starting with the first whose value is at least the
// target. For values 1, 2, 2, 5, 8, target 2 and maxJump 3, the first middle is index 2, whose
// left neighbour is also 2, so the search goes left and settles on index 1; the result is 2, 2, 5.
// A target above the last value, an empty list or a maxJump below 1 gives an empty result.
std::vector<FloorStructID> Level2AdMediation::EcpmSearch(const std::vector<FloorStructID>& list, float target,
                                                         int maxJump) {
    if (maxJump < 1 || list.empty()) return {};
    int low = 0;
    int high = static_cast<int>(list.size()) - 1;
    int found = -1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (target > list[static_cast<std::size_t>(middle)].Value()) {
            low = middle + 1;
        } else if (middle == 0 || target > list[static_cast<std::size_t>(middle - 1)].Value()) {
            found = middle;
            break;
        } else {
            high = middle - 1;
        }
    }
    if (found < 0) return {};
    const std::size_t first = static_cast<std::size_t>(found);
    const std::size_t last = std::min(list.size(), first + static_cast<std::size_t>(maxJump));
    return {list.begin() + static_cast<std::ptrdiff_t>(first), list.begin() + static_cast<std::ptrdiff_t>(last)};
}

double Level2AdMediation::Margin(double mediationEcpm) const {
    // With addedValue 10 and an eCPM of 5, percentage mode gives 0.5 and fixed mode gives 10.
    return isPercentageAddedValue ? mediationEcpm * addedValue / 100.0 : static_cast<double>(addedValue);
}

void Level2AdMediation::SetupWindow(bool rewarded) {
    Waterfall w = waterfall(rewarded);
    const float target = static_cast<float>(w.mediationEcpm + deltaEcpm);
    w.window = EcpmSearch(w.list, target, maxJump);
    // Starts at the last index, which is the highest floor in the window. An empty window gives
    // -1, which FloorLoad takes as nothing to request.
    w.order = static_cast<int>(w.window.size()) - 1;
    if (!rewarded)
        for (const FloorStructID& entry : w.window) Diagnostic("Searching Admob Id: " + entry.Id());
}

void Level2AdMediation::SetupListInterFloorIds() { SetupWindow(false); }
void Level2AdMediation::SetupListRewardFloorIds() { SetupWindow(true); }

void Level2AdMediation::OnInterstitialLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    Level1AdMediation::OnInterstitialLoadedEvent(unit, info);
    if (!enableInterFloor) return;
    // Revenue is per impression, so 0.005 becomes an eCPM of 5. The window has to be built from
    // this figure before the load, which takes its starting order from it.
    _mediationInterEcpm = info.revenue * 1000.0;
    deltaEcpm = Margin(_mediationInterEcpm);
    Diagnostic("Loaded Inter Max Ecpm: " + std::to_string(_mediationInterEcpm));
    SetupListInterFloorIds();
    Floor_LoadInterstitialAd();
}

void Level2AdMediation::OnRewardedAdLoadedEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    Level1AdMediation::OnRewardedAdLoadedEvent(unit, info);
    if (!enableRewardFloor) return;
    _mediationRewardEcpm = info.revenue * 1000.0;
    deltaEcpm = Margin(_mediationRewardEcpm);
    Diagnostic("Loaded Reward Admob Ecpm: " + std::to_string(_mediationRewardEcpm));
    SetupListRewardFloorIds();
    Floor_LoadRewardAd();
}

void Level2AdMediation::OnInterstitialDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    // The mediation ad is used up, so its price no longer counts. It is cleared before the base
    // handler asks for the next ad, whose loaded notice sets a new one.
    _mediationInterEcpm = 0.0;
    Level1AdMediation::OnInterstitialDismissedEvent(unit, info);
}

void Level2AdMediation::OnRewardedAdDismissedEvent(const std::string& unit, const engine::MediationAdInfo& info) {
    _mediationRewardEcpm = 0.0;
    Level1AdMediation::OnRewardedAdDismissedEvent(unit, info);
}

void Level2AdMediation::Floor_LoadInterstitialAd() { FloorLoad(false); }
void Level2AdMediation::Floor_LoadRewardAd() { FloorLoad(true); }

void Level2AdMediation::FloorLoad(bool rewarded) {
    AppOpenAdController* network = AppOpenAdController::Ins();
    // The second network's SDK is reached through the app-open controller. Until that is marked as
    // initialised the call does nothing, and the window and order stay as they are for a later
    // call.
    if (!network || !network->isInitNetworkComplete || !network->networkSdk) return;
    Waterfall w = waterfall(rewarded);
    // A showable ad that already meets the target is kept: with a mediation eCPM of 5 and a margin
    // of 0.5, a held floor of 6 ends the call here, while one of 5 lets it go on.
    if (w.ad && w.ad->canShow() && w.floorEcpm >= w.mediationEcpm + deltaEcpm) return;
    if (w.order < 0 || w.loading) return;
    // The window can be rebuilt while a request is out, and OnFloorLoaded then sets the order from
    // the old one. If order 4 fails, leaving 3, and the new window has 2 entries, the walk goes on
    // from index 1.
    if (w.order >= static_cast<int>(w.window.size())) w.order = static_cast<int>(w.window.size()) - 1;
    if (w.order < 0) return;
    w.loading = true;
    if (w.ad) {
        w.ad->destroy();
        w.ad = nullptr;
    }
    const FloorStructID& entry = w.window[static_cast<std::size_t>(w.order)];
    // Copied out for the callback, because the window entry may have been replaced when the result
    // arrives.
    const float floor = entry.Value();
    const int order = w.order;
    Diagnostic(std::string(rewarded ? "Loading the reward admob. eCPM " : "Loading the interstitial admob. Ecpm ") +
               std::to_string(floor) + ", Order " + std::to_string(order));
    const engine::Ref<Level2AdMediation> self(this);
    network->networkSdk->load(
        w.format, entry.Id(), {},
        [self, rewarded, floor, order](std::shared_ptr<engine::SecondNetworkAd> ad, const std::string& error) {
            AdsManager::AdsEnqueueCallback([self, rewarded, floor, order, ad = std::move(ad), error]() mutable {
                if (Level2AdMediation* level = self.get()) level->OnFloorLoaded(rewarded, std::move(ad), error, floor, order);
            });
        });
}

void Level2AdMediation::OnFloorLoaded(bool rewarded, std::shared_ptr<engine::SecondNetworkAd> ad,
                                      const std::string& error, float floor, int order) {
    Waterfall w = waterfall(rewarded);
    // Cleared before anything else, as the FloorLoad call below returns at once while it is set.
    w.loading = false;
    const std::initializer_list<AnalyticsParameter> parameters = {AnalyticsParameter("value", static_cast<double>(floor)),
                                                                  AnalyticsParameter("admob_order", order)};
    if (!ad) {
        DiagnosticError(std::string(w.name) + " admob failed to load an ad. Ecpm " + std::to_string(floor) +
                        ", Order " + std::to_string(order) + "\nwith error : " + error);
        AnalyticsEvents::LogEvent(w.failEvent, parameters);
        // Steps one floor down and tries again. From order 2 the walk goes 1, 0 and then -1, where
        // FloorLoad stops until a new window is set up.
        w.order = order - 1;
        FloorLoad(rewarded);
        return;
    }
    Diagnostic(std::string(w.name) + " admob loaded. Ecpm " + std::to_string(floor) + ", Order " +
               std::to_string(order) + " \nwith response: " + ad->response());
    // The configured floor is taken as the worth of the ad; it is what the show methods compare
    // with the mediation eCPM.
    w.floorEcpm = floor;
    w.ad = std::move(ad);
    RegisterFloorEvents(rewarded, *w.ad);
    AnalyticsEvents::LogEvent(w.successEvent, parameters);
}

void Level2AdMediation::Floor_RegisterInterEventHandlers(engine::SecondNetworkAd& ad) { RegisterFloorEvents(false, ad); }
void Level2AdMediation::Floor_RegisterRewardEventHandlers(engine::SecondNetworkAd& ad) { RegisterFloorEvents(true, ad); }

void Level2AdMediation::RegisterFloorEvents(bool rewarded, engine::SecondNetworkAd& ad) {
    const engine::Ref<Level2AdMediation> self(this);
    const std::string name = rewarded ? "Rewarded admob" : "Interstitial admob";
    // Runs `work` on the main thread with this back-end, if it still exists.
    const auto onMain = [self](std::function<void(Level2AdMediation&)> work) {
        AdsManager::AdsEnqueueCallback([self, work = std::move(work)] {
            if (Level2AdMediation* level = self.get()) work(*level);
        });
    };
    // The amount comes in millionths of the currency unit: 2,500,000 is reported as 2.5.
    ad.events.paid = [onMain](std::int64_t micros, const std::string& currency) {
        onMain([micros, currency](Level2AdMediation&) {
            AnalyticsEvents::LogEventAdsImpression("admob_sdk", "", "", "", static_cast<double>(micros) / 1'000'000.0,
                                                   currency, "");
        });
    };
    ad.events.impression = [onMain, rewarded, name] {
        onMain([rewarded, name](Level2AdMediation& level) {
            level.Diagnostic(name + " recorded an impression.");
            if (AdsManager* ads = AdsManager::Ins()) rewarded ? ads->SetRewardCount() : ads->SetInterstitialCount();
        });
    };
    ad.events.clicked = [onMain, name] {
        onMain([name](Level2AdMediation& level) { level.Diagnostic(name + " was clicked."); });
    };
    ad.events.opened = [onMain, name] {
        onMain([name](Level2AdMediation& level) {
            level.Diagnostic(name + " full screen content opened.");
            level.isBlockAppOpenAfterAds = true;
        });
    };
    ad.events.closed = [onMain, rewarded, name] {
        onMain([rewarded, name](Level2AdMediation& level) {
            level.Diagnostic(name + " full screen content closed.");
            level.OnFloorClosed(rewarded);
        });
    };
    ad.events.failedToShow = [onMain, rewarded, name](const std::string& error) {
        onMain([rewarded, name, error](Level2AdMediation& level) {
            level.DiagnosticError(name + " failed to open full screen content with error : " + error);
            level.SetupWindow(rewarded);
            level.FloorLoad(rewarded);
        });
    };
}

void Level2AdMediation::OnFloorClosed(bool rewarded) {
    Waterfall w = waterfall(rewarded);
    SetTimerBlockActive();
    // The shown ad is spent, so its floor is dropped before FloorLoad makes its comparison. The
    // mediation eCPM is left alone because that ad was not the one shown, and the new window is
    // built against it.
    w.floorEcpm = 0.0;
    if (AdsManager* ads = AdsManager::Ins()) ads->lastTime = AdsManager::PlayTime();
    SetupWindow(rewarded);
    FloorLoad(rewarded);
    // Bypasses ShowOpenApp, which would return because the block flag is still raised.
    if (isIgnoreBlockAOAfterAds && mediationSdk) mediationSdk->show(engine::MediationFormat::AppOpen, idOpenAds);
}

bool Level2AdMediation::FloorInterIsReady() const { return _floorInterAd && _floorInterAd->canShow(); }
bool Level2AdMediation::FloorRewardIsReady() const { return _floorRewardAd && _floorRewardAd->canShow(); }

void Level2AdMediation::ShowForceAds() {
    // The same sum as in FloorLoad decides here, and equality goes to the floor ad: at 5 plus 0.5,
    // a floor of 5.5 is enough.
    if (enableInterFloor && FloorInterIsReady() && _floorInterEcpm >= _mediationInterEcpm + deltaEcpm) {
        AnalyticsEvents::LogEvent("show_fa_admob", AnalyticsParameter("value", _floorInterEcpm));
        _floorInterAd->show();
        return;
    }
    ShowMediationFA();
}

void Level2AdMediation::ShowMediationFA() {
    // Tested before the event is logged, so show_fa_max is logged just for requests that go on to
    // the SDK.
    if (!mediationSdk || !mediationSdk->isReady(engine::MediationFormat::Interstitial, idFAMediation)) return;
    AnalyticsEvents::LogEvent("show_fa_max");
    mediationSdk->show(engine::MediationFormat::Interstitial, idFAMediation);
}

void Level2AdMediation::ShowRewarded() {
    if (enableRewardFloor && FloorRewardIsReady() && _floorRewardEcpm >= _mediationRewardEcpm + deltaEcpm) {
        AnalyticsEvents::LogEvent("show_reward_admob", AnalyticsParameter("value", _floorRewardEcpm));
        // The reward may be granted on any thread; it is delivered from the main thread.
        _floorRewardAd->show([] {
            AdsManager::AdsEnqueueCallback([] {
                if (AdsManager* ads = AdsManager::Ins()) ads->isGetReward = true;
            });
        });
        return;
    }
    ShowMediationRewarded();
}

void Level2AdMediation::ShowMediationRewarded() {
    if (!mediationSdk || !mediationSdk->isReady(engine::MediationFormat::Rewarded, idRWMediation)) return;
    // The eCPM of the mediation ad that is about to show.
    AnalyticsEvents::LogEvent("show_reward_max", AnalyticsParameter("value", _mediationRewardEcpm));
    mediationSdk->show(engine::MediationFormat::Rewarded, idRWMediation);
}

bool Level2AdMediation::IsRewardedReady() {
    // Either source is enough; a held floor ad counts only while the reward floor is enabled.
    return Level1AdMediation::IsRewardedReady() || (enableRewardFloor && FloorRewardIsReady());
}

}  // namespace Game
