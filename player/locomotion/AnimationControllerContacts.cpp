// What the locomotion driver does with its body's contacts: super flight
// slides along static objects, a rope flight ends at the wall it hits, and a
// climbing body turns to face the wall it touches.
#include "engine/scene/GameObject.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game::Character::CharacterController {

void AnimationController::onContactBegin(const engine::Contact& contact) {
    if (IsSuperFlying && onStaticLayer(contact)) collisionNormal = contact.impulse.normalized();
    if (ropeState == Enums::RopeShootState::Flying && !contact.contacts.empty())
        if (const engine::GameObject* other = contact.gameObject.get();
            other && WallsLayerMask.contains(other->layer())) {
            const engine::ContactPoint& first = contact.contacts.front();
            target.point = first.point;
            target.normal = first.normal;
            if (IsClimbAngle(first.normal)) finishRopeFly();
            else cancelRopeFly();
        }
    faceWall(contact);
}

void AnimationController::onContactStay(const engine::Contact& contact) { faceWall(contact); }

void AnimationController::onContactEnd(const engine::Contact& contact) {
    if (IsSuperFlying && onStaticLayer(contact)) collisionNormal = engine::Vec3::zero();
}

}  // namespace Game::Character::CharacterController
