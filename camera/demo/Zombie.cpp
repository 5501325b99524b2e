/*
 * Adds animation and score keeping to the enemy base class. UpdateAnimState turns the current
 * state into a target gait, eases targetSpeed toward it, and derives both the agent's speed and
 * the animator's "Speed" from that one eased value, so movement and animation change together.
 * Without an animator the speeds are still computed.
 */
#include "camera/demo/Zombie.hpp"

#include "camera/demo/ZombieHUD.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Extras::Zombie, "Game.Character.Extras.Zombie",
                     Game::Character::Extras::EnemyAI) {}

namespace Game::Character::Extras {

void Zombie::remapReferences(const engine::CloneMap& map) {
    EnemyAI::remapReferences(map);
    animator = map.map(animator);
}

float Zombie::AgentSpeedFor(float speed) { return speed <= 0.5f ? 2.0f * speed : 0.5f + (speed - 0.5f) * 7.0f; }

void Zombie::onStart() {
    EnemyAI::onStart();
    if (!animator) animator = engine::Ref<engine::Animator>(gameObject().getInChildren<engine::Animator>());
    if (engine::Animator* a = animator.get()) a->setApplyRootMotion(false);
    injured = engine::Random::global().value() < 0.5f;
}

void Zombie::OnDie() {
    // Read before the base call, which may change the answer; a repeated death then adds no second
    // point to the score.
    const bool wasDead = IsDead();
    EnemyAI::OnDie();
    if (wasDead) return;
    if (ZombieHUD* hud = ZombieHUD::Instance()) hud->AddZombie();
    if (engine::Animator* a = animator.get()) a->setBool("Die", true);
}

void Zombie::UpdateAnimState() {
    // While alive, the share of the remaining gap closed per call: from 0 toward 1, a share of
    // 0.25 gives 0.25, then 0.4375.
    const float k = SmoothingShare();
    float target = 0.0f;
    switch (animState) {
        case AnimationState::Idle:
            StopAgent();
            target = 0.0f;
            break;
        case AnimationState::Walk:
        case AnimationState::Attack: target = 0.5f; break;
        case AnimationState::Run: target = 1.0f; break;
        case AnimationState::Dead: StopAgent(); break;
    }
    if (animState == AnimationState::Dead) targetSpeed = k * targetSpeed;
    else targetSpeed += (target - targetSpeed) * k;
    agentSpeed = AgentSpeedFor(targetSpeed);
    if (engine::Animator* a = animator.get()) {
        a->setFloat("Speed", targetSpeed);
        a->setBool("Injured", injured);
    }
}

}  // namespace Game::Character::Extras
