#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "services/ads/AdsRecords.hpp"
#include "services/native/NativeUIManager.hpp"

namespace Game {

// Keeps one native ad of the second ad network loaded through a waterfall of
// three ad units (high, medium, all) and lays it out in the view a screen
// hands over. The ads facade starts it with its NativeInfor once the remote
// configuration has arrived and forwards its native requests to it.
//
// Built so far: the settings, the reset, the start of a request (which unit
// of the waterfall is asked) and the end of a shown ad. The second ad network
// itself, and so loading, holding and showing an ad, refreshing it and the
// retry wait, come with it.
class NativeManager : public engine::Behaviour {
public:
    std::string hiId;
    std::string meId;
    std::string allId;
    float timeDestroy = 0.0f;  // seconds between refreshes of a shown ad
    bool isEnableAd = false;   // every operation does nothing while off
    bool isShowing = false;
    float refreshTimer = 0.0f;
    bool ableAdsButNotShow = false;
    bool enableRefreshTimer = false;
    bool debuggable = false;
    bool isBanner = false;

    int _currentRequestOrder = 0;  // 0 high, 1 medium, 2 all
    std::string _currentId;
    bool _isLoadingNativeAds = false;
    bool _isLoadingAgainWhenFail = false;
    float _reloadTimer = 0.0f;
    engine::Ref<NativeUIManager> _currentNativeUI;

    // Takes the settings; when enabled, resets and requests an ad.
    virtual void Init(const NativeInfor& settings);
    // Shows the held ad in `view`; with none held, requests one and shows nothing now.
    void ShowNative(NativeUIManager& view);
    // Ends the ad on screen, hides and forgets its view and requests the next
    // ad; nothing when none is shown.
    void FinishNative();

    // Starts a request for the unit of the current step, unless one runs.
    void RequestNativeAd();
    // _currentId from the step: 0 hiId, 1 meId, 2 allId, otherwise empty.
    void UpdateId();
    // Not showing, timers 0, step 0 with the all unit, not loading, no retry wait.
    void ResetState();
};

}  // namespace Game
