// The rope's pull on a vehicle: the main body is stopped, then lifted and
// pulled toward the hero in one velocity change at the point the rope hit.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "vehicles/DrivableVehicle.hpp"

using namespace engine;

namespace {

class VehicleDrag : public testkit::EngineTest {
protected:
    // A floating car at (0, 1, 10) whose body box (2 x 1 x 4) sits 0.5 m up
    // on a child, its front face at z = 8; the hero's body at the origin.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& car = object("Car");
        car.transform().setPosition({0.0f, 1.0f, 10.0f});
        body = &car.addComponent<Rigidbody>();
        body->setMass(1200.0f);
        body->setUseGravity(false);
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
        body->setMaxAngularVelocity(100.0f);
        GameObject& shell = car.createChild("Body");
        shell.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        shell.addComponent<BoxCollider>().setSize({2.0f, 1.0f, 4.0f});
        vehicle = &car.addComponent<Game::DrivableVehicle>();

        GameObject& hero = object("Hero");
        source = &hero.addComponent<Rigidbody>();
        source->setIsKinematic(true);
        frame();

        hit.point = {0.3f, 1.5f, 8.0f};
        hit.normal = {0.0f, 0.0f, -1.0f};
        hit.collider = Ref<Collider>(shell.get<BoxCollider>());
        hit.rigidbody = Ref<Rigidbody>(body);
        hit.transform = Ref<Transform>(&car.transform());
    }

    Rigidbody* body = nullptr;
    Rigidbody* source = nullptr;
    Game::DrivableVehicle* vehicle = nullptr;
    RaycastHit hit;
};

TEST_F(VehicleDrag, TheCarIsStoppedThenLiftedAndPulledTowardTheHeroAtTheRopesPoint) {
    struct Row {
        const char* what;
        bool mainBodySet;
    };
    for (const Row r : {Row{"the main rigid body set", true}, Row{"the vehicle's own body found", false}}) {
        SCOPED_TRACE(r.what);
        vehicle->MainRigidbody = r.mainBodySet ? Ref<Rigidbody>(body) : Ref<Rigidbody>();
        body->transform().setPosition({0.0f, 1.0f, 10.0f});
        body->transform().setRotation(Quat::identity());
        body->setPositionAndRotation({0.0f, 1.0f, 10.0f}, Quat::identity());
        body->setVelocity({4.0f, 0.0f, 7.0f});
        body->setAngularVelocity(Vec3::zero());
        frame();
        const Vec3 centre = body->worldCenterOfMass();

        vehicle->Drag(hit, *source);
        frame();
        // 8.31 m away: pulled by (-0.01 d^2 + d - 1) x 1.5 along the rope, lifted by 5 x 1.
        const Vec3 toHit = hit.point - source->position();
        const float d = toHit.magnitude();
        const float pull = (-0.01f * d * d + d - 1.0f) * 1.5f;
        const Vec3 expected = Vec3{0.0f, 5.0f, 0.0f} - toHit / d * pull;
        EXPECT_TRUE(testkit::nearVec(body->velocity(), expected, 1e-3f))
            << body->velocity().x << " " << body->velocity().y << " " << body->velocity().z;
        EXPECT_LT(body->velocity().z, -9.0f) << "toward the hero";
        // Applied at the car's position plus the hit's offset from the collider
        // it struck (0.3, 0, -2): the off-centre pull turns the car.
        const Vec3 at = Vec3{0.0f, 1.0f, 10.0f} + Vec3{0.3f, 0.0f, -2.0f};
        const Vec3 spin = cross(at - centre, expected);
        EXPECT_TRUE(testkit::nearVec(body->angularVelocity(), spin, 0.05f))
            << body->angularVelocity().x << " " << body->angularVelocity().y << " " << body->angularVelocity().z;
        EXPECT_GT(body->angularVelocity().magnitude(), 1.0f);
    }
}

TEST_F(VehicleDrag, AVehicleWithoutABodyIsNotPulled) {
    body->setVelocity({4.0f, 0.0f, 7.0f});
    GameObject& parked = object("Parked");
    Game::DrivableVehicle& plain = parked.addComponent<Game::DrivableVehicle>();
    plain.Drag(hit, *source);
    frame();
    EXPECT_TRUE(testkit::nearVec(body->velocity(), {4.0f, 0.0f, 7.0f}, 1e-4f)) << "the struck body is not its own";
}

}  // namespace
