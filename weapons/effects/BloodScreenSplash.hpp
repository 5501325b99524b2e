#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class Image;
}

namespace Game {

// A full-screen blood overlay on the HUD: Hit shows it at MaxAlpha, and it
// fades out linearly over FadeoutTimer seconds of game time.
class BloodScreenSplash : public engine::Behaviour {
    ENGINE_TYPE(BloodScreenSplash)

    float FadeoutTimer = 1.0f;
    float MaxAlpha = 0.5f;
    // The overlay image on this object, taken when it wakes.
    engine::Ref<engine::Image> bloodTexture;
    // Seconds of fade left.
    float timeout = 0.0f;

    BloodScreenSplash() = default;
    BloodScreenSplash(const BloodScreenSplash&) = default;

    // The overlay that woke last; nullptr when there is none.
    static BloodScreenSplash* Instance() { return instance.get(); }

    void onWake() override;
    // alpha = clamp(timeout / FadeoutTimer, 0, 1) x MaxAlpha, then the
    // countdown runs on by the frame time.
    void onUpdate() override;
    // Restarts the fade.
    void Hit() { timeout = FadeoutTimer; }

    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<BloodScreenSplash> instance{"BloodScreenSplash"};
};

}  // namespace Game
