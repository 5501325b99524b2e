#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/core/WeaponKinds.hpp"

namespace Game {

// The attack a holder has queued; one per holder, reused for every attack.
struct AttackTargetParameters {
    Game::AttackMethod AttackMethod = Game::AttackMethod::None;
    // The target of an AttackEntity attack.
    engine::Ref<HitEntity> Victim;
    // The world direction of an AttackByDirection attack.
    engine::Vec3 Direction;
};

}  // namespace Game
