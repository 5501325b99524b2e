/*
 * Two polling routines take turns: the ready branch fires its event and starts the watch for the
 * ad going away, and the not-ready branch does the reverse. onEnable picks the first branch, and
 * onDisable stops both watchers through their stored handles.
 */
#include "services/ads/CheckReadyRewardBtn.hpp"

#include "engine/core/Log.hpp"
#include "services/ads/AdsManager.hpp"

ENGINE_REGISTER_TYPE(Game::CheckReadyRewardBtn, "Game.CheckReadyRewardBtn", engine::Behaviour) {}

namespace Game {

void CheckReadyRewardBtn::onEnable() {
    if (AdsManager::IsRewardedReady())
        DoWhenReadyAds();
    else
        DoWhenNotReadyAds();
}

void CheckReadyRewardBtn::onDisable() {
    stopRoutine(_checkReadyCorou);
    stopRoutine(_checkNotReadyCorou);
}

void CheckReadyRewardBtn::DoWhenReadyAds() {
    if (debuggable) engine::log::info("On ready RW", this);
    onReadyAds.invoke();
    // Stops a watcher left from an earlier call before its handle is overwritten; otherwise two
    // would run and onDisable could reach just the newer one.
    stopRoutine(_checkNotReadyCorou);
    _checkNotReadyCorou = startRoutine(CheckNotReadyCorou(), "CheckNotReadyCorou");
}

void CheckReadyRewardBtn::DoWhenNotReadyAds() {
    if (debuggable) engine::log::info("On not ready RW", this);
    onNotReadyAds.invoke();
    stopRoutine(_checkReadyCorou);
    _checkReadyCorou = startRoutine(CheckReadyCorou(), "CheckReadyCorou");
}

engine::Routine CheckReadyRewardBtn::CheckReadyCorou() {
    for (;;) {
        co_await engine::WaitRealSeconds{refreshTime};
        if (AdsManager::IsRewardedReady()) {
            DoWhenReadyAds();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine CheckReadyRewardBtn::CheckNotReadyCorou() {
    for (;;) {
        co_await engine::WaitRealSeconds{refreshTime};
        if (!AdsManager::IsRewardedReady()) {
            DoWhenNotReadyAds();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Game
