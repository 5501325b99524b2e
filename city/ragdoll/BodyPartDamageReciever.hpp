#pragma once
#include "engine/core/Ref.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

// A part of a living body (a limb's or the head's collider) that forwards
// every hit to the entity of the whole body, scaled by DamageCounter for
// every damage type but melee hits.
class BodyPartDamageReciever : public HitEntity {
    ENGINE_TYPE(BodyPartDamageReciever)

    // The whole body that takes the damage of this part.
    engine::Ref<HitEntity> RerouteEntity;
    float DamageCounter = 1.0f;

    BodyPartDamageReciever() = default;
    BodyPartDamageReciever(const BodyPartDamageReciever&) = default;

    // Melee damage goes on as it is, any other damage times DamageCounter;
    // nothing without a body to reroute to.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;

    // The body a hit on `entity` really lands on: the reroute target of a body
    // part (nullptr when it has none), otherwise the entity itself.
    static HitEntity* Rerouted(HitEntity* entity);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
