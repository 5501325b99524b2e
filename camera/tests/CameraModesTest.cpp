// The vehicle, flight, dead, empty and shop camera modes behind a target
// that stands, drives or flies in a headless scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera/framework/IO.hpp"
#include "camera/modes/ShopCameraMode.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/io/Files.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game;
using cameratest::elevationOf;
using cameratest::yawOf;
using engine::Vec3;
using engine::testkit::nearVec;

namespace {

// Runs the camera modes other than third person against a target that can stand still or move, and
// checks the angles, distances and positions they reach. Each test calls build() before it touches
// rig, walker or heroObject, then selects a mode and, where needed, steers through the walker's
// velocity and the virtual axes. Results are read from the mode's own fields and from the camera
// transform after some frames have run. The modes keep their angles in radians, so the tests
// convert before comparing with degrees. Time moves only when a test runs frames, so the length of
// each wait is part of what is checked.
class CameraModesTest : public cameratest::CameraScene {
protected:
    // The target (the hero's body standing in for a car or a flyer) and the
    // rig, settled in the third-person mode.
    void build(float yawDegrees = 0.0f) {
        // Has to come first: it sets heroObject, which the rotation and the rig's target both use.
        makeHero();
        heroObject->transform().setRotation(engine::Quat::fromEuler(0.0f, yawDegrees, 0.0f));
        rig = buildRig(&heroObject->transform());
        seconds(1.5f);
    }
    // Switches and waits out the blend.
    void switchTo(CameraManager::Type type) {
        rig.manager->SetMode(type, true);
        // Stops after 100 frames, 2 s at the default step, so a transition that never ends cannot
        // hang the test.
        for (int i = 0; i < 100 && rig.manager->InTransition(); ++i) frame();
    }
    Vec3 cameraPos() const { return rig.camera->transform().position(); }
    Vec3 cameraForward() const { return rig.camera->transform().forward(); }

    cameratest::Rig rig;
};

}  // namespace

// --- vehicle ----------------------------------------------------------------

TEST_F(CameraModesTest, VehicleCameraStaysBehindTheVehicleForASecondAfterActivationAndAfterReset) {
    build(90.0f);  // the car faces +x
    // SetMode is called directly instead of switchTo, because waiting out the blend would use up
    // part of the hold that is measured here.
    rig.manager->SetMode(CameraManager::Type::ThirdPersonVehicle, true);
    setAxis("Horizontal_R", 0.2f);
    // 45 frames, still inside the one-second hold: the axis is deflected the whole time, yet the
    // yaw must stay at the car's 90 degrees.
    seconds(0.9f);
    EXPECT_NEAR(rig.vehicle->rotX * engine::kRad2Deg, 90.0f, 1e-3f) << "the look input cannot turn it yet";
    EXPECT_NEAR(rig.vehicle->rotY, 0.0f, 1e-5f);
    EXPECT_NEAR(yawOf(cameraForward()), 90.0f, 0.05f);
    // Now 1.4 s after activation, which leaves about 0.4 s of orbiting beyond the hold.
    seconds(0.5f);
    EXPECT_GT(std::fabs(rig.vehicle->rotX * engine::kRad2Deg - 90.0f), 10.0f) << "then it orbits";
    setAxis("Horizontal_R", 0.0f);
    pressButton("Reset");
    frame();  // the hub takes the press in this frame's update; the next physics step reads it
    releaseButton("Reset");
    frame();
    EXPECT_NEAR(rig.vehicle->rotX * engine::kRad2Deg, 90.0f, 1e-3f);
    EXPECT_NEAR(yawOf(cameraForward()), 90.0f, 0.05f) << "filters of 2 samples at 0: the newest sample";
}

TEST_F(CameraModesTest, VehicleCameraMovesBackWithSpeedUpToTwiceItsDistance) {
    build();
    switchTo(CameraManager::Type::ThirdPersonVehicle);
    seconds(2.0f);
    // A standing target gives no rollback, so the distance of 2 checked next is the base that the
    // cases below add to.
    EXPECT_FLOAT_EQ(rig.vehicle->rollbackDistance, 0.0f);
    EXPECT_NEAR(rig.vehicle->targetDistance, 2.0f, 0.01f);
    struct Case {
        float speed;
        float rollback;  // "Distance" 2 * clamp(0.03 * speed, 0, 1)
    };
    // 0.03 * 10 is 0.3, and twice that is 0.6. 0.03 * 40 is 1.2, which the clamp cuts to 1, so the
    // rollback stops at 2 and the whole distance at 4.
    for (const Case c : {Case{10.0f, 0.6f}, Case{40.0f, 2.0f}}) {
        walker->velocity = {0.0f, 0.0f, c.speed};
        seconds(1.0f);
        EXPECT_NEAR(rig.vehicle->rollbackDistance, c.rollback, 1e-3f) << c.speed;
        EXPECT_NEAR(rig.vehicle->targetDistance, 2.0f + c.rollback, 0.01f) << c.speed;
        // Measured from the point the mode itself follows, so the check does not depend on how
        // that point relates to the hero's origin.
        const Vec3 followed = rig.vehicle->cameraTarget;
        EXPECT_NEAR(engine::distance(cameraPos(), followed), 2.0f + c.rollback, 0.05f) << c.speed;
    }
}

TEST_F(CameraModesTest, VehicleCameraTurnsBehindTheDirectionOfTravelAtMostAtTheMaximumTurnSpeed) {
    build();
    switchTo(CameraManager::Type::ThirdPersonVehicle);  // the configuration wakes with its mode
    // A large acceleration brings the turn up to its maximum quickly, so that the speed limit and
    // not the ramp decides the fastest frame.
    rig.carConfig->SetFloat("Default", "AutoTurnAcceleration", 1000.0f);
    rig.carConfig->SetFloat("Default", "AutoTurnMaxSpeed", 90.0f);
    // The walker changes only the position, never the rotation, so a yaw of 90 can come only from
    // the direction of travel.
    walker->velocity = {20.0f, 0.0f, 0.0f};  // 72 km/h towards +x, the car still facing +z
    seconds(1.0f);
    float previous = rig.vehicle->rotX * engine::kRad2Deg;
    float fastest = 0.0f;
    // 150 frames are 3 s. A quarter turn at 90 degrees a second takes little over one, which
    // leaves time to settle before the final yaw is checked.
    for (int i = 0; i < 150; ++i) {
        frame();
        const float yaw = rig.vehicle->rotX * engine::kRad2Deg;
        fastest = std::max(fastest, std::fabs(yaw - previous));
        previous = yaw;
    }
    EXPECT_NEAR(previous, 90.0f, 0.5f) << "behind the direction of travel";
    EXPECT_TRUE(rig.vehicle->autoCameraVelocityTurn);
    EXPECT_LE(fastest, 90.0f * 0.02f + 1e-3f) << "at most 90 degrees a second";
    // The limit is 90 * 0.02 = 1.8 degrees a frame. Without this lower bound, a camera that crept
    // round, or had finished turning before the loop began, would pass as well.
    EXPECT_GT(fastest, 1.5f);

    // Touching the look axes stops it and restarts the quiet time.
    walker->velocity = {0.0f, 0.0f, -20.0f};
    // Far too small to turn the view measurably, but not zero, so it still counts as a touch.
    setAxis("Horizontal_R", 1e-6f);
    frame();
    setAxis("Horizontal_R", 0.0f);
    const float touched = rig.vehicle->rotX * engine::kRad2Deg;
    // Shorter than the quiet time: travel now points to -z while the view still faces +x, and the
    // yaw must not start to follow yet.
    seconds(0.8f);
    EXPECT_NEAR(rig.vehicle->rotX * engine::kRad2Deg, touched, 0.01f);
    EXPECT_FALSE(rig.vehicle->autoCameraVelocityTurn);
}

TEST_F(CameraModesTest, VehicleCameraOffsetFollowsTheVehiclesAxesAndABlockedHeadLineAimsAtTheHead) {
    // The car is turned so that its axes differ from the world's. An offset applied in world axes
    // would end at x = 1 instead of z = -1.
    build(90.0f);
    switchTo(CameraManager::Type::ThirdPersonVehicle);
    rig.carConfig->SetVector3("Default", "TargetOffset", {1.0f, 0.5f, 0.0f});
    seconds(1.0f);
    // One metre to the car's right (-z when it faces +x), half a metre up.
    EXPECT_TRUE(nearVec(rig.vehicle->cameraTarget, {0.0f, 0.5f, -1.0f}, 0.01f));
    // The slab spans heights 0.95 to 1.05 and reaches 2 m to each side, so it cuts the line
    // between the offset point at 0.5 and the head above it.
    makeBox("Roof", {0.0f, 1.0f, 0.0f}, {4.0f, 0.1f, 4.0f});
    seconds(1.0f);
    EXPECT_GT(rig.vehicle->cameraTarget.y, 1.2f) << "looking at the head instead";
}

// --- flight -----------------------------------------------------------------

TEST_F(CameraModesTest, FlyCameraLooksAlongTheFlightPathAfterActivation) {
    build();
    walker->velocity = {0.0f, 5.0f, 5.0f};  // climbing at 45 degrees, heading +z
    rig.manager->SetMode(CameraManager::Type::Fly, true);
    seconds(0.6f);
    // Equal climb and forward speed give atan2(5, 5) = 45 degrees. rotY is the pitch, positive
    // upwards, and rotX the yaw, 0 along +z.
    EXPECT_NEAR(rig.fly->rotY * engine::kRad2Deg, 45.0f, 0.1f);
    EXPECT_NEAR(rig.fly->rotX, 0.0f, 1e-4f);
    EXPECT_NEAR(elevationOf(cameraForward()), 45.0f, 0.2f);
    EXPECT_TRUE(nearVec(rig.fly->targetPos, heroObject->transform().position(), 1e-4f))
        << "Spring 0 without a dead zone: the followed point is the hero";
}

TEST_F(CameraModesTest, FlyCameraHoveringNeverTurnsTowardsATravelDirection) {
    build();
    switchTo(CameraManager::Type::Fly);
    seconds(1.0f);
    // Three frames of input on both axes leave the view off level and off its heading. The pitch
    // ends at 0.3 rad, about 17.2 degrees.
    setAxis("Vertical_R", 0.02f);
    setAxis("Horizontal_R", 0.02f);
    frames(3);
    setAxis("Vertical_R", 0.0f);
    setAxis("Horizontal_R", 0.0f);
    const float yaw = rig.fly->rotX;
    ASSERT_NEAR(rig.fly->rotY, 0.3f, 1e-3f);
    // Waits past the quiet second, so that the second measured below lies entirely within the
    // return.
    seconds(1.5f);
    // After the quiet second the pitch returns at the minimum turn speed, 5 degrees a second.
    const float pitched = rig.fly->rotY;
    seconds(1.0f);
    EXPECT_NEAR((pitched - rig.fly->rotY) * engine::kRad2Deg, 5.0f, 0.1f);
    // About 2.5 degrees were covered before the measured second and 5 during it. The remaining 10
    // or so need 2 s at this rate, so 6 s is ample.
    seconds(6.0f);
    EXPECT_FALSE(rig.fly->autoCameraVelocityTurn);
    EXPECT_NEAR(rig.fly->rotX, yaw, 0.05f);
    EXPECT_NEAR(rig.fly->rotY, 0.0f, 0.05f) << "only the pitch returns to that of the (zero) flight direction";
}

TEST_F(CameraModesTest, EachSwitchToTheFlyCameraStartsItsConfigurationFromTheValuesOfItsOneLoad) {
    // Written before build() so that the one load finds it. The 70 is the value that GetFloat
    // returns from this entry.
    resources.write("Config/FlyConfig.json", R"({"Default":{"FOV":["Range",70,20,100]}})");
    build();
    switchTo(CameraManager::Type::Fly);
    Config& config = *rig.flyConfig;
    ASSERT_FLOAT_EQ(config.GetFloat("Default", "FOV"), 70.0f);
    // Edits during the flight, then a configuration file appears in the data folder.
    config.SetFloat("Default", "FOV", 90.0f);
    // A changed value, an added mode and a deleted mode: the next activation has to undo all three
    // kinds of edit.
    ASSERT_TRUE(config.AddMode("Extra"));
    ASSERT_TRUE(config.DeleteMode("Glide"));
    ASSERT_TRUE(engine.files().createDirectories("Prefabs/Managers/GameCamera/Resources/Config"));
    // Each source has its own number, so the final value shows where it came from: 70 the first
    // load, 90 a surviving edit, 30 this new file.
    ASSERT_TRUE(IO::WriteTextFile(config.DefaultConfigPath(), R"({"Default":{"FOV":["Range",30,20,100]}})"));
    switchTo(CameraManager::Type::ThirdPerson);
    // Cleared so that the check at the end sees only what the second activation logs.
    log.clear();

    switchTo(CameraManager::Type::Fly);
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "FOV"), 70.0f) << "the edit undone, the new file not read";
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 70.0f);
    EXPECT_FALSE(config.Params.Contains("Extra"));
    ASSERT_TRUE(config.Params.Contains("Glide"));
    // The resource names only Default, so Glide's 60 and its 0.25 transition come from the
    // built-in values.
    EXPECT_FLOAT_EQ(config.GetFloat("Glide", "FOV"), 60.0f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Glide"), 0.25f);
    EXPECT_EQ(config.Transitions.Find("Extra"), nullptr);
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Info, "configuration")) << "nothing is read again";
}

// --- dead -------------------------------------------------------------------

TEST_F(CameraModesTest, DeadCameraCirclesTheBodyAtFiftyDegreesDown) {
    build();
    switchTo(CameraManager::Type::Dead);
    const float yaw0 = rig.dead->rotX;
    seconds(1.0f);
    // One frame turns 0.5 * 0.02 rad, about 0.57 degrees, so a tolerance of 0.3 would notice a
    // single step too many or too few.
    EXPECT_NEAR((rig.dead->rotX - yaw0) * engine::kRad2Deg, 28.65f, 0.3f) << "0.5 rad a second";
    EXPECT_NEAR(elevationOf(cameraForward()), -50.0f, 0.01f);
    EXPECT_NEAR(engine::distance(cameraPos(), rig.dead->cameraTarget), rig.dead->targetDistance, 1e-3f);
}

TEST_F(CameraModesTest, DeadCameraKeepsItsActivationDistanceWithoutCollisionAndIsPulledInWithIt) {
    build();
    switchTo(CameraManager::Type::Dead);
    rig.deadConfig->SetBool("Default", "Collision", false);
    const float kept = rig.dead->targetDistance;
    ASSERT_GT(kept, 1.5f);
    // A ring of walls 1 m around the body.
    for (Vec3 at : {Vec3{0, 0, 1.1f}, Vec3{0, 0, -1.1f}, Vec3{1.1f, 0, 0}, Vec3{-1.1f, 0, 0}})
        makeBox("Wall", at, {std::fabs(at.x) > 0 ? 0.2f : 3.0f, 6.0f, std::fabs(at.z) > 0 ? 0.2f : 3.0f});
    seconds(2.0f);
    EXPECT_NEAR(rig.dead->targetDistance, kept, 1e-4f);
    rig.deadConfig->SetBool("Default", "Collision", true);
    seconds(3.0f);
    // Nowhere on the ring is more than 1.7 m of the 50 degree view line free.
    EXPECT_LT(rig.dead->targetDistance, 1.75f);
}

// --- empty and shop -----------------------------------------------------------

TEST_F(CameraModesTest, EmptyCameraHoldsStillWhileTheTargetMoves) {
    build();
    switchTo(CameraManager::Type::None);
    const Vec3 still = cameraPos();
    const engine::Quat turned = rig.camera->transform().rotation();
    // Target and look input both change, so the test covers the two things that could move this
    // camera.
    walker->velocity = {3.0f, 0.0f, 3.0f};
    setAxis("Horizontal_R", 0.3f);
    seconds(1.0f);
    EXPECT_TRUE(nearVec(cameraPos(), still, 1e-5f));
    EXPECT_TRUE(engine::testkit::sameRotation(rig.camera->transform().rotation(), turned));
}

TEST_F(CameraModesTest, ShopCameraGlidesToAViewpointBesideThePreviewedCharacter) {
    build();
    engine::GameObject& room = object("Room");
    // The room stands away from the origin so that local and world positions differ. The viewpoint
    // is a child of the room and is checked in the room's space.
    room.transform().setPosition({50.0f, 0.0f, 0.0f});
    engine::GameObject& model = room.createChild("Model");
    model.transform().setLocalPosition({0.0f, 1.0f, 3.0f});
    engine::GameObject& shopObject = Game::CameraInstance::GetCameraRoot().createChild("Shop");
    ShopCameraMode& shop = shopObject.addComponent<ShopCameraMode>();
    // buildRig makes no shop mode, so the test creates one under the camera root and registers it
    // before asking for the Shop type.
    rig.manager->RegisterMode(shop);
    rig.manager->SetCameraTarget(&model.transform());
    rig.manager->SetMode(CameraManager::Type::Shop, true);
    ASSERT_NE(shop.positionFinder.get(), nullptr);
    engine::Transform& viewpoint = shop.positionFinder->transform();
    EXPECT_EQ(viewpoint.parent(), &room.transform());
    // The model's local position moved 2 m towards -x, which is why looking back at it means
    // facing +x.
    EXPECT_TRUE(nearVec(viewpoint.localPosition(), {-2.0f, 1.0f, 3.0f}, 1e-5f));
    EXPECT_TRUE(nearVec(viewpoint.forward(), {1.0f, 0.0f, 0.0f}, 1e-5f)) << "looking at the model";

    // The cast picks the overload that takes a mode object instead of a type.
    rig.manager->SetMode(static_cast<CameraMode*>(&shop), true);
    // Let the blend go and compare one frame of the glide: 1 % of the gap.
    for (int i = 0; i < 100 && rig.manager->InTransition(); ++i) frame();
    const Vec3 before = cameraPos();
    frame();
    const Vec3 goal = viewpoint.position();
    // With 40 m still to go, one frame would cover 0.4 m. The step shrinks with the gap, so the
    // glide slows as it nears the goal.
    EXPECT_TRUE(nearVec(cameraPos(), before + (goal - before) * 0.01f, 1e-3f));

    // A new target moves the viewpoint at once.
    model.transform().setLocalPosition({0.0f, 1.0f, 6.0f});
    // The same transform is passed again and no frame runs before the check, so the call itself
    // must place the viewpoint, even for an unchanged target.
    rig.manager->SetCameraTarget(&model.transform());
    EXPECT_TRUE(nearVec(viewpoint.localPosition(), {-2.0f, 1.0f, 6.0f}, 1e-5f));
}
