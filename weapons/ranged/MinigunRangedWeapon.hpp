#pragma once
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

// A firearm whose barrels must spin up before it fires. Each state query
// while the spin is at or below RotateToShooting speeds it up (frame time x
// CrankingCounter) and answers Idle; above it the plain firearm's state
// applies. The barrels turn every physics step and slow down once more than
// AttackDelay + 1 s passed without a shot.
class MinigunRangedWeapon : public RangedWeapon {
    ENGINE_TYPE(MinigunRangedWeapon)

    // The barrels.
    engine::Ref<engine::GameObject> RotatedObject;
    // Optional spin axis (its up axis in world space); else the barrels' own x axis.
    engine::Ref<engine::Transform> RotationAxisY;
    // Spin speed at which it may fire.
    float RotateToShooting = 10.0f;
    // Spin-up and spin-down rate per second.
    float CrankingCounter = 1.0f;
    // Degrees per physics step.
    float currentRotateSpeed = 0.0f;

    MinigunRangedWeapon() = default;
    MinigunRangedWeapon(const MinigunRangedWeapon&) = default;

    // As the firearm's, and the barrels stop.
    void DeInit() override;
    RangedAttackState GetRangedAttackState() override;
    void onPhysicsStep() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
