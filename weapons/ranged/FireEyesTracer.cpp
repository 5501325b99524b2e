/*
 * Extends the laser's beam with a second line that shares its drawing code, its shot time and its
 * LifeTime. Each override runs the base step first and then does the same for secondLaser.
 */
#include "weapons/ranged/FireEyesTracer.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "weapons/ranged/FireEyes.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::FireEyesTracer, "Game.FireEyesTracer", Game::LaserTracer) {}

void FireEyesTracer::ShootLaser() {
    LaserTracer::ShootLaser();
    if (!isActiveAndEnabled()) return;
    // With another kind of weapon, or no second muzzle, only the first beam is drawn.
    const auto* eyes = dynamic_cast<const FireEyes*>(currentRangedWeapon.get());
    if (eyes && eyes->SecondMuzzle) DrawLine(secondLaser, *eyes->SecondMuzzle.get());
}

void FireEyesTracer::onUpdate() {
    LaserTracer::onUpdate();
    if (engine::Engine::current().time().now() - lastLaserTime <= LifeTime) return;
    if (engine::LineRenderer* l = secondLaser.get()) l->setPositionCount(0);
}

void FireEyesTracer::onDisable() {
    LaserTracer::onDisable();
    ReleaseLine(secondLaser);
}

void FireEyesTracer::remapReferences(const engine::CloneMap& map) {
    LaserTracer::remapReferences(map);
    secondLaser = map.map(secondLaser);
}

}  // namespace Game
