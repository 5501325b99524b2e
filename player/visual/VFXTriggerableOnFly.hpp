#pragma once
#include "engine/core/Ref.hpp"
#include "player/visual/TriggerableVFX.hpp"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

class Player;

// Particles that play while the default hero super-flies: they start with
// the flight and stop when it ends or when the hero is enabled or disabled.
class VFXTriggerableOnFly : public TriggerableVFX {
    ENGINE_TYPE(VFXTriggerableOnFly)

    VFXTriggerableOnFly() = default;
    VFXTriggerableOnFly(const VFXTriggerableOnFly&) = default;

    // Plays at once when the default hero already flies, then listens (no stop first).
    void onStart() override;
    // The default driver's super-flight start and stop; the default player's
    // enable and disable.
    void SetTriggerEvent() override;
    void UnsetTriggerEvent() override;

private:
    // The parts listened to, kept so that the same ones are left.
    engine::Ref<Character::CharacterController::AnimationController> driver;
    engine::Ref<Game::Player> hero;
};

}  // namespace Game
