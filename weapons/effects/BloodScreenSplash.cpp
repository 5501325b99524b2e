/*
 * Fades the overlay image by a countdown: Hit refills timeout, and each update turns what is left
 * into an alpha.
 */
#include "weapons/effects/BloodScreenSplash.hpp"

#include <algorithm>

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BloodScreenSplash, "Game.BloodScreenSplash", engine::Behaviour) {}

void BloodScreenSplash::onWake() {
    instance.set(*this);
    bloodTexture = engine::Ref<engine::Image>(gameObject().get<engine::Image>());
}

void BloodScreenSplash::onUpdate() {
    if (engine::Image* image = bloodTexture.get()) {
        // A zero fade time shows nothing rather than dividing by it.
        const float share = FadeoutTimer > 0.0f ? std::clamp(timeout / FadeoutTimer, 0.0f, 1.0f) : 0.0f;
        // With a fade of 2 seconds, 1 left and MaxAlpha 0.5, alpha is 0.25.
        image->setAlpha(share * MaxAlpha);
    }
    // Counted down after drawing, so the first update after Hit shows full MaxAlpha. It runs on
    // below 0, where the clamp holds alpha at 0.
    timeout -= engine::Engine::current().time().delta();
}

void BloodScreenSplash::remapReferences(const engine::CloneMap& map) { bloodTexture = map.map(bloodTexture); }

}  // namespace Game
