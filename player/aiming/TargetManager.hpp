#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game::Character::CharacterController {

// The scene's aiming service: the crosshair, the auto-aim target under it,
// the rope aim point and the shot rays.
//
// Here: the auto-aim state the camera reads (the setting, the target and its
// aim offset) and the instance.
class TargetManager : public engine::Behaviour {
    ENGINE_TYPE(TargetManager)

    // Auto-aim on (the player's setting).
    bool UseAutoAim = false;
    // The current auto-aim target; none when nothing is under the crosshair.
    engine::Ref<engine::Transform> AutoAimTarget;
    // The target's shoot offset, in world axes, as it was picked.
    engine::Vec3 autoAimOffset;
    // The layers shots hit (and the melee test for a robot in front).
    engine::LayerMask ShootingLayerMask;
    // The crosshair is hidden (during melee attacks).
    bool HideCrosshair = false;

    // The service set when it woke; nullptr before any woke.
    static TargetManager* Instance();

    // Zero without a target; otherwise autoAimOffset laid onto the target's
    // right, up and forward axes.
    engine::Vec3 TargetLocalOffset() const;

    void onWake() override;
    void onDestroy() override;

private:
    static engine::Ref<TargetManager> instance;
};

}  // namespace Game::Character::CharacterController
