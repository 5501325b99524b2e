#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Sits on a button that offers a rewarded ad and tells it, through two
// scene-wired events, whether a rewarded ad can be shown: one event when the
// button is enabled, then one per change of readiness, each noticed within
// `refreshTime` real seconds plus one frame. Polling stops while the button is
// disabled.
class CheckReadyRewardBtn final : public engine::Behaviour {
public:
    ENGINE_TYPE(CheckReadyRewardBtn)

    engine::CallbackList<> onReadyAds;
    engine::CallbackList<> onNotReadyAds;
    // Polling interval of the watchers, in real seconds.
    float refreshTime = 0.5f;
    bool debuggable = false;

    CheckReadyRewardBtn() = default;
    CheckReadyRewardBtn(const CheckReadyRewardBtn&) = default;

    void DoWhenReadyAds();
    void DoWhenNotReadyAds();
    // Waits until a rewarded ad is ready, then takes the ready branch.
    engine::Routine CheckReadyCorou();
    // Waits until no rewarded ad is ready, then takes the not-ready branch.
    engine::Routine CheckNotReadyCorou();

    void onEnable() override;
    void onDisable() override;

private:
    engine::RoutineHandle _checkNotReadyCorou;
    engine::RoutineHandle _checkReadyCorou;
};

}  // namespace Game
