#pragma once

namespace Game {

// What a ranged weapon is doing; only Shoot lets the body fire.
enum class RangedAttackState : int { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

}  // namespace Game
