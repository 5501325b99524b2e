#pragma once
// Implemented by a component on an animator's object that places hands,
// feet and the head by inverse kinematics. For every layer whose IK pass is
// on, each enabled handler is called, in component order, after the pose of
// that update is on the bones; what it sets (animator.setLookAtWeight,
// setIkPosition, setIkPositionWeight, ...) is solved once all are called, and
// the weights then fall back to 0, so a handler sets them on every pass.
namespace engine {

class Animator;

class IkHandler {
public:
    virtual ~IkHandler() = default;
    virtual void onIkPass(Animator& animator, int layer) = 0;
};

}  // namespace engine
