/*
 * Holds fire until the barrels turn fast enough. State queries raise currentRotateSpeed, while
 * physics steps turn the barrels by it and lower it again after a pause, so the gun spins up only
 * while it is being asked to shoot.
 */
#include "weapons/ranged/MinigunRangedWeapon.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::MinigunRangedWeapon, "Game.MinigunRangedWeapon", Game::RangedWeapon) {}

void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.0f;
}

RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    // With a threshold of 10 and a rate of 1, a gun at rest needs about ten seconds of one query
    // per frame.
    if (currentRotateSpeed <= RotateToShooting) {
        currentRotateSpeed += engine::Engine::current().time().delta() * CrankingCounter;
        // Counts spin-up as activity; otherwise onPhysicsStep would slow the barrels while they
        // are being cranked.
        lastAttackTime = Now();
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::onPhysicsStep() {
    if (currentRotateSpeed <= 0.0f) return;
    if (engine::GameObject* barrels = RotatedObject.get()) {
        if (const engine::Transform* axis = RotationAxisY.get())
            barrels->transform().rotate(axis->up(), currentRotateSpeed, engine::Space::World);
        else barrels->transform().rotate(engine::Vec3{1.0f, 0.0f, 0.0f}, currentRotateSpeed, engine::Space::Self);
    }
    if (Now() - lastAttackTime > AttackDelay + 1.0f)
        currentRotateSpeed -= engine::Engine::current().time().delta() * CrankingCounter;
}

void MinigunRangedWeapon::remapReferences(const engine::CloneMap& map) {
    RangedWeapon::remapReferences(map);
    RotatedObject = map.map(RotatedObject);
    RotationAxisY = map.map(RotationAxisY);
}

}  // namespace Game
