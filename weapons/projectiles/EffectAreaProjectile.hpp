#pragma once
#include "weapons/projectiles/BallisticProjectile.hpp"

namespace Game {

class EffectArea;

// A ballistic projectile that also leaves a lasting effect area where it
// lands (fire, gas). It strikes every entity it touches, the player's side
// included, and its blast takes no stat multipliers.
class EffectAreaProjectile : public BallisticProjectile {
    ENGINE_TYPE(EffectAreaProjectile)

    // The template of the area left behind.
    engine::Ref<engine::GameObject> AreaEffectPrefab;
    // Seconds the area stays in the world after its effect ended.
    float ReturnToPoolDelay = 5.0f;
    engine::Ref<engine::GameObject> effectArea;
    engine::Ref<EffectArea> effectAreaScript;

    EffectAreaProjectile() = default;
    EffectAreaProjectile(const EffectAreaProjectile&) = default;

    void onContactBegin(const engine::Contact& contact) override;
    // Gives the area back after ReturnToPoolDelay + its duration, then the
    // projectile as a ballistic one.
    void DeInit() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    // Takes the area at the projectile, facing the world origin with its up
    // along the impulse, and activates it for the owner.
    void LeaveArea(engine::Vec3 impulse);
};

}  // namespace Game
