// Super flight's movement, as far as the root motion needs it until the
// flight itself is built: no gravity, and the rigid body keeps the body's
// turn. The flight's steering, speeds and wall and ground handling replace
// this file when super flight is built.
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game::Character::CharacterController {

void AnimationController::SuperFlyMovement(engine::Vec3 /*lookDirection*/) {
    engine::Rigidbody* rb = rbody.get();
    if (!rb) return;
    rb->setUseGravity(false);
    rb->setRotation(transform().rotation());
}

}  // namespace Game::Character::CharacterController
