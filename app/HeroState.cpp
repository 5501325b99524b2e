/*
 * Takes a snapshot of the hero for reporting and turns parts of it into words. A caller gets the
 * body from findHero, checks it for null and passes it to readHero, which copies position, facing
 * and health, has movementOf settle a single movement state, and looks up the weapon in hand once
 * for both its name and its ammunition. ammoText and movementStateName then work on the values
 * alone and touch no game object.
 */
#include "app/HeroState.hpp"

#include <cmath>

#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace app {
namespace {

using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Enums::AnimState;

// Told apart on foot by the body's horizontal speed, in the air by its
// vertical one; a body without a driver stands.
MovementState movementOf(const Game::Player& hero) {
    // The first match wins. Death comes before the ragdoll, so a dead hero who also has a ragdoll
    // reports Dead, and both tests work for a body without a driver.
    if (hero.IsDead()) return MovementState::Dead;
    if (hero.currentRagdoll) return MovementState::Ragdoll;
    const AnimationController* driver = hero.gameObject().get<AnimationController>();
    if (!driver) return MovementState::Stand;
    // The rope overrides whatever animation state the driver is in.
    if (driver->IsRopeFlying()) return MovementState::Rope;
    switch (driver->CurAnimState()) {
        case AnimState::Death: return MovementState::Dead;
        case AnimState::Fly:
        case AnimState::FlyAim: return MovementState::Fly;
        case AnimState::WallClimb: return MovementState::Climb;
        case AnimState::Obstacle: return MovementState::Obstacle;
        case AnimState::Jump: return MovementState::Jump;
        case AnimState::Crouch: return MovementState::Crouch;
        case AnimState::GetInOutVehicle: return MovementState::Vehicle;
        // The two moving states are settled below by water, ground contact and speed.
        case AnimState::MoveAim:
        case AnimState::Move: break;
    }
    if (hero.IsSwiming) return MovementState::Swim;
    const engine::Rigidbody* body = hero.gameObject().get<engine::Rigidbody>();
    // A body without a Rigidbody counts as motionless, so on the ground it stands or aims.
    const engine::Vec3 v = body ? body->velocity() : engine::Vec3{};
    // Tested before aiming: a hero in MoveAim who is off the ground reports Glide or Fall, not
    // Aim.
    if (!driver->AnimOnGround) return driver->IsGliding() ? MovementState::Glide : MovementState::Fall;
    if (driver->CurAnimState() == AnimState::MoveAim) return MovementState::Aim;
    // Vertical speed is left out. A velocity of (0.3, 2, 0) gives 0.3, below kWalkSpeed, so Stand;
    // (3, 0, 4) gives 5, so Run.
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    if (speed >= kRunSpeed) return MovementState::Run;
    if (speed >= kWalkSpeed) return MovementState::Walk;
    return MovementState::Stand;
}

// Null both without a holder and with a holder that has no current weapon.
const Game::Weapon* weaponInHand(const Game::Player& hero) {
    const Game::WeaponController* holder = hero.gameObject().getInChildren<Game::WeaponController>(true);
    return holder ? holder->CurrentWeapon() : nullptr;
}

std::string_view weaponOf(const Game::Weapon* weapon) {
    if (!weapon) return "none";
    // The result views the weapon's own string, so it must not outlive the weapon. An empty Name
    // falls back to the game object's name.
    if (!weapon->Name.empty()) return weapon->Name;
    return weapon->gameObject().name();
}

}  // namespace

std::string_view movementStateName(MovementState state) {
    switch (state) {
        case MovementState::Stand: return "Stand";
        case MovementState::Walk: return "Walk";
        case MovementState::Run: return "Run";
        case MovementState::Jump: return "Jump";
        case MovementState::Fall: return "Fall";
        case MovementState::Glide: return "Glide";
        case MovementState::Swim: return "Swim";
        case MovementState::Crouch: return "Crouch";
        case MovementState::Aim: return "Aim";
        case MovementState::Obstacle: return "Obstacle";
        case MovementState::Climb: return "Climb";
        case MovementState::Fly: return "Fly";
        case MovementState::Rope: return "Rope";
        case MovementState::Ragdoll: return "Ragdoll";
        case MovementState::Vehicle: return "Vehicle";
        case MovementState::Dead: return "Dead";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

const Game::Player* findHero(const engine::Engine& game) {
    // Without a manager, or with one that has no current player, the world search decides.
    if (const Game::PlayerManager* players = Game::PlayerManager::Instance())
        if (const Game::Player* current = players->Player.get()) return current;
    return game.world().findFirst<Game::Player>();
}

HeroState readHero(const Game::Player& hero) {
    HeroState s;
    const engine::Transform& t = hero.transform();
    s.position = t.position();
    s.facing = t.eulerAngles().y;
    s.health = hero.Health.Current;
    s.maxHealth = hero.Health.Max;
    s.movement = movementOf(hero);
    const Game::Weapon* weapon = weaponInHand(hero);
    s.weapon = weaponOf(weapon);
    // A cast of null gives null, so an empty hand and a weapon that is not ranged both keep the
    // defaults of -1.
    if (const auto* ranged = dynamic_cast<const Game::RangedWeapon*>(weapon)) {
        s.ammoInMagazine = ranged->AmmoInCartridgeCount();
        s.ammoInReserve = ranged->IsFiniteAmmo ? ranged->ReserveCount() : -1;
    }
    return s;
}

std::string ammoText(const HeroState& state) {
    // The magazine is tested first: without a ranged weapon both counts are -1, and testing the
    // reserve first would print "ammo -1/endless".
    if (state.ammoInMagazine < 0) return "ammo -";
    if (state.ammoInReserve < 0) return "ammo " + std::to_string(state.ammoInMagazine) + "/endless";
    return "ammo " + std::to_string(state.ammoInMagazine) + "/" + std::to_string(state.ammoInReserve);
}

}  // namespace app
