#pragma once
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "player/abilities/IDraggable.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

class RagdollStatus;

// A main bone of a ragdoll that may get up: hits on it become damage of the
// ragdoll's status and push the ragdoll's bones; hard impacts on it hurt too;
// the rope pulls the whole ragdoll by it.
class RagdollDamageReciever : public HitEntity, public engine::ContactListener, public IDraggable {
    ENGINE_TYPE(RagdollDamageReciever)

    // Least approach speed along the contact normal that hurts.
    static constexpr float OnCollisionKnockingTreshold = 6.0f;
    // Cap of the damage a push is computed from.
    static constexpr float MaxVelocityCounter = 15.0f;
    // The layers "Terrain", "SimpleStaticObject", "ComplexStaticObject" and
    // "Water"; -1 until the first receiver is made.
    static inline int terrainLayerNumber = -1;
    static inline int staticObjectLayerNumber = -1;
    static inline int complexStaticObjectLayerNumber = -1;
    static inline int WaterLayerNumber = -1;
    static inline float AppliedForceReducer = 20.0f;

    // The status of the whole ragdoll.
    engine::Ref<RagdollStatus> RdStatus;
    // The chest's sensor, taken from the pool; none on other bones.
    engine::Ref<engine::GameObject> RecieverSensor;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::Transform> rootParent;
    float DamageMultiplier = 1.0f;

    RagdollDamageReciever() = default;
    RagdollDamageReciever(const RagdollDamageReciever&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Looks the four layers up once.
    void onWake() override;
    // Its own body, full health, alive.
    void onStart() override;

    // The speed of the bone's body (found on first use); 0 without one.
    float Magnitude();
    engine::Rigidbody* BodyPartRigidbody();
    // The chest's sensor goes back to its pool.
    void DeInit();
    // The status takes the hit times DamageMultiplier; the ragdoll is pushed
    // along the hit by min(damage, 15) / 20; the hit effect plays.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // A bone takes no death of its own.
    void OnDie() override {}
    // The rope's pull on this bone: the ragdoll's hips (the first object
    // named "hips" from the bone upward) are pushed, lifted and pulled toward
    // the hero at 6 and 6, at the hips' offset from the bone; a rising body
    // falls back first. Without a hips body the bone's own body is pushed.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;
    // A hard impact from outside the ragdoll becomes Collision damage of the
    // status; the ground counts only while the ragdoll lies.
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace Game
