/*
 * Passes hits on a body part to the whole body and keeps no damage itself. With DamageCounter 2, a
 * hit of 10 arrives as 20, or as 10 when it is melee.
 */
#include "city/ragdoll/BodyPartDamageReciever.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BodyPartDamageReciever, "Game.BodyPartDamageReciever", Game::HitEntity) {}

void BodyPartDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                                   engine::Vec3 hitVector, float defenceReduction) {
    HitEntity* body = RerouteEntity.get();
    if (!body) return;
    const float counter = damageType == DamageType::MeleeHit ? 1.0f : DamageCounter;
    body->OnHit(damageType, owner, damage * counter, hitPos, hitVector, defenceReduction);
}

// Follows one link only, and a null entity fails the cast and comes back as null.
HitEntity* BodyPartDamageReciever::Rerouted(HitEntity* entity) {
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(entity)) return part->RerouteEntity.get();
    return entity;
}

void BodyPartDamageReciever::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    RerouteEntity = map.map(RerouteEntity);
}

}  // namespace Game
