#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Game {

class RangedWeapon;
class Weapon;

// The beam of a laser gun, beside the ranged weapon on its object: after
// each shot a jagged line from the muzzle to the end of the shot ray (100 m
// before any shot), shown for LifeTime seconds. One pooled line renderer per
// muzzle serves the weapon's whole time in hand.
class LaserTracer : public engine::Behaviour {
    ENGINE_TYPE(LaserTracer)

    // Template of the line, taken from the object pools.
    engine::Ref<engine::LineRenderer> LaserPrefab;
    // Metres between two jagged points.
    float SegmentLength = 5.0f;
    // Largest sideways offset of a jagged point, metres.
    float LaserScatter = 0.2f;
    // Seconds a beam stays after its shot.
    float LifeTime = 0.5f;
    engine::Ref<RangedWeapon> currentRangedWeapon;
    engine::Ref<engine::LineRenderer> currentLaser;
    float lastLaserTime = 0.0f;

    LaserTracer() = default;
    LaserTracer(const LaserTracer&) = default;

    // Listens to the shots of the ranged weapon on this object.
    void onWake() override;
    // Empties the beams, gives them back to the pool and forgets them.
    void onDisable() override;
    // Empties the beams once LifeTime has passed since the last shot.
    void onUpdate() override;
    // Draws the beam from the weapon's muzzle (only while active).
    virtual void ShootLaser();

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // The jagged line from `from` along the last shot into `line`, taken from
    // the pool when there is none yet.
    void DrawLine(engine::Ref<engine::LineRenderer>& line, const engine::Transform& from);
    static void ReleaseLine(engine::Ref<engine::LineRenderer>& line);

private:
    void OnAfterAttack(Weapon* weapon);
};

}  // namespace Game
