/*
 * Steers the left arm of an animated figure by inverse kinematics. The two registered methods flip
 * DoIKAnimation, and onIkPass reads that flag on each pass before it gives the animator a hand
 * goal and an elbow hint.
 */
#include "economy/preview/PreviewIKHandler.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::PreviewIKHandler, "Game.PreviewIKHandler", engine::Behaviour) {
    t.method("TurnThisShitOn", &Game::PreviewIKHandler::TurnThisShitOn);
    t.method("TurnThisShitOff", &Game::PreviewIKHandler::TurnThisShitOff);
}

namespace Game {

void PreviewIKHandler::remapReferences(const engine::CloneMap& map) {
    anim = map.map(anim);
    leftIKHandTarget = map.map(leftIKHandTarget);
    leftIKHandHint = map.map(leftIKHandHint);
}

void PreviewIKHandler::onStart() {
    // An animator that is already assigned is kept.
    if (!anim) anim = engine::Ref<engine::Animator>(gameObject().get<engine::Animator>());
}

void PreviewIKHandler::onIkPass(engine::Animator& animator, int) {
    if (!DoIKAnimation) return;
    // Target and hint are independent: with only one of them set, that one is still applied.
    // Positions are read anew on each pass, so moving targets are followed.
    if (const engine::Transform* target = leftIKHandTarget.get()) {
        animator.setIkPositionWeight(engine::IkGoal::LeftHand, ikWeightHand);
        animator.setIkPosition(engine::IkGoal::LeftHand, target->position());
    }
    if (const engine::Transform* hint = leftIKHandHint.get()) {
        animator.setIkHintPositionWeight(engine::IkHint::LeftElbow, ikWeightElbow);
        animator.setIkHintPosition(engine::IkHint::LeftElbow, hint->position());
    }
}

}  // namespace Game
