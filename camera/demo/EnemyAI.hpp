#pragma once
#include "camera/input/InputFilter.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class NavMeshAgent;
}

namespace Game::Character::Extras {

// A chasing melee enemy of the camera kit's demo scenes: it follows the
// registered player over the navigation mesh, walking (running once it has
// been hit), and strikes it within reach. The variants choose the animation
// and the walking speed (UpdateAnimState). Dead enemies lie until they have
// been dead 5 s while more than 10 corpses exist.
class EnemyAI : public HitEntity {
    ENGINE_TYPE(EnemyAI)

    enum class AnimationState { Idle = 0, Walk = 1, Run = 2, Attack = 3, Dead = 4 };

    // Seconds a corpse lies at least, and the corpses allowed before any goes.
    static constexpr float CorpseTimeout = 5.0f;
    static constexpr int MaxCorpses = 10;
    // Damage of one blow.
    static constexpr float BlowDamage = 10.0f;

    float AttackDistance = 2.0f;
    float AttackTimeout = 1.0f;
    bool Aggresive = false;
    engine::Ref<engine::NavMeshAgent> agent;
    float attackTimer = 0.0f;
    engine::Ref<HitEntity> player;
    Input::InputFilter velocityFilter{10, 1.0f};
    float targetSpeed = 0.0f;
    // Dead enemies not yet removed, over all enemies of the run.
    static inline int corpseCounter = 0;
    float deadTimeout = 0.0f;
    float agentSpeed = 0.0f;
    AnimationState animState = AnimationState::Idle;

    EnemyAI() = default;
    EnemyAI(const EnemyAI&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Takes its agent and, as its victim, the first live player body of the
    // entity registry. The agent follows the enemy's own moves (it plans the
    // way; the enemy walks it at agentSpeed).
    void onStart() override;
    void onUpdate() override;
    // While attacking: turns toward the player.
    void onPhysicsStep() override;

    // The ordinary hit; from then on the enemy runs.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // The ordinary death; then the dead state, collider and agent off, one corpse more.
    void OnDie() override;

    // Animation and speed of the current state; nothing here.
    virtual void UpdateAnimState() {}

protected:
    // Smoothing share of this frame: clamp(5 x frame time, 0, 1).
    static float SmoothingShare();
    void StopAgent();
};

}  // namespace Game::Character::Extras
