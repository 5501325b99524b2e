#pragma once
#include "weapons/ranged/LaserTracer.hpp"

namespace Game {

// The two beams of the fire eyes: the laser's beam from the first muzzle and
// a second one from the weapon's second muzzle.
class FireEyesTracer : public LaserTracer {
    ENGINE_TYPE(FireEyesTracer)

    engine::Ref<engine::LineRenderer> secondLaser;

    FireEyesTracer() = default;
    FireEyesTracer(const FireEyesTracer&) = default;

    void onDisable() override;
    void onUpdate() override;
    void ShootLaser() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
