#pragma once
#include "engine/core/Ref.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

class RagdollStatus;

// A main bone of a ragdoll that may get up: hits on it become damage of the
// ragdoll's status.
//
// Here: the link to the status and the bone's damage factor. The hit and
// impact handling, the rope's pull and the chest sensor are still to come.
class RagdollDamageReciever : public HitEntity {
    ENGINE_TYPE(RagdollDamageReciever)

    // The status of the whole ragdoll.
    engine::Ref<RagdollStatus> RdStatus;
    float DamageMultiplier = 1.0f;

    RagdollDamageReciever() = default;
    RagdollDamageReciever(const RagdollDamageReciever&) = default;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
