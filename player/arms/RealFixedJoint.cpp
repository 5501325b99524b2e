/*
 * Solves a shoulder-elbow-hand chain with the law of cosines, turning the bones in world space and
 * blending them in local space. Start-up makes two nested helper transforms and measures the bones
 * once; the post-update step then reads the animated pose, turns the bones through the helpers and
 * writes the blended result back. The root's pose is borrowed during the solve, so each way out
 * after that point has to return it.
 */
#include "player/arms/RealFixedJoint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::RealFixedJoint, "Game.RealFixedJoint", engine::Behaviour) {}

namespace Game {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void RealFixedJoint::remapReferences(const engine::CloneMap& map) {
    Forearm = map.map(Forearm);
    Hand = map.map(Hand);
    Target = map.map(Target);
    RooTransform = map.map(RooTransform);
    armIK = map.map(armIK);
    armRotation = map.map(armRotation);
}

void RealFixedJoint::onStart() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    engine::GameObject& start = scene->createObject("JointStart");
    engine::GameObject& end = start.createChild("JointEnd");
    armIK = engine::Ref<engine::Transform>(&start.transform());
    armRotation = engine::Ref<engine::Transform>(&end.transform());
    if (!Forearm || !Hand) {
        engine::log::warning("RealFixedJoint: the forearm or the hand is not set", this);
        return;
    }
    // Measured once, in world units: the solver keeps these lengths even if the body is rescaled
    // later.
    upperArmLength = engine::distance(transform().position(), Forearm->position());
    forearmLength = engine::distance(Forearm->position(), Hand->position());
    armLength = upperArmLength + forearmLength;
}

void RealFixedJoint::onDestroy() {
    if (engine::Transform* helper = armIK.get()) engine::Engine::current().world().destroy(helper->gameObject());
}

void RealFixedJoint::onPostUpdate() {
    engine::Transform* forearm = Forearm.get();
    engine::Transform* hand = Hand.get();
    const engine::Transform* target = Target.get();
    engine::Transform* ik = armIK.get();
    engine::Transform* rotation = armRotation.get();
    if (!forearm || !hand || !target || !ik || !rotation) return;
    engine::Transform& upperArm = transform();
    engine::Transform* root = RooTransform.get();

    // 1. The animated pose, and the root held in its fixed pose.
    const engine::Quat animatedUpper = upperArm.localRotation();
    const engine::Quat animatedFore = forearm->localRotation();
    // The bones are saved in local space but the root in world space, because the solve turns the
    // root and local rotations keep their meaning through that.
    const engine::Quat rootRotation = root ? root->rotation() : engine::Quat::identity();
    if (root) {
        root->setRotation(engine::Quat::identity());
        root->setRotation(engine::Quat::fromEuler(OfsetRotation));
    }

    // 2. The upper arm turned from the forearm toward the target.
    ik->setPosition(upperArm.position());
    // The second helper is a child of the first. It takes the bone's rotation while the first
    // looks down the bone, so turning the first to the target carries it along by the same turn.
    // This look must therefore come before the rotation is copied.
    ik->lookAt(forearm->position());
    rotation->setPosition(upperArm.position());
    rotation->setRotation(upperArm.rotation());
    ik->lookAt(target->position());
    upperArm.setRotation(rotation->rotation());

    // 3. The bend that brings the hand to the target's distance.
    const float c = std::min(engine::distance(upperArm.position(), target->position()), armLength - 0.1f);
    // Law of cosines for the shoulder angle, with c held 0.1 short of full stretch so that a far
    // target still leaves a bend. Bones of 0.3 and 0.25 with the target at 0.4 give 0.1875 / 0.8 /
    // 0.3 = 0.78, about 38.6 degrees. At 0.04 the ratio is 1.21, outside the range of acos, and
    // the angle is NaN.
    const float angle =
        std::acos(((upperArmLength * upperArmLength - forearmLength * forearmLength + c * c) / (2.0f * c)) /
                  upperArmLength) *
        kRadToDeg;
    if (std::isnan(angle)) {
        // Nearer than the two bones can bend to: the arm stays as animated.
        upperArm.setLocalRotation(animatedUpper);
        // This exit skips the blend and the offsets too, but the root must still go back.
        if (root) root->setRotation(rootRotation);
        return;
    }
    // The hinge is the bone's own forward axis, read after the turn toward the target.
    upperArm.rotateAround(upperArm.position(), upperArm.forward(), -angle);

    // 4. The forearm turned from the hand toward the target.
    ik->setPosition(forearm->position());
    // The bend has just moved the elbow, so both helpers are placed afresh from the forearm's new
    // pose.
    ik->lookAt(hand->position());
    rotation->setPosition(forearm->position());
    rotation->setRotation(forearm->rotation());
    ik->lookAt(target->position());
    forearm->setRotation(rotation->rotation());

    // 5. The swivel around the shoulder-target line.
    const engine::Vec3 axis = (target->position() - upperArm.position()).normalized();
    if (axis.sqrMagnitude() > 0.0f) upperArm.rotateAround(upperArm.position(), axis, elbowAngle);

    // 6. The blend over the animated pose.
    Transition = engine::mathf::clamp01(Transition);
    upperArm.setLocalRotation(engine::slerp(animatedUpper, upperArm.localRotation(), Transition));
    forearm->setLocalRotation(engine::slerp(animatedFore, forearm->localRotation(), Transition));

    // 7. The offsets.
    forearm->setLocalEulerAngles(forearm->localEulerAngles() + ForearmOfsetRotation);
    upperArm.setLocalEulerAngles(upperArm.localEulerAngles() + HandOfsetRotation);

    // 8. The root back in its own pose.
    if (root) root->setRotation(rootRotation);
}

}  // namespace Game
