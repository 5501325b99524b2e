#pragma once
#include <memory>

#include "engine/ads/SecondAdNetworkSdk.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// Starts the second ad network and owns its app-open ad: keeps one loaded,
// shows it once while the game starts when it loads within the settings
// asset's wait, freezes game time while it is on screen and reports when the
// network is ready, so that levels 2 and 3 may load from it.
//
// The network's completions and notifications may come on any thread; each
// is handed to the facade's queue and handled on the main thread.
class AppOpenAdController final : public engine::Behaviour {
public:
    ENGINE_TYPE(AppOpenAdController)

    // The first controller to wake; nullptr while there is none.
    static AppOpenAdController* Ins();

    // The second network's SDK (set when the ads object is built).
    std::shared_ptr<engine::SecondAdNetworkSdk> networkSdk;

    bool isInitNetworkComplete = false;
    // An app-open ad has loaded since start (set again by every load).
    bool isShowFirstTime = false;
    // Game time waited at start for the first ad.
    float waitAdTimer = 0.0f;
    bool debuggable = false;
    // This controller's ad was shown and 5 seconds of game time have not yet
    // passed since it closed (or it failed to show).
    bool isOpenAdsJustOpened = false;
    bool isOpenAdsClose = false;
    int retryAttempt = 0;
    std::shared_ptr<engine::SecondNetworkAd> appOpenAd;

    // How long after its close this controller's ad holds back level 1's.
    static constexpr float JustOpenedSeconds = 5.0f;

    bool IsOpenAdsJustClosed() const { return isOpenAdsJustOpened; }

    // Shows the held ad when it can be shown, with game time frozen until it closes.
    void ShowAppOpenAd();
    // Drops the held ad and loads a new one; failures retry after 2^min(6, n) s.
    void LoadAppOpenAd();
    // Waits until the shown ad has closed, then gives the game back the time
    // scale it had when the ad opened.
    engine::Routine WaitOpenAdsClose();
    void RegisterEventHandlers(engine::SecondNetworkAd& ad);

    AppOpenAdController() = default;
    AppOpenAdController(const AppOpenAdController&) = default;

    void onWake() override;
    void onStart() override;

private:
    engine::Routine StartUp();
    void OnLoaded(std::shared_ptr<engine::SecondNetworkAd> ad, const std::string& error);
    void OnClosed();
    void OnFailedToShow(const std::string& error);
    void Diagnostic(const std::string& line) const;
    void DiagnosticError(const std::string& line) const;

    // The game-time scale when the shown ad opened, given back when it closes.
    float scaleBeforeAd_ = 1.0f;
    static inline SceneInstance<AppOpenAdController> instance{"AppOpenAdController"};
};

}  // namespace Game
