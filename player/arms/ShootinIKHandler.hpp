#pragma once
#include "engine/animation/IkHandler.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

// On the hero's animated body: puts the left hand on a two-handed weapon
// while aiming. The weapon's grip point (IKPointOnGun) moves the two target
// transforms and switches DoIKAnimation; the animator's IK pass then pulls
// the left hand to leftIKHandTarget and points the left elbow at
// leftIKHandHint, only while the locomotion driver reports aiming.
class ShootinIKHandler : public engine::Behaviour, public engine::IkHandler {
    ENGINE_TYPE(ShootinIKHandler)

    engine::Ref<engine::Animator> anim;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false;
    engine::Ref<engine::Transform> leftIKHandTarget;
    engine::Ref<engine::Transform> leftIKHandHint;
    engine::Ref<Character::CharacterController::AnimationController> animationController;

    ShootinIKHandler() = default;
    ShootinIKHandler(const ShootinIKHandler&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The animator and the locomotion driver of the same object.
    void onStart() override;
    // Left-hand position weight ikWeightHand, position and rotation from the
    // target; left-elbow hint weight ikWeightElbow at the hint; nothing unless
    // DoIKAnimation is set and the driver aims.
    void onIkPass(engine::Animator& animator, int layer) override;
};

}  // namespace Game
