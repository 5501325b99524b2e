/*
 * Checks a component that keeps a loose body close to a main body in both speed and distance. The
 * fixture runs one frame so that the starting distance is measured, and the tests then set
 * velocities or positions directly and step one frame at a time. A ball too fast relative to the
 * main body takes over its velocity; one pulled too far is put back at the starting distance.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/behaviours/RigidBodySlowDown.hpp"

using namespace engine;
using Game::RigidBodySlowDown;

namespace {

class SlowDown : public testkit::EngineTest {
protected:
    // A main body at the origin with a loose ball 2 m to its right as its child.
    SlowDown() {
        GameObject& main = object("Car");
        mainBody = &main.addComponent<Rigidbody>();
        // Without gravity on either body, only the component and the test change their velocities.
        mainBody->setUseGravity(false);
        main.addComponent<SphereCollider>().setRadius(0.5f);
        GameObject& ball = main.createChild("Ball");
        ball.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
        ballBody = &ball.addComponent<Rigidbody>();
        ballBody->setUseGravity(false);
        ball.addComponent<SphereCollider>().setRadius(0.2f);
        slow = &ball.addComponent<RigidBodySlowDown>();
        slow->MainRigidbody = Ref<Rigidbody>(mainBody);
        frame();  // start: the start distance is measured
    }

    Rigidbody* mainBody = nullptr;
    Rigidbody* ballBody = nullptr;
    RigidBodySlowDown* slow = nullptr;
};

TEST_F(SlowDown, TheStartDistanceIsMeasuredAtStart) {
    EXPECT_FLOAT_EQ(slow->StartDistanceToParant, 2.0f);
    EXPECT_EQ(slow->rigidbody.get(), ballBody);
    EXPECT_EQ(slow->parrantTransform.get(), &mainBody->transform());
}

TEST_F(SlowDown, ABodyTooFastForTheMainBodyTakesItsVelocity) {
    mainBody->setVelocity({1.0f, 0.0f, 0.0f});
    ballBody->setVelocity({1.0f, 0.0f, 2.5f});  // 2.5 relative: allowed
    frame();
    EXPECT_NEAR(ballBody->velocity().z, 2.5f, 1e-3f);
    ballBody->setVelocity({1.0f, 0.0f, 3.5f});  // 3.5 relative: too fast
    frame();
    // The whole velocity is replaced by the main body's (1, 0, 0), so z drops to 0 and x stays 1.
    EXPECT_NEAR(ballBody->velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(ballBody->velocity().x, 1.0f, 1e-3f);
}

TEST_F(SlowDown, ABodyPulledTooFarIsPutBackAtItsStartDistanceOnTheSameSide) {
    ballBody->transform().setPosition({3.0f, 3.0f, 0.0f});  // about 4.24 m: beyond 1.5 x the start distance
    frame();
    // The main body rests at the origin, so the ball's position is also its offset: (3, 3, 0) is
    // shortened to about (1.41, 1.41, 0), of length 2.
    const Vec3 p = ballBody->transform().position();
    EXPECT_NEAR(p.magnitude(), 2.0f, 1e-3f);
    EXPECT_NEAR(p.x, p.y, 1e-3f) << "on the line from the parent through where it was";
    EXPECT_GT(p.x, 0.0f);

    ballBody->transform().setPosition({0.0f, -2.9f, 0.0f});  // 2.9 m: inside 1.5 x the start distance
    frame();
    EXPECT_NEAR(ballBody->transform().position().y, -2.9f, 1e-3f);
}

}  // namespace
