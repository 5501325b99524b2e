/*
 * Drives a mover with simulated frames and compares the target's position and rotation with speed
 * or turn rate multiplied by elapsed time. The fixture's mover() sets up the component, and each
 * test then reads the result through the shared target pointer.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "world/behaviours/TransformMover.hpp"

using namespace engine;
using Game::TransformMover;

namespace {

class Mover : public testkit::EngineTest {
protected:
    // The component moves its own object here, and target follows the latest call.
    TransformMover& mover(Vec3 speed, Vec3 rotation, bool fixed) {
        GameObject& o = object("Platform");
        target = &o.transform();
        TransformMover& m = o.addComponent<TransformMover>();
        m.Target = Ref<Transform>(target);
        m.Speed = speed;
        m.Rotation = rotation;
        m.MoveInFixedUpdate = fixed;
        return m;
    }
    Transform* target = nullptr;
};

TEST_F(Mover, SpeedIsAlongTheTargetsOwnAxesWithItsScale) {
    mover({0.0f, 0.0f, 2.0f}, {}, false);
    target->setRotation(Quat::fromEuler(0.0f, 90.0f, 0.0f));
    target->setLocalScale({3.0f, 3.0f, 3.0f});
    frames(10, 0.1f);  // 1 s of frames
    // 2 units per second x scale 3 x 1 s = 6, along the turned forward axis.
    EXPECT_NEAR(target->position().x, 6.0f, 1e-3f) << "forward turned to +x, scaled by 3";
    EXPECT_NEAR(target->position().z, 0.0f, 1e-3f);
    EXPECT_EQ(target->rotation(), Quat::fromEuler(0.0f, 90.0f, 0.0f)) << "no rotation: no turning";
}

TEST_F(Mover, RotationTurnsAboutItsAxisAtItsLengthInDegrees) {
    mover({}, {0.0f, 45.0f, 0.0f}, false);
    frames(20, 0.1f);  // 2 s
    // 45 degrees per second for 2 s gives 90.
    EXPECT_NEAR(target->eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_EQ(target->position(), Vec3::zero());
}

TEST_F(Mover, ARotationTooShortToHaveAnAxisTurnsNothing) {
    mover({}, {0.0f, 0.00001f, 0.0f}, false);
    frames(10, 0.1f);
    // Compared exactly, because even a tiny turn per frame would add up over the ten frames.
    EXPECT_EQ(target->rotation(), Quat::identity());
}

TEST_F(Mover, TheFixedModeMovesPerPhysicsStepOnly) {
    struct Row {
        bool fixed;
        float expected;
    };
    // The first frame of 0.05 s runs two physics steps of 0.02 s (the rest
    // waits for the next frame).
    for (const Row& r : {Row{true, 0.04f}, Row{false, 0.05f}}) {
        TransformMover& m = mover({1.0f, 0.0f, 0.0f}, {}, r.fixed);
        frame(0.05f);
        // At speed 1, two steps of 0.02 s give 0.04, while the per-frame mode covers the whole
        // 0.05.
        EXPECT_NEAR(target->position().x, r.expected, 1e-5f) << r.fixed;
        // Leaves target pointing at a destroyed object until the next mover() call sets it again.
        world().destroyNow(m.gameObject());
    }
}

}  // namespace
