#pragma once
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

class Player;

// Keeps the player from being knocked into a ragdoll by collisions and/or
// explosions. The protections are counted switches shared with other
// sources, so the buff takes back exactly the counts it added, and nothing
// when it added none.
class ImuneToFallCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(ImuneToFallCombo)

    bool CollisionInvul = false;
    bool ExplosionInvul = false;
    engine::Ref<Game::Player> player;
    // The protections as they stood at start.
    bool originalCollisionInvul = false;
    bool originalExplosionInvul = false;

    ImuneToFallCombo() = default;
    ImuneToFallCombo(const ImuneToFallCombo&) = default;

    void onStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // Counts this buff has added and not yet taken back.
    int addedCollisionCounts_ = 0;
    int addedExplosionCounts_ = 0;
};

}  // namespace Game
