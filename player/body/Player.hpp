#pragma once
#include "player/damage/HitEntity.hpp"
#include "player/stats/StatsManager.hpp"

namespace Game {

class SurfaceSensor;

// The hero's body. Many bodies of this class can exist (the default one and
// switched ones); the current one is the player manager's.
//
// Here: the health gain of kits and pickups, the drowning check, and the
// state those read (flight, swimming, the transformer flag, stamina).
class Player : public HitEntity {
    ENGINE_TYPE(Player)

    enum class MoveState : int { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    // Swimming now (kept by the per-step update).
    bool IsSwiming = false;
    // The body belongs to the car-robot transformer.
    bool IsTransformer = false;
    // Drowning damage per second, as a divisor of the maximum health: a
    // drowning body dies in this many seconds.
    float DamagePerDrow = 10.0f;
    // The player's stats, with the stamina stat.
    StatsManager stats;
    // The base state: Default or Fly.
    MoveState defMoveState = MoveState::Default;

    Player() = default;
    Player(const Player&) = default;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }

    // Health.Change(amount), clamped to the maximum.
    void AddHealth(float amount);

    // True, after a Water hit without owner of maximum health / DamagePerDrow
    // times the step, when the body's surface sensor reports water, the body
    // is not flying and it is a transformer, sits in a vehicle, or swims with
    // no stamina left.
    bool CheckDrowning();

    // The hero's death never runs the core's death steps (registry, kill
    // event): it only marks the body dead, for the death sequence to announce.
    void OnDie() override;

private:
    // The body's own surface sensor: the first one in its hierarchy.
    SurfaceSensor* surfaceSensor() const;
};

}  // namespace Game
