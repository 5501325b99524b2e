#pragma once
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

// The hero's fire eyes: a plain firearm with a second muzzle, from which its
// tracer draws the second beam.
class FireEyes : public RangedWeapon {
    ENGINE_TYPE(FireEyes)

    engine::Ref<engine::Transform> SecondMuzzle;

    FireEyes() = default;
    FireEyes(const FireEyes&) = default;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
