#pragma once
// Implemented by a component on an animator's object that moves the body
// itself from the animation's root motion (setting a rigid body's velocity
// from animator.deltaPosition() / frame time, say). While an enabled one is
// there, the animator does not move its transform; it calls each handler,
// in component order, once per update in which it applies root motion.
namespace engine {

class Animator;

class RootMotionHandler {
public:
    virtual ~RootMotionHandler() = default;
    // animator.deltaPosition(), deltaRotation(), rootPosition(), rootRotation()
    // and velocity() describe this update's motion.
    virtual void onRootMotion(Animator& animator) = 0;
};

}  // namespace engine
