#pragma once
#include "engine/animation/IkHandler.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Game {

// The shop preview figure's left hand on a two-handed weapon: while
// DoIKAnimation is set, the animator's IK pass pulls the left hand to
// leftIKHandTarget and points the left elbow at leftIKHandHint.
class PreviewIKHandler : public engine::Behaviour, public engine::IkHandler {
    ENGINE_TYPE(PreviewIKHandler)

    engine::Ref<engine::Animator> anim;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false;
    engine::Ref<engine::Transform> leftIKHandTarget;
    engine::Ref<engine::Transform> leftIKHandHint;

    PreviewIKHandler() = default;
    PreviewIKHandler(const PreviewIKHandler&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Called by events of the figure's animations.
    void TurnThisShitOn() { DoIKAnimation = true; }
    void TurnThisShitOff() { DoIKAnimation = false; }

    // The animator of the same object.
    void onStart() override;
    void onIkPass(engine::Animator& animator, int layer) override;
};

}  // namespace Game
