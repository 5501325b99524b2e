/*
 * Feeds the animator's IK pass with a left-hand goal and an elbow hint read from two transforms
 * that the weapon's grip point moves. Start-up looks up the locomotion driver on the same object,
 * and each pass asks it whether the body is aiming before writing anything.
 */
#include "player/arms/ShootinIKHandler.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/locomotion/AnimationController.hpp"

ENGINE_REGISTER_TYPE(Game::ShootinIKHandler, "Game.ShootinIKHandler", engine::Behaviour) {}

namespace Game {

void ShootinIKHandler::remapReferences(const engine::CloneMap& map) {
    anim = map.map(anim);
    leftIKHandTarget = map.map(leftIKHandTarget);
    leftIKHandHint = map.map(leftIKHandHint);
    animationController = map.map(animationController);
}

void ShootinIKHandler::onStart() {
    anim = engine::Ref<engine::Animator>(gameObject().get<engine::Animator>());
    animationController = engine::Ref<Character::CharacterController::AnimationController>(
        gameObject().get<Character::CharacterController::AnimationController>());
}

void ShootinIKHandler::onIkPass(engine::Animator& animator, int) {
    if (!DoIKAnimation) return;
    const Character::CharacterController::AnimationController* driver = animationController.get();
    // Without a driver on the object, or before start-up has found it, the pass writes nothing,
    // even with DoIKAnimation set.
    if (!driver || !driver->isAiming) return;
    // Hand and elbow are handled apart: a missing target still lets the hint through, and the
    // other way round.
    if (const engine::Transform* target = leftIKHandTarget.get()) {
        animator.setIkPositionWeight(engine::IkGoal::LeftHand, ikWeightHand);
        animator.setIkPosition(engine::IkGoal::LeftHand, target->position());
        animator.setIkRotation(engine::IkGoal::LeftHand, target->rotation());
    }
    if (const engine::Transform* hint = leftIKHandHint.get()) {
        animator.setIkHintPositionWeight(engine::IkHint::LeftElbow, ikWeightElbow);
        animator.setIkHintPosition(engine::IkHint::LeftElbow, hint->position());
    }
}

}  // namespace Game
