/*
 * Turns the colliders that enter the area into a list of distinct entities and damages that list
 * on a timer. Entities come in through trigger events and through the colliders found on
 * activation; they leave by trigger events, death or deactivation. The timer belongs to the area,
 * not to each entity.
 */
#include "weapons/areas/DamageOverTimeArea.hpp"

#include <algorithm>
#include <string>

#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DamageOverTimeArea, "Game.DamageOverTimeArea", Game::EffectGrowingArea) {}

HitEntity* DamageOverTimeArea::EntityOf(const engine::Collider& c) {
    return BodyPartDamageReciever::Rerouted(c.gameObject().get<HitEntity>());
}

void DamageOverTimeArea::AddEntity(HitEntity* e) {
    if (!e) return;
    auto same = [e](const engine::Ref<HitEntity>& r) { return r.get() == e; };
    if (std::any_of(ignoreHitEntities.begin(), ignoreHitEntities.end(), same)) return;
    // A body with several colliders reaches this point once for each of them; it is listed once,
    // so a tick hurts it once.
    if (std::any_of(affectedHitEntities.begin(), affectedHitEntities.end(), same)) return;
    affectedHitEntities.emplace_back(e);
}

void DamageOverTimeArea::onTriggerBegin(engine::Collider& other) {
    EffectGrowingArea::onTriggerBegin(other);
    AddEntity(EntityOf(other));
}

void DamageOverTimeArea::onTriggerEnd(engine::Collider& other) {
    EffectGrowingArea::onTriggerEnd(other);
    HitEntity* e = EntityOf(other);
    if (!e) return;
    std::erase_if(affectedHitEntities, [e](const engine::Ref<HitEntity>& r) { return r.get() == e; });
}

void DamageOverTimeArea::Activate() {
    EffectGrowingArea::Activate();
    // The base activation runs first, and the colliders it leaves in the list are then taken in as
    // entities.
    for (const engine::Ref<engine::Collider>& r : affectedColliders)
        if (const engine::Collider* c = r.get()) AddEntity(EntityOf(*c));
}

void DamageOverTimeArea::Deactivate() {
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
}

void DamageOverTimeArea::onPhysicsStep() {
    EffectGrowingArea::onPhysicsStep();
    // With TicPeriod 1, an entity that enters 0.9 s after a tick is hit about 0.1 s later, not
    // after a full second.
    if (Now() - lastTicTime < TicPeriod) return;
    Tick();
    // The next period counts from this tick, not from the moment it was due: due at 6.00 but run
    // at 6.01, the next is due at 7.01.
    lastTicTime = Now();
}

void DamageOverTimeArea::Tick() {
    // A hit may kill an entity whose death changes the list's neighbours, so
    // the pass walks by index and the dead are dropped after it.
    for (std::size_t i = 0; i < affectedHitEntities.size(); ++i) {
        HitEntity* e = affectedHitEntities[i].get();
        // Entities that are gone, inactive or disabled are passed over but stay in the list.
        if (!e || !e->isActiveAndEnabled()) continue;
        if (DebugLog_DoTArea) engine::log::info("DamageOverTimeArea hits " + std::string(e->gameObject().name()), this);
        e->OnHit(DamageType, areaInitiator.get(), DamagePerTic, engine::Vec3::zero(), engine::Vec3::zero(), 0.0f);
    }
    std::erase_if(affectedHitEntities, [](const engine::Ref<HitEntity>& r) {
        const HitEntity* e = r.get();
        return e && e->IsDead();
    });
}

void DamageOverTimeArea::SetIgnorable(std::span<HitEntity* const> entities) {
    // Replaces the earlier list. It is consulted only when an entity is added, so set it before
    // the area takes entities in.
    ignoreHitEntities.clear();
    for (HitEntity* e : entities) ignoreHitEntities.emplace_back(e);
}

void DamageOverTimeArea::remapReferences(const engine::CloneMap& map) {
    EffectGrowingArea::remapReferences(map);
    for (engine::Ref<HitEntity>& e : affectedHitEntities) e = map.map(e);
    for (engine::Ref<HitEntity>& e : ignoreHitEntities) e = map.map(e);
}

}  // namespace Game
