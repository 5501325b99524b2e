#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/RootMotionHandler.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

using namespace engine;

namespace {

// Takes the motion itself, as a rigid-body character does, and records what it was given.
class Mover : public Behaviour, public RootMotionHandler {
public:
    struct Seen {
        Vec3 delta, velocity, rootPosition;
        float frameTime = 0.0f;
    };
    std::vector<Seen> seen;
    void onRootMotion(Animator& a) override {
        seen.push_back({a.deltaPosition(), a.velocity(), a.rootPosition(), Engine::current().time().delta()});
    }
};

class AnimRootMotion : public testkit::AnimationTest {
protected:
    // Walk: 1.5 m forward per 1 s cycle. Run: 2 m per 0.5 s cycle. Turn: 90 degrees per second.
    AnimatorController& walker() {
        return controller(R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Turning", "type": "bool"}],
          "clips": [{"name": "Walk", "length": 1, "loop": true, "root": {"position": {"z": [[0, 0], [1, 1.5]]}}},
                    {"name": "Run", "length": 0.5, "loop": true, "root": {"position": {"z": [[0, 0], [0.5, 2]]}}},
                    {"name": "Turn", "length": 1, "loop": true, "root": {"rotationY": [[0, 0], [1, 90]]}},
                    {"name": "Slide", "length": 1, "loop": true, "root": {"position": {"x": [[0, 0], [1, 5]]}}}],
          "layers": [{"name": "Base", "stateMachine": {"states": [
              {"name": "Move", "blendTree": {"type": "1D", "parameter": "Speed",
                 "children": [{"clip": "Walk", "threshold": 0}, {"clip": "Run", "threshold": 1}]},
               "transitions": [{"to": "Spin", "duration": 0, "conditions": [{"parameter": "Turning", "mode": "If"}]}]},
              {"name": "Spin", "clip": "Turn"}]}},
            {"name": "Upper", "weight": 1, "stateMachine": {"states": [{"name": "Slide", "clip": "Slide"}]}}]})");
    }
};

}  // namespace

TEST_F(AnimRootMotion, DeltasAndVelocityFollowTheClipAndTheBodysFacing) {
    AnimatorController& c = walker();
    struct Case {
        const char* name;
        float speed;  // blend parameter
        float yaw;    // the body's facing
        float dt;
        Vec3 delta;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"walk", 0.0f, 0.0f, 0.02f, {0, 0, 0.03f}, {0, 0, 1.5f}},
        {"walk facing right", 0.0f, 90.0f, 0.02f, {0.03f, 0, 0}, {1.5f, 0, 0}},
        {"walk facing back", 0.0f, 180.0f, 0.1f, {0, 0, -0.15f}, {0, 0, -1.5f}},
        // Half and half: both advance by dt / 0.75 of a cycle, giving (1.5 + 2) / 2 m per cycle.
        {"walk-run blend", 0.5f, 0.0f, 0.03f, {0, 0, 0.07f}, {0, 0, 1.75f / 0.75f}},
        {"no time", 0.0f, 0.0f, 0.0f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animator& a = animated(c, k.name);
        a.setFloat("Speed", k.speed);
        a.transform().setLocalEulerAngles({0.0f, k.yaw, 0.0f});
        a.transform().setPosition({10.0f, 0.0f, -4.0f});
        frame(k.dt);
        EXPECT_NEAR(a.deltaPosition().x, k.delta.x, 1e-5f);
        EXPECT_NEAR(a.deltaPosition().y, k.delta.y, 1e-5f);
        EXPECT_NEAR(a.deltaPosition().z, k.delta.z, 1e-5f);
        EXPECT_NEAR(a.velocity().x, k.velocity.x, 1e-4f);
        EXPECT_NEAR(a.velocity().z, k.velocity.z, 1e-4f);
        EXPECT_TRUE(a.deltaRotation() == Quat::identity());
        // With no handler, the animator moves its transform to the root position.
        EXPECT_TRUE(a.transform().position() == Vec3(10.0f, 0.0f, -4.0f) + a.deltaPosition());
        EXPECT_TRUE(a.rootPosition() == a.transform().position());
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimRootMotion, LoopsCarryTheMotionOnAcrossTheCycleEnd) {
    Animator& a = animated(walker());
    // 0.3 s frames: the fourth crosses the end of the first cycle.
    for (int f = 1; f <= 4; ++f) {
        frame(0.3f);
        EXPECT_NEAR(a.deltaPosition().z, 0.45f, 1e-5f) << "frame " << f;
    }
    EXPECT_NEAR(a.transform().position().z, 1.8f, 1e-5f);
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 1.2f, 1e-5f);
}

TEST_F(AnimRootMotion, TurningClipsTurnTheBodyAndReportTheirRotation) {
    Animator& a = animated(walker());
    a.setBool("Turning", true);
    frame(0.02f);  // enters the turn at the end of this update
    ASSERT_TRUE(a.currentStateInfo(0).isName("Spin"));
    frame(0.25f);
    EXPECT_NEAR(angle(a.deltaRotation(), Quat::identity()), 22.5f, 1e-3f);
    EXPECT_NEAR(a.angularVelocity().y, 22.5f * kDeg2Rad / 0.25f, 1e-4f);
    frames(3, 0.25f);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(a.rootRotation() == a.transform().rotation());
}

TEST_F(AnimRootMotion, AHandlerMovesTheBodyInsteadOfTheAnimator) {
    Animator& a = animated(walker());
    Mover& mover = a.gameObject().addComponent<Mover>();
    frame(0.02f);
    ASSERT_EQ(mover.seen.size(), 1u);
    EXPECT_NEAR(mover.seen[0].delta.z, 0.03f, 1e-6f);
    EXPECT_NEAR(mover.seen[0].velocity.z, 1.5f, 1e-4f);
    EXPECT_NEAR(mover.seen[0].rootPosition.z, 0.03f, 1e-6f);
    EXPECT_TRUE(a.transform().position() == Vec3::zero()) << "the handler did not move it, so nothing did";

    // A disabled handler does not count: the animator moves the body again.
    mover.setEnabled(false);
    frame(0.02f);
    EXPECT_EQ(mover.seen.size(), 1u);
    EXPECT_NEAR(a.transform().position().z, 0.03f, 1e-6f);

    // Without root motion nothing moves and no handler is asked, but the deltas are still there.
    mover.setEnabled(true);
    a.setApplyRootMotion(false);
    frame(0.02f);
    EXPECT_EQ(mover.seen.size(), 1u);
    EXPECT_NEAR(a.transform().position().z, 0.03f, 1e-6f);
    EXPECT_NEAR(a.deltaPosition().z, 0.03f, 1e-6f);
}

TEST_F(AnimRootMotion, OnlyTheBaseLayerMovesTheRoot) {
    // "Upper" plays a clip sliding 5 m/s sideways at full weight.
    Animator& a = animated(walker());
    frame(0.02f);
    EXPECT_EQ(a.deltaPosition().x, 0.0f);
    EXPECT_NEAR(a.deltaPosition().z, 0.03f, 1e-6f);
}

// Rigid-body characters animate at the physics rate: one update per physics
// step, on the fixed step, before the simulation; none in a frame without a step.
TEST_F(AnimRootMotion, PhysicsModeAnimatorsUpdateInEveryPhysicsStepOnTheFixedStep) {
    Animator& a = animated(walker());
    a.setUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    Mover& mover = a.gameObject().addComponent<Mover>();
    struct Case {
        float dt;
        std::size_t updates;  // in total after this frame
    };
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.04f, 3}, {0.0f, 3}};
    for (const Case& k : cases) {
        frame(k.dt);
        EXPECT_EQ(mover.seen.size(), k.updates) << "after a frame of " << k.dt;
    }
    for (const Mover::Seen& s : mover.seen) {
        EXPECT_EQ(s.frameTime, 0.02f) << "the handler reads the fixed step as the frame time";
        EXPECT_NEAR(s.velocity.z, 1.5f, 1e-4f);
    }
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.06f, 1e-5f);
}
