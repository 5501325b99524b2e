/*
 * Runs a melee enemy from chase to corpse removal. Each update either ages a corpse, or shows the
 * current state and then picks the next one from the distance to the player and the agent's path.
 * The agent only plans: this code moves the transform at agentSpeed, which UpdateAnimState of a
 * derived class supplies, and reports the position back. Death switches off the collider and the
 * agent and adds to a corpse count shared by all enemies.
 */
#include "camera/demo/EnemyAI.hpp"

#include <algorithm>

#include "city/EntityManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Extras::EnemyAI, "Game.Character.Extras.EnemyAI", Game::HitEntity) {}

namespace Game::Character::Extras {

namespace {
float frameTime() { return engine::Engine::current().time().delta(); }
}  // namespace

void EnemyAI::remapReferences(const engine::CloneMap& map) {
    // The base class remaps its own references first; the agent is added here.
    HitEntity::remapReferences(map);
    agent = map.map(agent);
}

float EnemyAI::SmoothingShare() { return std::clamp(5.0f * frameTime(), 0.0f, 1.0f); }

void EnemyAI::StopAgent() {
    if (engine::NavMeshAgent* a = agent.get()) a->isStopped = true;
}

void EnemyAI::onStart() {
    agent = engine::Ref<engine::NavMeshAgent>(gameObject().get<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* a = agent.get()) {
        // Keeps the agent from moving or turning the transform, which onUpdate and onPhysicsStep
        // do themselves.
        a->updatePosition = false;
        a->updateRotation = false;
    }
    for (const engine::Ref<HitEntity>& body : EntityManager::Instance().players())
        if (body) {
            player = body;
            break;
        }
}

void EnemyAI::onUpdate() {
    const float dt = frameTime();
    if (IsDead()) {
        deadTimeout += dt;
        // Both conditions are needed. With 11 corpses, the first one past its time goes and brings
        // the count to 10, and the others then stay however old they are.
        if (deadTimeout > CorpseTimeout && corpseCounter > MaxCorpses) {
            gameObject().world().destroy(gameObject());
            --corpseCounter;
        }
        return;
    }
    HitEntity* victim = player.get();
    if (!victim || victim->IsDead()) animState = AnimationState::Idle;
    // Shows the state chosen in the previous frame, unless it was just set to idle. A state picked
    // further down appears one frame later.
    UpdateAnimState();
    if (!victim) return;

    engine::Transform& t = transform();
    const engine::Vec3 target = victim->transform().position();
    engine::NavMeshAgent* a = agent.get();
    if ((target - t.position()).magnitude() <= AttackDistance) {
        animState = AnimationState::Attack;
        StopAgent();
        // The timer starts at 0 and runs only within reach, so the first blow lands at once and
        // later ones follow about AttackTimeout seconds apart.
        attackTimer -= dt;
        if (attackTimer < 0.0f) {
            victim->OnHit(DamageType::Bullet, this, BlowDamage, t.position() + t.forward() + engine::Vec3::up() * 0.5f,
                          engine::Vec3::zero(), 0.0f);
            attackTimer = AttackTimeout;
        }
        return;
    }
    if (!a) {
        animState = AnimationState::Idle;
        return;
    }
    // Undoes the stop left by an attack or by idling, otherwise the agent would stay halted when
    // the player moves away.
    a->isStopped = false;
    a->setDestination(target);
    if (!a->hasPath()) {
        animState = AnimationState::Idle;
        return;
    }
    animState = Aggresive ? AnimationState::Run : AnimationState::Walk;
    const engine::Vec3 raw = (a->steeringTarget() - t.position()).normalized();
    // The filter smooths the walking direction on the ground plane, with z carried in the vector's
    // y. The turn below uses the unsmoothed direction.
    velocityFilter.AddSample(engine::Vec2{raw.x, raw.z});
    const engine::Vec2 smoothed = velocityFilter.GetValue();
    const engine::Vec3 direction = engine::Vec3{smoothed.x, 0.0f, smoothed.y}.normalized();
    t.setPosition(t.position() + direction * agentSpeed * dt);
    const engine::Vec3 flat{raw.x, 0.0f, raw.z};
    if (raw != engine::Vec3::zero() && flat != engine::Vec3::zero()) t.setRotation(engine::Quat::lookRotation(flat));
    // The agent does not move the transform, so it must be told where the enemy now stands to plan
    // from there.
    a->setNextPosition(t.position());
}

void EnemyAI::onPhysicsStep() {
    if (animState != AnimationState::Attack || IsDead()) return;
    HitEntity* victim = player.get();
    if (!victim) return;
    engine::Transform& t = transform();
    const engine::Vec3 toPlayer = victim->transform().position() - t.position();
    if (toPlayer == engine::Vec3::zero()) return;
    // Turns by a share of the remaining angle: 0.2 of it for a 0.02 s step.
    t.setRotation(engine::slerp(t.rotation(), engine::Quat::lookRotation(toPlayer), 10.0f * frameTime()));
}

void EnemyAI::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
                    float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    Aggresive = true;
}

void EnemyAI::OnDie() {
    // Taken before the base call so that a second call cannot count the corpse again or restart
    // its timer.
    const bool wasDead = IsDead();
    HitEntity::OnDie();
    if (wasDead) return;
    animState = AnimationState::Dead;
    // Called here because onUpdate returns early for the dead and would not show the new state. It
    // also runs before the agent is disabled.
    UpdateAnimState();
    if (engine::Collider* collider = gameObject().get<engine::Collider>()) collider->setEnabled(false);
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(false);
    ++corpseCounter;
    deadTimeout = 0.0f;
}

}  // namespace Game::Character::Extras
