/*
 * Checks a body every frame in two independent ways, first its speed against MainRigidbody, then
 * its distance from the parent measured in onStart. Without a parent only the speed check runs,
 * and without an own body only the distance check.
 */
#include "world/behaviours/RigidBodySlowDown.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

void RigidBodySlowDown::onStart() {
    rigidbody = engine::Ref<engine::Rigidbody>(get<engine::Rigidbody>());
    parrantTransform = engine::Ref<engine::Transform>(transform().parent());
    if (const engine::Transform* parent = parrantTransform.get())
        StartDistanceToParant = engine::distance(parent->position(), transform().position());
    else engine::log::warning("RigidBodySlowDown: the object has no parent; only its speed is held", this);
}

void RigidBodySlowDown::onUpdate() {
    engine::Rigidbody* own = rigidbody.get();
    if (own) {
        if (const engine::Rigidbody* main = MainRigidbody.get()) {
            const engine::Vec3 mainVelocity = main->velocity();
            // The excess is not trimmed: at a difference of 5 with MaxSpeed 3 the body takes over
            // the main velocity whole, leaving no relative speed.
            if ((mainVelocity - own->velocity()).magnitude() > MaxSpeed) own->setVelocity(mainVelocity);
        }
    }
    const engine::Transform* parent = parrantTransform.get();
    if (!parent) return;
    const engine::Vec3 centre = parent->position();
    const engine::Vec3 here = transform().position();
    distanceToParrant = engine::distance(centre, here);
    // With a start distance of 2, nothing happens up to 3; at 3.5 the body returns to 2.
    if (distanceToParrant <= 1.5f * StartDistanceToParant) return;
    if (own) own->sleep();
    transform().setPosition(centre + (here - centre).normalized() * StartDistanceToParant);
    if (own) own->wakeUp();
}

}  // namespace Game
