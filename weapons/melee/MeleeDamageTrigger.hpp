#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
}

namespace Game {

class HitEntity;
class MeleeWeapon;

// The volume a swing hurts with (a fist, a blade, a foot). While its window
// is open, every enemy that enters it is hit once through the weapon's
// InflictDamageEvent; reopening it forgets who was hit before.
class MeleeDamageTrigger : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(MeleeDamageTrigger)

    bool DebugLog = false;
    // The volume; the collider on this object when not set.
    engine::Ref<engine::Collider> DamageTrigger;
    // The body that swings: the nearest HitEntity on this object or above it.
    engine::Ref<HitEntity> owner;
    engine::Ref<MeleeWeapon> parentWeapon;
    // Entities hit in the current window.
    std::vector<engine::Ref<HitEntity>> hitedObjectsList;

    MeleeDamageTrigger() = default;
    MeleeDamageTrigger(const MeleeDamageTrigger&) = default;

    void Init(MeleeWeapon& weapon);
    // Opens (enables the volume, forgets earlier victims) or closes the window.
    void SetAttackStatus(bool status);
    bool IsOpen() const;

    void onTriggerBegin(engine::Collider& other) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool AlreadyHit(const HitEntity* victim) const;
};

}  // namespace Game
