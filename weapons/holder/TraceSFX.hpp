#pragma once
#include "engine/core/Ref.hpp"
#include "player/body/GunSFX.hpp"

namespace Game {

// The scene's one bullet-trace effect: its particle systems, collected when
// it wakes, played from a muzzle along a shot. Shots of weapons with a tracer
// ask for it through the weapon manager.
class TraceSFX : public GunSFX {
    ENGINE_TYPE(TraceSFX)

    TraceSFX() = default;
    TraceSFX(const TraceSFX&) = default;

    // The effect that woke last while it lives; nullptr when there is none.
    static TraceSFX* Instance();

    void onWake() override;

private:
    static engine::Ref<TraceSFX> instance;
};

}  // namespace Game
