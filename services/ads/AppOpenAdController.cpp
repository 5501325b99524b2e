/*
 * Runs the second ad network's app-open ad through a cycle of load, show, close and load again.
 * StartUp initializes the SDK, whose completion triggers the first load, and meanwhile polls once
 * per frame for a loaded ad to show. SDK callbacks pass through the facade's queue before they
 * touch the controller's state. While an ad is up, isOpenAdsClose links the two sides:
 * ShowAppOpenAd clears it, OnClosed or OnFailedToShow sets it, and WaitOpenAdsClose then restores
 * the time scale.
 */
#include "services/ads/AppOpenAdController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/common/TweenManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/analytics/AnalyticsEvents.hpp"
#include "services/config/NetConfigsSO.hpp"

ENGINE_REGISTER_TYPE(Game::AppOpenAdController, "Game.AppOpenAdController", engine::Behaviour) {
    // OnLoaded schedules its retry by this same text, so the two strings must stay equal.
    t.method("LoadAppOpenAd", &Game::AppOpenAdController::LoadAppOpenAd);
}

namespace Game {

AppOpenAdController* AppOpenAdController::Ins() { return instance.get(); }

void AppOpenAdController::Diagnostic(const std::string& line) const {
    if (debuggable) engine::log::info(line, this);
}

// Load and show failures are logged through here and stay silent unless debuggable is on; the
// missing-SDK error in StartUp goes straight to the log.
void AppOpenAdController::DiagnosticError(const std::string& line) const {
    if (debuggable) engine::log::error(line, this);
}

void AppOpenAdController::onWake() {
    if (instance.alive()) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    instance.set(*this);
}

void AppOpenAdController::onStart() {
    // Keeps a duplicate that lost in onWake from initializing the SDK a second time.
    if (instance.get() == this) startRoutine(StartUp(), "StartUp");
}

engine::Routine AppOpenAdController::StartUp() {
    if (networkSdk) {
        const engine::Ref<AppOpenAdController> self(this);
        networkSdk->initialize([self] {
            AdsManager::AdsEnqueueCallback([self] {
                AppOpenAdController* controller = self.get();
                // A repeated completion must not start another load, which would drop the ad
                // already held.
                if (!controller || controller->isInitNetworkComplete) return;
                controller->isInitNetworkComplete = true;
                controller->LoadAppOpenAd();
            });
        });
    } else {
        engine::log::error("AppOpenAdController: no ad network SDK is set; no app-open ads in this run", this);
    }
    isShowFirstTime = false;
    const NetConfigsSO* settings = NetConfigsSO::Ins();
    // Ends only the start-up show; the initialization requested above still leads to a load.
    if (!settings || !settings->useAppOpenAd) co_return;
    const float wait = settings->WaitAppOpenTimer();
    for (;;) {
        waitAdTimer += engine::Engine::current().time().delta();
        // The timeout is tested before the loaded flag: with a wait of 5 seconds, an ad first seen
        // at 5.1 is not shown here but stays held in appOpenAd.
        if (waitAdTimer > wait) {
            Diagnostic("App Open Admob timeout");
            co_return;
        }
        if (isShowFirstTime) {
            ShowAppOpenAd();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void AppOpenAdController::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd = nullptr;
    }
    if (!networkSdk) return;
    const NetConfigsSO* settings = NetConfigsSO::Ins();
    const std::string unit = settings ? settings->AppOpenId() : std::string();
    const engine::Ref<AppOpenAdController> self(this);
    networkSdk->load(engine::SecondAdFormat::AppOpen, unit, {},
                     [self](std::shared_ptr<engine::SecondNetworkAd> ad, const std::string& error) {
                         // The queued lambda is mutable so that it can move its captured ad on to
                         // OnLoaded.
                         AdsManager::AdsEnqueueCallback([self, ad = std::move(ad), error]() mutable {
                             if (AppOpenAdController* controller = self.get()) controller->OnLoaded(std::move(ad), error);
                         });
                     });
    Diagnostic("Loading the app open Admob.");
}

void AppOpenAdController::OnLoaded(std::shared_ptr<engine::SecondNetworkAd> ad, const std::string& error) {
    if (!ad) {
        DiagnosticError("app open Admob failed to load an ad with error : " + error);
        ++retryAttempt;
        // The delay doubles with each counted failure up to a cap: 2 seconds after the first, 8
        // after the third, 64 from the sixth on.
        callLater("LoadAppOpenAd", std::pow(2.0f, static_cast<float>(std::min(6, retryAttempt))));
        return;
    }
    isShowFirstTime = true;
    Diagnostic("App open Admob loaded with response : " + ad->response());
    appOpenAd = std::move(ad);
    // Takes the member because the parameter is empty after the move.
    RegisterEventHandlers(*appOpenAd);
}

// Handlers capture a Ref and check it when the queued work runs, since the controller may be gone
// by then. Texts are captured by copy because that work outlives the notification.
void AppOpenAdController::RegisterEventHandlers(engine::SecondNetworkAd& ad) {
    const engine::Ref<AppOpenAdController> self(this);
    ad.events.paid = [self](std::int64_t micros, const std::string& currency) {
        AdsManager::AdsEnqueueCallback([self, micros, currency] {
            // The amount arrives in millionths of a currency unit: 2500 gives 0.0025. It is
            // reported even if the controller no longer exists.
            const double revenue = static_cast<double>(micros) / 1'000'000.0;
            AnalyticsEvents::LogEventAdsImpression("admob_sdk", "", "", "", revenue, currency, "");
            if (const AppOpenAdController* controller = self.get())
                controller->Diagnostic("App open Admob paid " + std::to_string(revenue) + " " + currency + ".");
        });
    };
    ad.events.impression = [self] {
        AdsManager::AdsEnqueueCallback([self] {
            if (const AppOpenAdController* c = self.get()) c->Diagnostic("App open Admob recorded an impression.");
        });
    };
    ad.events.clicked = [self] {
        AdsManager::AdsEnqueueCallback([self] {
            if (const AppOpenAdController* c = self.get()) c->Diagnostic("App open Admob was clicked.");
        });
    };
    ad.events.opened = [self] {
        AdsManager::AdsEnqueueCallback([self] {
            if (const AppOpenAdController* c = self.get()) c->Diagnostic("App open Admob full screen content opened.");
        });
    };
    ad.events.closed = [self] {
        AdsManager::AdsEnqueueCallback([self] {
            if (AppOpenAdController* controller = self.get()) controller->OnClosed();
        });
    };
    ad.events.failedToShow = [self](const std::string& error) {
        AdsManager::AdsEnqueueCallback([self, error] {
            if (AppOpenAdController* controller = self.get()) controller->OnFailedToShow(error);
        });
    };
}

void AppOpenAdController::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->canShow()) {
        DiagnosticError("App Open Admob is not ready yet.");
        return;
    }
    Diagnostic("Showing app open Admob. " + std::to_string(waitAdTimer));
    engine::Time& time = engine::Engine::current().time();
    // Must be read before the freeze; otherwise 0 would be saved and the game would stay frozen
    // after the ad.
    scaleBeforeAd_ = time.scale();
    time.setScale(0.0f);
    isOpenAdsJustOpened = true;
    // Cleared before the routine starts, because a flag left set by the previous ad would end the
    // wait at once.
    isOpenAdsClose = false;
    startRoutine(WaitOpenAdsClose(), "WaitOpenAdsClose");
    appOpenAd->show();
}

engine::Routine AppOpenAdController::WaitOpenAdsClose() {
    // Waits on a condition rather than a duration, since game time stands still meanwhile.
    co_await engine::WaitUntil{[this] { return isOpenAdsClose; }};
    engine::Engine::current().time().setScale(scaleBeforeAd_);
}

void AppOpenAdController::OnClosed() {
    // A close that follows a failure to show, or a second close, ends nothing more.
    if (isOpenAdsClose) return;
    // Interstitial pacing restarts from this close: with an interval of 10 seconds and a close at
    // play time 42, the next one is due at 52.
    if (AdsManager* ads = AdsManager::Ins()) ads->lastTime = AdsManager::PlayTime();
    isOpenAdsClose = true;
    const engine::Ref<AppOpenAdController> self(this);
    KX_Library::Common::TweenManager::TweenDelay(JustOpenedSeconds, [self] {
        if (AppOpenAdController* controller = self.get()) controller->isOpenAdsJustOpened = false;
    });
    LoadAppOpenAd();
    Diagnostic("App open Admob full screen content closed.");
}

// Unlike OnClosed, this leaves lastTime alone, so an ad that never appeared does not postpone the
// next interstitial.
void AppOpenAdController::OnFailedToShow(const std::string& error) {
    if (isOpenAdsClose) return;
    LoadAppOpenAd();
    DiagnosticError("App open Admob failed to open full screen content with error : " + error);
    // No close follows a failure to show: the game gets its time back and
    // level 1's app-open ads are not held back.
    isOpenAdsClose = true;
    isOpenAdsJustOpened = false;
}

}  // namespace Game
