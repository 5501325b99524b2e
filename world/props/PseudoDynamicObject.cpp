/*
 * Switches a prop between resting scenery and a simulated body, with alreadyDynamic and
 * ownRigidbody as the shared state. Contacts and the rope both go through ReplaceOnDynamic, which
 * adds a body only while the flag is clear. onDisable undoes this with the pose that onWake saved,
 * so waking has to come first.
 */
#include "world/props/PseudoDynamicObject.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/abilities/RopeDragAbility.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PseudoDynamicObject, "Game.PseudoDynamicObject", engine::Behaviour) {}

void PseudoDynamicObject::onWake() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
    m_Animation = engine::Ref<engine::Animation>(gameObject().get<engine::Animation>());
}

void PseudoDynamicObject::SetAnimationEnabled(bool enabled) {
    if (engine::Animation* animation = m_Animation.get()) animation->setEnabled(enabled);
}

void PseudoDynamicObject::onEnable() {
    SetAnimationEnabled(true);
    if (m_Config) m_Config->Add(*this);
}

// Leaving the configuration's list applies to every disable. The reset below runs only when the
// whole object went inactive; switching off just this component keeps the body and the current
// pose.
void PseudoDynamicObject::onDisable() {
    if (m_Config) m_Config->Remove(*this);
    if (gameObject().activeInHierarchy()) return;
    engine::Rigidbody* body = ownRigidbody.get();
    if (!body) return;
    gameObject().world().destroy(*body);
    // Clearing both the reference and the flag lets the next strike add a fresh body.
    ownRigidbody = {};
    alreadyDynamic = false;
    transform().setPosition(initialPosition);
    transform().setRotation(initialRotation);
    SetAnimationEnabled(true);
}

void PseudoDynamicObject::onContactBegin(const engine::Contact& contact) {
    if (alreadyDynamic) return;
    engine::Rigidbody* other = contact.rigidbody.get();
    if (!other) return;
    // An impulse equal to the threshold counts: with a StayImpulse of 50, 49.9 leaves the prop
    // standing and 50 frees it. Without a configuration the struct's default applies.
    const float stayImpulse = m_Config ? m_Config->StayImpulse : PdoConfiguration{}.StayImpulse;
    if (contact.impulse.magnitude() < stayImpulse) return;
    SetAnimationEnabled(false);
    // The prop gives way: the striking body goes on as fast as it came.
    other->setVelocity(contact.relativeVelocity);
    ReplaceOnDynamic(engine::Vec3::zero(), engine::Vec3::zero());
}

void PseudoDynamicObject::ReplaceOnDynamic(engine::Vec3 force, engine::Vec3 torque) {
    SetAnimationEnabled(false);
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        engine::Rigidbody& body = gameObject().addComponent<engine::Rigidbody>();
        // The mass is set before the impulses below, since the speed they give depends on it.
        body.setMass(m_Config ? m_Config->BodyMass : PdoConfiguration{}.BodyMass);
        ownRigidbody = engine::Ref<engine::Rigidbody>(&body);
    }
    engine::Rigidbody* body = ownRigidbody.get();
    if (!body) return;
    body->addForce(force, engine::ForceMode::Impulse);
    body->addTorque(torque, engine::ForceMode::Impulse);
}

void PseudoDynamicObject::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    ReplaceOnDynamic(engine::Vec3::zero(), engine::Vec3::zero());
    engine::Rigidbody* body = ownRigidbody.get();
    if (!body) return;
    const engine::Vec3 direction = RopeDragAbility::TargetDirection(hit, source);
    const float scale = RopeDragAbility::ForceScale(RopeDragAbility::TargetDistance(hit, source));
    // With a direction of (1, 0, 0) and a scale of 8 the velocity change is (-8, 5, 0).
    body->addForceAtPosition(engine::Vec3::up() * 5.0f - direction * scale, transform().position(),
                             engine::ForceMode::VelocityChange);
}

void PseudoDynamicObject::remapReferences(const engine::CloneMap& map) {
    m_Animation = map.map(m_Animation);
    ownRigidbody = map.map(ownRigidbody);
}

}  // namespace Game
