/*
 * Lets a prop stand without a rigid body until ReplaceOnDynamic adds one, and undoes that in
 * onDisable by destroying the body and restoring the pose saved in onWake. alreadyDynamic and
 * ownRigidbody change together, so the next hit after a reset adds a new body.
 */
#include "world/PseudoDynamicObject.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PseudoDynamicObject, "Game.PseudoDynamicObject", engine::Behaviour) {}

void PseudoDynamicObject::onWake() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void PseudoDynamicObject::onDisable() {
    // Disabling only the component leaves the object active, and the prop then keeps its body and
    // place.
    if (gameObject().activeInHierarchy()) return;
    engine::Rigidbody* body = ownRigidbody.get();
    if (!body) return;
    gameObject().world().destroy(*body);
    ownRigidbody = {};
    alreadyDynamic = false;
    transform().setPosition(initialPosition);
    transform().setRotation(initialRotation);
}

void PseudoDynamicObject::ReplaceOnDynamic(engine::Vec3 force, engine::Vec3 torque) {
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        engine::Rigidbody& body = gameObject().addComponent<engine::Rigidbody>();
        // The mass must be set before the impulse: 1900 on 190 kg adds 10 m/s.
        body.setMass(m_Config ? m_Config->BodyMass : PdoConfiguration{}.BodyMass);
        ownRigidbody = engine::Ref<engine::Rigidbody>(&body);
    }
    engine::Rigidbody* body = ownRigidbody.get();
    if (!body) return;
    body->addForce(force, engine::ForceMode::Impulse);
    body->addTorque(torque, engine::ForceMode::Impulse);
}

// The copied reference still names the original's body, which a clone would otherwise push.
void PseudoDynamicObject::remapReferences(const engine::CloneMap& map) { ownRigidbody = map.map(ownRigidbody); }

}  // namespace Game
