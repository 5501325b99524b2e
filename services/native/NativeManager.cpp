#include "services/native/NativeManager.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace Game {

void NativeManager::Init(const NativeInfor& settings) {
    hiId = settings.HiID();
    meId = settings.MeID();
    allId = settings.AllID();
    timeDestroy = settings.TimeDestroy();
    isEnableAd = settings.IsEnable();
    if (!isEnableAd) return;
    ResetState();
    RequestNativeAd();
}

void NativeManager::ShowNative(NativeUIManager& view) {
    (void)view;
    if (!isEnableAd) return;
    // No ad can be held before the second ad network loads one, so a request
    // is all a show can do for now.
    RequestNativeAd();
}

void NativeManager::FinishNative() {
    if (!isShowing) return;
    ResetState();
    // The held ad is destroyed here once the second ad network provides one.
    RequestNativeAd();
    if (NativeUIManager* view = _currentNativeUI.get()) view->Deactive();
    _currentNativeUI = nullptr;
    if (debuggable) engine::log::info("Finish Native", this);
}

void NativeManager::RequestNativeAd() {
    if (_isLoadingNativeAds) return;
    _isLoadingNativeAds = true;
    UpdateId();
    if (debuggable) engine::log::info("Native start request " + std::to_string(_currentRequestOrder), this);
}

void NativeManager::UpdateId() {
    switch (_currentRequestOrder) {
        case 0: _currentId = hiId; break;
        case 1: _currentId = meId; break;
        case 2: _currentId = allId; break;
        default: _currentId.clear(); break;
    }
}

void NativeManager::ResetState() {
    isShowing = false;
    refreshTimer = 0.0f;
    _reloadTimer = 0.0f;
    _currentRequestOrder = 0;
    _currentId = allId;
    _isLoadingNativeAds = false;
    _isLoadingAgainWhenFail = false;
    ableAdsButNotShow = false;
    enableRefreshTimer = false;
}

}  // namespace Game
