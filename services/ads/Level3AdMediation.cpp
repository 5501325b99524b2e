/*
 * Runs the second network's banner as a loop of requests, events and timers. Init copies the
 * banner settings and, when the banner shows by itself, starts a routine that waits for the
 * network and then calls RequestBanner. That replaces bannerView and attaches its events, which
 * come back through the facade's queue: a load lets the refresh timer run, while a failure moves
 * _currentRequestOrder to the next unit or starts the reload wait. onUpdate counts both timers and
 * calls RequestBanner again when one runs out.
 */
#include "services/ads/Level3AdMediation.hpp"

#include <random>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/time/Time.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/AppOpenAdController.hpp"
#include "services/analytics/AnalyticsEvents.hpp"
#include "services/config/NetConfigsSO.hpp"

ENGINE_REGISTER_TYPE(Game::Level3AdMediation, "Game.Level3AdMediation", Game::Level2AdMediation) {}

namespace Game {
namespace {

// A new random identifier in the 36-character GUID text form (version 4).
std::string newGuid() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> digit(0, 15);
    const char* hex = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // Dashes go in before digits 8, 12, 16 and 20, which gives groups of 8, 4, 4, 4 and 12
        // digits.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        unsigned value = digit(generator);
        if (i == 12) value = 4;
        // The top two bits are fixed and the low two stay random, so this digit is 8, 9, a or b: a
        // drawn 13 gives 8 | 1 = 9.
        if (i == 16) value = 8 | (value & 3);
        text += hex[value];
    }
    return text;
}

}  // namespace

void Level3AdMediation::Init(const NetworkInfor& network) {
    StartMediation(network, false);
    SetupFloorId(network);
    const FloorNetworkInfor& floors = network.AdmobInforIns();
    isUseCollapFloor = floors.IsUseCollapFloor();
    bannerIdHi = floors.BannerCollapIdHi();
    bannerIdMe = floors.BannerCollapIdMe();
    bannerIdAll = floors.BannerCollapId();
    refreshTime = floors.RefreshCollapTime();
    const AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    const BannerInfor& banner = ads->AdsConfig().Banner();
    // An enabled native banner suppresses the automatic start. The ids and the refresh time are
    // already set by then, so ShowBanner can still request a banner.
    if (banner.IsShow() && banner.IsAutoShow() && !ads->NetInfor().NativeBannerInforsIns().IsEnable()) {
        const NetConfigsSO* settings = NetConfigsSO::Ins();
        IsCollapBanner = settings ? settings->isUseCollapByDefault : true;
        startRoutine(WaitToShowCollapBanner(), "WaitToShowCollapBanner");
    }
}

engine::Routine Level3AdMediation::WaitToShowCollapBanner() {
    // The controller is looked up again at each test, so it may appear after this routine has
    // started.
    co_await engine::WaitUntil{[] {
        const AppOpenAdController* network = AppOpenAdController::Ins();
        return network && network->isInitNetworkComplete;
    }};
    RequestBanner();
}

void Level3AdMediation::UpdateId() {
    // Order 2 shares the else branch with the case of floors being off, where every order uses
    // bannerIdAll.
    if (isUseCollapFloor && _currentRequestOrder != 2)
        _currentId = _currentRequestOrder == 0 ? bannerIdHi : _currentRequestOrder == 1 ? bannerIdMe : std::string();
    else
        _currentId = bannerIdAll;
}

void Level3AdMediation::RequestBanner() {
    const AdsManager* ads = AdsManager::Ins();
    if (!ads || !ads->AdsConfig().Banner().IsShow()) return;
    // A request from any path cancels the pending reload wait, so that wait cannot replace this
    // request with another one.
    _isWaitingReloadAd = false;
    _reloadTimer = 0.0f;
    if (bannerView) DestroyBanner();
    UpdateId();
    AppOpenAdController* network = AppOpenAdController::Ins();
    if (!network || !network->networkSdk) return;

    engine::AdRequestExtras extras;
    if (IsCollapBanner) {
        extras["collapsible"] = "bottom";
        extras["collapsible_request_id"] = newGuid();
    }
    Diagnostic("Banner Collap " + std::to_string(_currentRequestOrder) + " Request starting " + _currentId + "...");
    bannerView = network->networkSdk->createBanner(_currentId);
    // The callbacks keep this number. When request 5 has replaced request 4, a late event of 4
    // finds requestSerial_ at 5 and is dropped.
    const int serial = ++requestSerial_;
    const engine::Ref<Level3AdMediation> self(this);
    // Runs `work` on the main thread when the view it came from is still the current one.
    const auto onMain = [self, serial](std::function<void(Level3AdMediation&)> work) {
        AdsManager::AdsEnqueueCallback([self, serial, work = std::move(work)] {
            Level3AdMediation* level = self.get();
            if (level && level->requestSerial_ == serial && level->bannerView) work(*level);
        });
    };
    // The handlers are attached before load() so that no early event is missed.
    engine::SecondBannerEvents& on = bannerView->events;
    on.loaded = [onMain] { onMain([](Level3AdMediation& level) { level.OnBannerAdLoaded(); }); };
    on.failedToLoad = [onMain](const std::string& error) {
        onMain([error](Level3AdMediation& level) { level.OnBannerAdFailedToLoad(error); });
    };
    on.opened = [onMain] { onMain([](Level3AdMediation& level) { level.OnBannerAdOpened(); }); };
    on.closed = [onMain] { onMain([](Level3AdMediation& level) { level.OnBannerAdClosed(); }); };
    on.paid = [onMain](std::int64_t micros, const std::string& currency) {
        onMain([micros, currency](Level3AdMediation& level) { level.OnBannerAdPaid(micros, currency); });
    };
    bannerView->load(extras);
}

void Level3AdMediation::OnBannerAdLoaded() {
    Diagnostic("Banner Collap " + std::to_string(_currentRequestOrder) + " Loaded Success " + _currentId);
    isBannerShow = true;
    bannerRetryAttempt = 0;
    // The next request starts from the high unit again; _currentId still names the unit that
    // filled.
    _currentRequestOrder = 0;
}

void Level3AdMediation::OnBannerAdFailedToLoad(const std::string& error) {
    DiagnosticError("Banner Collap " + std::to_string(_currentRequestOrder) + " OnAdFailedToLoad " + error);
    if (isUseCollapFloor) {
        isBannerShow = false;
        // With floors on, failures of orders 0 and 1 request the next unit at once. The failure of
        // order 2 brings the count to 3, which wraps to 0 and falls through to the reload wait.
        ++_currentRequestOrder;
        if (_currentRequestOrder <= 2) {
            RequestBanner();
            return;
        }
        _currentRequestOrder = 0;
    }
    Diagnostic("Banner Collap Delay reload 20s");
    _isWaitingReloadAd = true;
    _reloadTimer = 0.0f;
}

void Level3AdMediation::OnBannerAdOpened() { Diagnostic("Banner Collap OnAdOpened..."); }
void Level3AdMediation::OnBannerAdClosed() { Diagnostic("Banner Collap OnAdClosed."); }

void Level3AdMediation::OnBannerAdPaid(std::int64_t valueMicros, const std::string& currency) {
    // The value arrives in millionths of the currency unit: 1250000 becomes 1.25.
    const double revenue = static_cast<double>(valueMicros) / 1'000'000.0;
    Diagnostic("Banner Collap " + std::to_string(_currentRequestOrder) + " Paid Value " + _currentId + " " +
               std::to_string(revenue) + currency);
    AnalyticsEvents::LogEventAdsImpression("admob_sdk", "", "", "", revenue, currency, "");
}

void Level3AdMediation::onUpdate() {
    Level1AdMediation::onUpdate();
    const float realDelta = engine::Engine::current().time().unscaledDelta();
    if (_isWaitingReloadAd) {
        _reloadTimer += realDelta;
        if (_reloadTimer >= ReloadSeconds) {
            _isWaitingReloadAd = false;
            RequestBanner();
        }
    }
    if (isBannerShow) {
        // RequestBanner clears isBannerShow when it destroys the old view, so after a refresh this
        // timer stands at 0 until the new banner has loaded.
        timer += realDelta;
        if (timer > static_cast<float>(refreshTime)) {
            Diagnostic("Refresh banner collap");
            _currentRequestOrder = 0;
            _isWaitingReloadAd = false;
            _currentId = bannerIdHi;
            RequestBanner();
            timer = 0.0f;
        }
    }
}

void Level3AdMediation::ShowBanner() {
    // The view exists from the moment of the request, so a call during loading shows that view and
    // starts no second request.
    if (!bannerView) {
        RequestBanner();
        return;
    }
    Diagnostic("Banner Collap Show Start.");
    isBannerShow = true;
    bannerView->show();
}

void Level3AdMediation::HiddenBanner() {
    if (!bannerView) return;
    // Clearing the flag pauses the refresh timer without resetting it: hidden at 12 of 30 seconds,
    // the banner has 18 left once shown again.
    isBannerShow = false;
    bannerView->hide();
}

void Level3AdMediation::DestroyBanner() {
    if (!bannerView) return;
    isBannerShow = false;
    bannerView->destroy();
    // A null view also makes events still in the queue drop out, since requestSerial_ does not
    // change here.
    bannerView = nullptr;
}

// Puts the request sequence back to the high unit and cancels a pending reload; the current view
// and its refresh timer are left alone.
void Level3AdMediation::ResetState() {
    _currentRequestOrder = 0;
    _isWaitingReloadAd = false;
    _reloadTimer = 0.0f;
    _currentId = bannerIdHi;
}

}  // namespace Game
