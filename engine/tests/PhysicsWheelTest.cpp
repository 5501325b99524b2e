/*
 * Tests wheel suspension, drive, brakes, steering and friction on a car that the fixture assembles
 * from a chassis body and four child wheels. The tests on the ground lay it at height 0, build the
 * car and step until it rests on its springs; the driving ones then set torque or steer and read
 * back velocity, pose and rpm. The others need no ground: they hang the car in the air, evaluate a
 * friction curve directly or try bad settings.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/tests/PhysicsFixture.hpp"

using namespace engine;
using testkit::near;

namespace {

// A 1000 kg car: a flat chassis box just below the wheels' centres (so the
// suspension rays pass through it and must ignore it) and four wheels of
// radius 0.4 with 0.3 m of travel, resting target in the middle.
class PhysicsWheel : public testkit::PhysicsTest {
protected:
    void buildCar(Vec3 position) {
        car = &object("Car");
        car->transform().setPosition(position);
        BoxCollider& chassis = car->addComponent<BoxCollider>();
        // The box spans y -0.3 to -0.1 relative to the car, so with the car resting at 0.55 its
        // underside clears the ground by 0.25.
        chassis.setCenter({0.0f, -0.2f, 0.0f});
        chassis.setSize({2.0f, 0.2f, 4.0f});
        body = &car->addComponent<Rigidbody>();
        body->setMass(1000.0f);
        // Front left, front right, rear left, rear right, with +z forward and +x right. The tests
        // rely on this order: wheels[0] and wheels[1] are the steered front pair.
        const std::array<Vec3, 4> corners = {Vec3{-0.9f, 0.0f, 1.5f}, Vec3{0.9f, 0.0f, 1.5f}, Vec3{-0.9f, 0.0f, -1.5f},
                                             Vec3{0.9f, 0.0f, -1.5f}};
        for (const Vec3& corner : corners) {
            GameObject& w = car->createChild("Wheel");
            w.transform().setLocalPosition(corner);
            WheelCollider& wheel = w.addComponent<WheelCollider>();
            wheel.setRadius(0.4f);
            wheel.setSuspensionDistance(0.3f);
            wheels.push_back(&wheel);
        }
    }
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
    void forEachWheel(void (*set)(WheelCollider&)) {
        for (WheelCollider* w : wheels) set(*w);
    }

    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(PhysicsWheel, ACarSettlesOnItsSuspensionTarget) {
    ground(0.0f);
    buildCar({0.0f, 1.0f, 0.0f});
    steps(200);
    // Rest: compression = target 0.5 * 0.3, so the wheel centre (ray origin)
    // stands 0.3 + 0.4 - 0.15 = 0.55 above the ground.
    EXPECT_NEAR(car->transform().position().y, 0.55f, 0.01f);
    EXPECT_TRUE(near(body->velocity(), Vec3::zero(), 0.02f));
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        // 1000 kg over four evenly placed wheels gives 250 each; the force checked below is the
        // weight of that share, about 2452 N.
        EXPECT_NEAR(w->sprungMass(), 250.0f, 1e-3f);
        EXPECT_NEAR(w->worldPose().position.y, 0.4f, 0.01f) << "the wheel sits on the ground";
        ASSERT_TRUE(w->groundHit().has_value());
        EXPECT_NEAR(w->groundHit()->force, 250.0f * 9.81f, 50.0f);
        EXPECT_EQ(w->groundHit()->collider->gameObject().name(), "Ground");
    }
}

TEST_F(PhysicsWheel, MotorTorqueDrivesForwardAndTheBrakeStops) {
    ground(0.0f);
    buildCar({0.0f, 0.6f, 0.0f});
    // Lets the drop from 0.6 to the resting height of about 0.55 die down before any torque is
    // applied.
    steps(50);
    forEachWheel([](WheelCollider& w) { w.setMotorTorque(400.0f); });
    steps(100);
    EXPECT_GT(body->velocity().z, 2.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f) << "straight ahead";
    for (WheelCollider* w : wheels) EXPECT_GT(w->rpm(), 30.0f);
    forEachWheel([](WheelCollider& w) {
        w.setMotorTorque(0.0f);
        w.setBrakeTorque(3000.0f);
    });
    steps(150);
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f);
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);
}

TEST_F(PhysicsWheel, SteeringTurnsTheCarToTheRight) {
    ground(0.0f);
    buildCar({0.0f, 0.6f, 0.0f});
    steps(50);
    wheels[0]->setSteerAngle(20.0f);
    wheels[1]->setSteerAngle(20.0f);
    forEachWheel([](WheelCollider& w) { w.setMotorTorque(300.0f); });
    steps(150);
    EXPECT_GT(car->transform().position().x, 0.5f);
    EXPECT_GT(car->transform().forward().x, 0.2f) << "heading turned towards +x";
    Vec3 position;
    Quat rotation;
    // With a steer of 20 degrees the axle points along (cos 20, 0, -sin 20) in the car's space, so
    // its dot product with forward is about -0.342.
    wheels[0]->getWorldPose(position, rotation);
    // Steered right, the axle swings back on the outer side; the spin leaves the axle alone.
    EXPECT_NEAR(dot(rotation * Vec3::right(), car->transform().forward()), -std::sin(20.0f * kDeg2Rad), 1e-3f)
        << "the pose carries the steer";
}

TEST_F(PhysicsWheel, AWheelInTheAirSpinsUpUnderTheMotor) {
    buildCar({0.0f, 50.0f, 0.0f});
    body->setUseGravity(false);
    wheels[0]->setMotorTorque(100.0f);
    steps(10);
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_FALSE(wheels[0]->groundHit().has_value());
    EXPECT_GT(wheels[0]->rpm(), 100.0f);
    // The offset is the wheel's corner lowered by the full 0.3 of travel. It is added unrotated,
    // which holds as long as the car keeps its starting orientation.
    EXPECT_TRUE(near(wheels[1]->worldPose().position, car->transform().position() + Vec3(0.9f, -0.3f, 1.5f), 1e-4f))
        << "hanging at full travel";
    EXPECT_TRUE(near(body->velocity(), Vec3::zero(), 1e-4f)) << "no ground, no push";
}

TEST_F(PhysicsWheel, FrictionCurvesRiseToTheExtremumAndSettleOnTheAsymptote) {
    const WheelFrictionCurve forward = WheelFrictionCurve::forwardDefault();
    struct Row {
        float slip;
        float value;
    };
    // The peak is 1.0 at slip 0.4 and the asymptote 0.5 from slip 0.8 on; 0.2 and 0.6 probe the
    // middle of the rise and of the fall. The sign of the slip does not matter.
    const Row rows[] = {{0.0f, 0.0f},  {0.2f, 0.75f}, {0.4f, 1.0f}, {-0.4f, 1.0f},
                        {0.6f, 0.75f}, {0.8f, 0.5f},  {5.0f, 0.5f}};
    for (const Row& row : rows) EXPECT_NEAR(forward.evaluate(row.slip), row.value, 1e-5f) << row.slip;
    WheelFrictionCurve stiff = forward;
    stiff.stiffness = 2.0f;
    // Stiffness multiplies the result: 2 times the peak of 1.0.
    EXPECT_NEAR(stiff.evaluate(0.4f), 2.0f, 1e-5f);
    float last = 0.0f;
    for (float s = 0.0f; s <= 0.4f; s += 0.01f) {
        EXPECT_GE(forward.evaluate(s), last);
        last = forward.evaluate(s);
    }
}

TEST_F(PhysicsWheel, OutOfRangeSettingsAreRefused) {
    buildCar({0.0f, 5.0f, 0.0f});
    WheelCollider& w = *wheels[0];
    w.setRadius(-1.0f);
    w.setBrakeTorque(-5.0f);
    w.setSuspensionDistance(std::nanf(""));
    EXPECT_EQ(w.radius(), 0.4f);
    EXPECT_EQ(w.brakeTorque(), 0.0f);
    EXPECT_EQ(w.suspensionDistance(), 0.3f);
    // One warning for each refused call, with the earlier value kept. NaN is worth its own case
    // because every ordered comparison with it is false, so a plain "less than zero" test would
    // let it through.
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
    w.setRadius(0.56f);  // settable at run time
    EXPECT_EQ(w.radius(), 0.56f);
}

}  // namespace
