/*
 * Draws a jagged beam after each attack of the ranged weapon on the same object. onWake subscribes
 * OnAfterAttack, which draws through ShootLaser and DrawLine and then stamps lastLaserTime;
 * onUpdate empties the line once that stamp is older than LifeTime. The pooled line is taken at
 * the first draw and kept between shots until onDisable returns it.
 */
#include "weapons/ranged/LaserTracer.hpp"

#include <string>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::LaserTracer, "Game.LaserTracer", engine::Behaviour) {}

namespace {
float now() { return engine::Engine::current().time().now(); }
}  // namespace

void LaserTracer::onWake() {
    currentRangedWeapon = engine::Ref<RangedWeapon>(gameObject().get<RangedWeapon>());
    if (RangedWeapon* w = currentRangedWeapon.get()) w->AfterAttackEvent.add(*this, &LaserTracer::OnAfterAttack);
}

void LaserTracer::OnAfterAttack(Weapon*) {
    ShootLaser();
    lastLaserTime = now();
}

void LaserTracer::ShootLaser() {
    if (!isActiveAndEnabled()) return;
    const RangedWeapon* w = currentRangedWeapon.get();
    if (!w) return;
    DrawLine(currentLaser, w->Muzzle ? *w->Muzzle.get() : w->transform());
}

void LaserTracer::DrawLine(engine::Ref<engine::LineRenderer>& line, const engine::Transform& from) {
    const RangedWeapon* w = currentRangedWeapon.get();
    if (!w) return;
    // Only an empty reference asks the pool. A failed request leaves it empty, so the next shot
    // tries again.
    if (!line) {
        const engine::LineRenderer* prefab = LaserPrefab.get();
        if (!prefab) return;
        try {
            line = engine::Ref<engine::LineRenderer>(GlobalComponent::PoolManager::Instance().GetFromPool(*prefab));
        } catch (const engine::Error& e) {
            engine::log::error(std::string("LaserTracer: no beam: ") + e.what(), this);
            return;
        }
    }
    engine::LineRenderer* l = line.get();
    if (!l) return;
    const engine::Vec3 start = from.position();
    const engine::Vec3 d = w->LastHitDirectionVector.normalized();
    // A hit position of exactly zero stands for no shot yet and selects the fixed length.
    const float length = w->LastHitPosition == engine::Vec3::zero() ? 100.0f : (w->LastHitPosition - start).magnitude();
    const engine::Vec3 right = from.right();
    const engine::Vec3 up = from.up();
    engine::Random& random = engine::Random::global();
    // Counts the jagged points strictly inside the beam. A length of 12 with segments of 5 gives
    // two, at 5 and 10; a length of 10 gives one, as the strict comparison keeps a point from
    // landing on the end.
    int inner = 0;
    while (static_cast<float>(inner + 1) < length / SegmentLength) ++inner;
    l->setPositionCount(inner + 2);
    l->setPosition(0, start);
    for (int i = 1; i <= inner; ++i) {
        // Only inner points are offset, so the beam still starts at the muzzle and ends at the
        // hit.
        const float u1 = random.range(-LaserScatter, LaserScatter);
        const float u2 = random.range(-LaserScatter, LaserScatter);
        l->setPosition(i, start + d * (static_cast<float>(i) * SegmentLength) + right * u1 + up * u2);
    }
    l->setPosition(inner + 1, start + d * length);
}

void LaserTracer::onUpdate() {
    if (now() - lastLaserTime <= LifeTime) return;
    if (engine::LineRenderer* l = currentLaser.get()) l->setPositionCount(0);
}

void LaserTracer::ReleaseLine(engine::Ref<engine::LineRenderer>& line) {
    if (engine::LineRenderer* l = line.get()) {
        // Emptied before its return, so the pool does not get a line that still shows the old
        // beam.
        l->setPositionCount(0);
        try {
            GlobalComponent::PoolManager::Instance().ReturnToPool(*l);
        } catch (const engine::Error&) {
            // The pools are gone with their scene, and the line with them.
        }
    }
    // Forgetting the line makes the next DrawLine take one from the pool instead of drawing into a
    // returned one.
    line = engine::Ref<engine::LineRenderer>();
}

void LaserTracer::onDisable() { ReleaseLine(currentLaser); }

void LaserTracer::remapReferences(const engine::CloneMap& map) {
    LaserPrefab = map.map(LaserPrefab);
    currentRangedWeapon = map.map(currentRangedWeapon);
    currentLaser = map.map(currentLaser);
}

}  // namespace Game
