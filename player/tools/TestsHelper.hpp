#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {
class HitEntity;
}

namespace Game::Tools {

// A scene tool that damages an entity, or turns a humanoid into a ragdoll,
// on demand (the hero when no entity is set).
class TestsHelper : public engine::Behaviour {
    ENGINE_TYPE(TestsHelper)

    engine::Ref<HitEntity> CurrentHitEntity;
    float dmg = 100.0f;
    bool damage = false;
    bool CanWakeUp = true;
    bool ragdoll = false;
    bool adsReset = false;

    // An empty entity becomes the current player.
    void onWake() override;
    // An anonymous Instant hit of dmg; throws engine::Error without an entity.
    void SetDamage();
    // The humanoid becomes a ragdoll that can wake up when CanWakeUp; throws
    // engine::Error without an entity or for one that is not a humanoid.
    void ChangeOnRagdoll();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Tools
