#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/DamageType.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The scene's sequencer of the hero's death and resurrection.
//
// Here: the instance, the two announcements, which carry the game time, and
// the corpse ragdolls chosen by the damage that killed the hero.
class PlayerDieManager : public engine::Behaviour {
public:
    using PlayerDied = engine::Event<float>;
    using PlayerResurrect = engine::Event<float>;

    // A corpse ragdoll for deaths by one damage type.
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ref<engine::GameObject> ChangedRagdoll;
    };

    // The damage-type-specific corpse ragdolls (scene data).
    std::vector<RagdolChanger> RagdolChangers;
    // Raised at the hero's death with the game time.
    PlayerDied PlayerDiedEvent;
    // Raised at the hero's resurrection with the game time.
    PlayerResurrect PlayerResurrectEvent;

    // The cached manager; the first one in the scene is found and cached on
    // first use (nullptr when there is none). Waking sets it.
    static PlayerDieManager* Instance();

    void onWake() override;

    // The ragdoll template of the first entry for that damage type; nullptr when none.
    engine::GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;

private:
    static engine::Ref<PlayerDieManager> instance;
};

}  // namespace Game
