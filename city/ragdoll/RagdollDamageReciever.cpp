/*
 * Turns hits, impacts and rope pulls on one ragdoll bone into effects on the whole ragdoll.
 * RagdollStatus creates the receiver and sets RdStatus, rootParent and DamageMultiplier; OnHit and
 * onContactBegin then hand damage to that status and do nothing once the link is cleared. Drag
 * bypasses the status and works on the rigid bodies directly.
 */
#include "city/ragdoll/RagdollDamageReciever.hpp"

#include <algorithm>
#include <cmath>

#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/RopeDragAbility.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollDamageReciever, "Game.RagdollDamageReciever", Game::HitEntity) {}

namespace {

// Colliders on this layer never hurt the hero's ragdoll.
constexpr int kPlayerIgnoredLayer = 13;
// How far up from a bone the rope looks for the ragdoll's hips.
constexpr int kHipsSearchSteps = 20;
constexpr float kRopeDragStrength = 6.0f;

// The settings are asked only while the cache holds -1, so the static numbers shared by the
// receivers are normally filled by the first one to wake. A lookup that yields -1 is repeated at
// the next call.
int lookUp(int& cached, std::string_view name) {
    if (cached == -1) cached = engine::Engine::current().settings().layerFromName(name);
    return cached;
}

}  // namespace

void RagdollDamageReciever::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    RdStatus = map.map(RdStatus);
    RecieverSensor = map.map(RecieverSensor);
    rigidBody = map.map(rigidBody);
    rootParent = map.map(rootParent);
}

void RagdollDamageReciever::onWake() {
    HitEntity::onWake();
    lookUp(terrainLayerNumber, "Terrain");
    lookUp(staticObjectLayerNumber, "SimpleStaticObject");
    lookUp(complexStaticObjectLayerNumber, "ComplexStaticObject");
    lookUp(WaterLayerNumber, "Water");
}

// This Health is separate from the ragdoll's: OnHit below does not call the base version, so
// damage lands on the status's health instead.
void RagdollDamageReciever::onStart() {
    rigidBody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    Health.Setup();
    Dead = false;
}

// Fetches the body on demand, so that Magnitude, OnHit and Drag do not depend on onStart having
// run.
engine::Rigidbody* RagdollDamageReciever::BodyPartRigidbody() {
    if (!rigidBody) rigidBody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    return rigidBody.get();
}

float RagdollDamageReciever::Magnitude() {
    const engine::Rigidbody* body = BodyPartRigidbody();
    return body ? body->velocity().magnitude() : 0.0f;
}

// Clearing the link after the return keeps a second call from handing the same sensor back twice.
void RagdollDamageReciever::DeInit() {
    if (RecieverSensor) GlobalComponent::PoolManager::Instance().ReturnToPool(RecieverSensor);
    RecieverSensor = nullptr;
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                                  engine::Vec3 hitVector, float defenceReduction) {
    RagdollStatus* status = RdStatus.get();
    if (!status) return;
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    // The status is read again because the hit above may kill the body and end the ragdoll, and
    // RagdollStatus::DeInit clears this link. The push uses the damage before DamageMultiplier: a
    // hit of 30 is capped to 15 and gives 15 / 20 = 0.75.
    if (const engine::Rigidbody* body = BodyPartRigidbody())
        if (RagdollStatus* still = RdStatus.get())
            still->ApplyForce(body,
                              hitVector.normalized() * (std::min(damage, MaxVelocityCounter) / AppliedForceReducer));
    SpecifficEffect(hitPos);
}

void RagdollDamageReciever::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    engine::Rigidbody* pushed = BodyPartRigidbody();
    if (!pushed) return;
    engine::Transform* hips = &pushed->transform();
    // The climb starts at the bone itself, so a hit on the hips matches at once with a zero
    // offset.
    for (int step = 0; hips && hips->gameObject().name() != "hips" && step < kHipsSearchSteps; ++step)
        hips = hips->parent();
    // The loop also ends at the step limit, on an object that is not the hips; that one must not
    // be pulled.
    if (hips && hips->gameObject().name() != "hips") hips = nullptr;
    engine::Vec3 offset = engine::Vec3::zero();
    if (hips) {
        // The offset is kept even when the hips carry no rigid body and the bone's own body is
        // pushed.
        offset = hips->position() - pushed->transform().position();
        if (engine::Rigidbody* hipsBody = hips->gameObject().get<engine::Rigidbody>()) {
            // A body that is getting up lies down again to be pulled.
            if (RagdollWakeUper* wakeUper = hips->gameObject().getInChildren<RagdollWakeUper>())
                if (wakeUper->CurrentState != RagdollState::Ragdolled) wakeUper->SetRagdollWakeUpStatus(false);
            pushed = hipsBody;
        }
    }
    RopeDragAbility::Push(*pushed, kRopeDragStrength, kRopeDragStrength, offset, hit, source);
}

void RagdollDamageReciever::onContactBegin(const engine::Contact& contact) {
    RagdollStatus* status = RdStatus.get();
    if (!status || contact.contacts.empty()) return;
    const engine::GameObject* other = contact.gameObject.get();
    if (!other) return;
    // Bones of the same ragdoll knock against each other, and such contacts must not hurt it.
    if (const engine::Transform* root = rootParent.get())
        if (other->transform().isChildOf(*root) || &other->transform() == root) return;
    const int layer = other->layer();
    if (layer == terrainLayerNumber || layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
        const RagdollWakeUper* w = status->wakeUper.get();
        if (!w || w->CurrentState != RagdollState::Ragdolled) return;
    }
    const engine::ContactPoint& first = contact.contacts.front();
    // Only the speed along the normal counts: 10 m/s at 60 degrees to it gives 5 and is ignored,
    // while 8 m/s straight along it gives 8 damage.
    const float d = engine::dot(contact.relativeVelocity, first.normal);
    // A bone that already moves away from what it touched takes no blow from it.
    if (d < OnCollisionKnockingTreshold) return;
    if (status->Faction == Game::Faction::Player && layer == kPlayerIgnoredLayer) return;
    // This goes to the status directly, not through OnHit, so neither DamageMultiplier nor a push
    // applies: an impact on the head counts the same as one on a shin. There is no attacker to
    // credit.
    status->OnHit(DamageType::Collision, nullptr, d, first.point, first.normal.normalized(), 0.0f);
}

}  // namespace Game
