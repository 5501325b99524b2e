#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vec3.hpp"

namespace engine {
class Engine;
}

namespace Game {
class Player;
}

namespace app {

// What the hero is doing, as a run reports it: the locomotion driver's state,
// told apart further by what the body does in it (standing, walking or
// running on foot; rising, falling or gliding in the air; hanging on the rope;
// knocked down, his body swapped for a ragdoll).
enum class MovementState : std::uint8_t {
    Stand,
    Walk,
    Run,
    Jump,
    Fall,
    Glide,
    Swim,
    Crouch,
    Aim,
    Obstacle,
    Climb,
    Fly,
    Rope,
    Ragdoll,
    Vehicle,
    Dead,
};
inline constexpr int kMovementStateCount = static_cast<int>(MovementState::Dead) + 1;

// Horizontal speeds on foot, m/s: below kWalkSpeed the hero stands, from
// kRunSpeed on he runs.
inline constexpr float kWalkSpeed = 0.4f;
inline constexpr float kRunSpeed = 3.0f;

// "Stand", "Walk", ... as the trace and the summary print them.
std::string_view movementStateName(MovementState state);

// The hero at one moment. `weapon` views a name owned by the weapon (valid
// until the next frame): "none" without a weapon holder or a weapon in hand.
struct HeroState {
    engine::Vec3 position;
    float facing = 0.0f;  // degrees about y
    float health = 0.0f;
    float maxHealth = 0.0f;
    MovementState movement = MovementState::Stand;
    std::string_view weapon = "none";
    // The ammunition of a ranged weapon in hand: rounds in the magazine and
    // in reserve; -1 for a weapon without ammunition (or none), a reserve of
    // -1 for endless ammunition.
    int ammoInMagazine = -1;
    int ammoInReserve = -1;
};

// "ammo 7/21", "ammo 7/endless", or "ammo -" without a ranged weapon in hand.
std::string ammoText(const HeroState& state);

// The hero's body in the active world: the player manager's current one, else
// the first player found; null when there is none.
const Game::Player* findHero(const engine::Engine& game);

// Reads the hero. Allocates nothing.
HeroState readHero(const Game::Player& hero);

}  // namespace app
