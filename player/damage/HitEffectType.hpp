#pragma once

namespace Game {

// The particle effect shown where an entity is hit.
enum class HitEffectType : int {
    Blood = 0,
    Sparks = 1,
};

}  // namespace Game
