// The on-foot camera behind a hero standing and moving in a headless scene:
// following, orbiting, swinging, resets, the configuration sets, collision,
// see-through occluders and auto-aim.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/collision/IgnoreCollision.hpp"
#include "camera/collision/TransparencyManager.hpp"
#include "camera/collision/TransparentCollision.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/aiming/TargetManager.hpp"

using namespace Game;
using cameratest::elevationOf;
using cameratest::yawOf;
using engine::Vec3;
using engine::testkit::nearVec;

namespace {

// Each test starts from the settled pose, with the camera at (0, 0, -2) looking along +z. Most
// expected values are offsets from that pose.
class ThirdPersonTest : public cameratest::CameraScene {
protected:
    // The hero at the origin facing +z, the rig, and 3 s to settle 2 m behind him.
    void SetUp() override {
        makeHero();
        rig = buildRig(&heroObject->transform());
        seconds(3.0f);
    }
    Vec3 cameraPos() const { return rig.camera->transform().position(); }
    Vec3 cameraForward() const { return rig.camera->transform().forward(); }
    // Measured to the hero's origin at his feet, which is also the point the settled camera looks
    // at, not to his head.
    float cameraDistance() const { return engine::distance(cameraPos(), heroObject->transform().position()); }

    cameratest::Rig rig;
};

}  // namespace

TEST_F(ThirdPersonTest, SettlesTwoMetresBehindAStandingHeroAtTheDefaultPitch) {
    EXPECT_TRUE(nearVec(cameraPos(), {0.0f, 0.0f, -2.0f}, 0.01f));
    EXPECT_TRUE(nearVec(cameraForward(), {0.0f, 0.0f, 1.0f}, 1e-4f));
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), 0.01f) << "the collision's near plane beyond 2 m";
}

TEST_F(ThirdPersonTest, ActivationSnapsBehindTheHerosHeading) {
    heroObject->transform().setRotation(engine::Quat::fromEuler(0.0f, 90.0f, 0.0f));  // facing +x
    // The hero has turned while no mode is active, so only the activation by ResetCameraMode can
    // bring the camera behind the new heading.
    rig.manager->SetMode(CameraManager::Type::None, true);
    frames(2);
    rig.manager->ResetCameraMode();
    setAxis("Horizontal_R", 0.3f);  // look input cannot turn it away while it snaps
    seconds(0.9f);
    // rotX is the yaw and rotY the pitch, both in radians. They are checked apart from the camera
    // because they snap at once while the camera is still blending.
    EXPECT_NEAR(rig.thirdPerson->rotX * engine::kRad2Deg, 90.0f, 0.01f);
    EXPECT_NEAR(rig.thirdPerson->rotY, 0.0f, 1e-5f);
    // The camera itself blends there from the pose the last mode left.
    setAxis("Horizontal_R", 0.0f);
    seconds(1.5f);
    EXPECT_FALSE(rig.manager->InTransition());
    EXPECT_NEAR(yawOf(cameraForward()), 90.0f, 0.5f);
}

TEST_F(ThirdPersonTest, LookInputOrbitsByTheRotationSpeedTimesTheSensitivity) {
    const float yaw0 = yawOf(cameraForward());
    setAxis("Horizontal_R", 0.01f);
    frame();
    const float yaw1 = yawOf(cameraForward());
    // The input is applied per frame and not scaled by the frame time: 0.01 * 8 = 0.08 rad, or
    // about 4.58 degrees. With the sensitivity at 2 the next frame turns by twice that.
    EXPECT_NEAR(yaw1 - yaw0, 0.01f * 8.0f * engine::kRad2Deg, 1e-3f) << "RotationSpeedX 8 radians per unit";
    CameraSensitivitySlider::sensitivityValue = 2.0f;
    frame();
    EXPECT_NEAR(yawOf(cameraForward()) - yaw1, 2.0f * 0.01f * 8.0f * engine::kRad2Deg, 1e-3f);
    // The orbit keeps the distance: the camera circles the hero.
    EXPECT_NEAR(cameraDistance(), 2.0f, 0.01f);
}

TEST_F(ThirdPersonTest, PitchStopsAtTheSetsLimits) {
    // Full input for three frames is more than enough to reach the limit, so the angle read is the
    // limit itself.
    setAxis("Vertical_R", 1.0f);
    frames(3);
    EXPECT_NEAR(elevationOf(cameraForward()), 80.0f, 0.01f);
    setAxis("Vertical_R", -1.0f);
    frames(3);
    EXPECT_NEAR(elevationOf(cameraForward()), -80.0f, 0.01f);
    // The pitch is at -80 when a set with a limit of -50 takes over. The camera must be brought
    // back into the narrower range even though the input still pushes outwards.
    rig.thirdPersonConfig->SetCameraMode("SuperFlyNearWalls");
    frames(10);
    EXPECT_NEAR(elevationOf(cameraForward()), -50.0f, 0.01f);
}

TEST_F(ThirdPersonTest, RunningSidewaysSwingsTheCameraAndRunningStraightDoesNot) {
    // Straight ahead: no sideways share.
    walker->velocity = {0.0f, 0.0f, 5.0f};
    setAxis("Vertical", 1.0f);
    frames(5);
    EXPECT_NEAR(yawOf(cameraForward()), 0.0f, 1e-3f);
    // Sideways at 5 m/s: 5 * FollowCoef 1 * sin(90) * 0.02 s * 0.2 = 0.02 rad a frame.
    walker->velocity = {5.0f, 0.0f, 0.0f};
    setAxis("Vertical", 0.0f);
    setAxis("Horizontal", 1.0f);
    frames(12);  // the position filter has forgotten the straight run
    const float yaw = yawOf(cameraForward());
    // The swing is measured over one frame, after the filter has filled up with sideways
    // positions. The 0.02 rad are about 1.15 degrees.
    frame();
    EXPECT_NEAR(yawOf(cameraForward()) - yaw, 0.02f * engine::kRad2Deg, 0.02f);
    // Aiming sets FollowCoef to 0: no swing.
    rig.thirdPerson->SetCameraConfigMode("Aim");
    // These frames let the blend into the Aim set finish, so that the five frames after them are
    // judged with a FollowCoef of exactly 0.
    frames(10);
    const float aimed = yawOf(cameraForward());
    frames(5);
    EXPECT_NEAR(yawOf(cameraForward()), aimed, 1e-3f);
}

TEST_F(ThirdPersonTest, TheAimSetNarrowsTheViewWithinAnEighthOfASecond) {
    rig.thirdPerson->SetCameraConfigMode("Aim");
    frames(3);  // 0.06 s of play: the configuration, stepped twice a frame, is half way
    // The view goes from 60 to 40 degrees. Staying half a degree away from both ends proves a
    // blend in progress and neither a jump nor a late start.
    EXPECT_GT(rig.camera->fieldOfView(), 40.5f);
    EXPECT_LT(rig.camera->fieldOfView(), 59.5f);
    frames(4);  // 0.14 s
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 40.0f);
}

TEST_F(ThirdPersonTest, TheResetInputSnapsBehindTheHero) {
    setAxis("Horizontal_R", 0.2f);
    frames(5);
    // 0.2 * 8 * 5 frames makes 8 rad, a full turn and about 98 degrees more. The check makes sure
    // that there is something to reset.
    ASSERT_GT(std::fabs(yawOf(cameraForward())), 20.0f);
    setAxis("Horizontal_R", 0.0f);
    pressButton("Reset");
    // One frame with the button down has to be enough; the camera snaps here and does not ease
    // back.
    frame();
    releaseButton("Reset");
    EXPECT_NEAR(yawOf(cameraForward()), 0.0f, 0.01f);
}

TEST_F(ThirdPersonTest, AfterAQuietSecondTheCameraReturnsBehindTheHero) {
    setAxis("Horizontal_R", 0.02f);
    frames(5);
    setAxis("Horizontal_R", 0.0f);
    const float orbited = yawOf(cameraForward());
    // 0.02 * 8 * 5 frames = 0.8 rad, well outside the 0.1 rad within which the return stops, so
    // the camera has to move to pass.
    ASSERT_NEAR(orbited, 0.8f * engine::kRad2Deg, 0.01f);
    seconds(0.8f);
    EXPECT_NEAR(yawOf(cameraForward()), orbited, 0.01f) << "look input holds the return for AutoResetTimeout";
    seconds(1.5f);
    // The return stops once within 0.1 rad of the hero's heading.
    EXPECT_LT(std::fabs(yawOf(cameraForward())), 0.1f * engine::kRad2Deg);
    EXPECT_FALSE(rig.thirdPerson->hasRotated);
}

TEST_F(ThirdPersonTest, TheFollowedPointIsTheFiltersAverageOfTheRecentPositions) {
    walker->velocity = {0.0f, 0.0f, 5.0f};
    // 50 frames fill the filter with positions from the steady run, so the lag has become
    // constant. The newest nine samples are 0 to 8 steps old, 4 on average.
    seconds(1.0f);
    // Ten samples of weight 1: the mean of the newest nine, 4 steps of 0.1 m behind.
    const float hero = heroObject->transform().position().z;
    EXPECT_NEAR(rig.thirdPerson->targetPos.z, hero - 0.4f, 1e-3f);
    EXPECT_NEAR(cameraPos().z, hero - 0.4f - 2.0f, 0.02f);
}

TEST_F(ThirdPersonTest, ADeadZoneLetsTheHeroMoveInsideItsEllipse) {
    // The two half axes differ, 1 across the view and 2 along it, so a test that mixed them up
    // would fail. Two frames pass before the starting point is read, so the new setting is already
    // in use.
    rig.thirdPersonConfig->SetVector2("Default", "DeadZone", {1.0f, 2.0f});
    frames(2);
    const Vec3 start = rig.thirdPerson->targetPos;
    heroObject->transform().setPosition({0.0f, 0.0f, 1.5f});  // along the view: inside B = 2
    seconds(0.5f);
    EXPECT_TRUE(nearVec(rig.thirdPerson->targetPos, start, 1e-4f));
    heroObject->transform().setPosition({3.0f, 0.0f, 0.0f});  // across the view: 3 m > A = 1
    seconds(1.0f);
    // The followed point stops one half axis short of the hero: 3 - 1 = 2.
    EXPECT_NEAR(rig.thirdPerson->targetPos.x, 2.0f, 0.05f) << "pulled to the edge of the ellipse";
}

TEST_F(ThirdPersonTest, AWallBehindPullsTheCameraInFrontOfItAndItEasesBack) {
    // The box is centred at -1.5 and 0.2 thick, which puts its near face at -1.4 and the wall
    // between the hero and the camera's usual place.
    engine::GameObject& wall = makeBox("Wall", {0.0f, 0.0f, -1.5f}, {10.0f, 10.0f, 0.2f});  // face at z = -1.4
    seconds(3.0f);
    // 1.4 m to the wall less the 0.5 m ray tolerance; pulled in to 0.9 of the 2 m,
    // the look point rises to 1 - 0.9 / 2 of the way to the head.
    EXPECT_NEAR(cameraPos().z, -0.9f, 0.01f);
    EXPECT_NEAR(cameraPos().y, 1.6f * (1.0f - 0.45f), 0.01f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), 0.07f) << "close to the target the near plane drops";
    wall.setActive(false);
    seconds(0.5f);
    EXPECT_NEAR(cameraPos().z, -2.0f, 0.01f) << "eases back at the return speed";
    // The height has to come back too, because the look point rises only while the camera is
    // pulled in.
    EXPECT_NEAR(cameraPos().y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), 0.01f);
}

// The name picks the wall's setup in the test body by comparing strings and is printed on a
// failure. A name that matches none of them leaves a plain solid wall.
struct IgnoredWall {
    const char* what;
    bool pullsIn;
};

class ThirdPersonIgnoredWall : public ThirdPersonTest, public ::testing::WithParamInterface<IgnoredWall> {};

// Same wall as in the test above, so a wall that counts gives -0.9 and an ignored one leaves the
// camera at -2.
TEST_P(ThirdPersonIgnoredWall, OnlySolidWallsPullTheCameraIn) {
    const std::string what = GetParam().what;
    engine::GameObject& wall = object("Wall");
    wall.transform().setPosition({0.0f, 0.0f, -1.5f});
    auto& box = wall.addComponent<engine::BoxCollider>();
    box.setSize({10.0f, 10.0f, 0.2f});
    if (what == "trigger") box.setIsTrigger(true);
    if (what == "player tag") wall.setTag("Player");
    // With no modes listed the wall is ignored in all of them. A list limits this to the modes it
    // names, which is why a wall marked for Dead and ThirdPersonVehicle still pulls this camera
    // in.
    if (what == "ignored in every mode") wall.addComponent<IgnoreCollision>();
    if (what == "ignored in this mode")
        wall.addComponent<IgnoreCollision>().NeededCameraMods = {CameraManager::Type::ThirdPerson};
    if (what == "ignored in other modes")
        wall.addComponent<IgnoreCollision>().NeededCameraMods = {CameraManager::Type::Dead,
                                                                 CameraManager::Type::ThirdPersonVehicle};
    seconds(3.0f);
    EXPECT_NEAR(cameraPos().z, GetParam().pullsIn ? -0.9f : -2.0f, 0.01f) << what;
}

INSTANTIATE_TEST_SUITE_P(Walls, ThirdPersonIgnoredWall,
                         ::testing::Values(IgnoredWall{"solid", true}, IgnoredWall{"trigger", false},
                                           IgnoredWall{"player tag", false},
                                           IgnoredWall{"ignored in every mode", false},
                                           IgnoredWall{"ignored in this mode", false},
                                           IgnoredWall{"ignored in other modes", true}));

TEST_F(ThirdPersonTest, ASeeThroughWallIsFadedInsteadOfPullingTheCameraIn) {
    engine::GameObject& glass = makeBox("Glass", {0.0f, 0.0f, -1.5f}, {10.0f, 10.0f, 0.2f});
    glass.addComponent<TransparentCollision>();
    auto material = engine::Material::create("Standard");
    ASSERT_TRUE(material);
    material->setColor({1.0f, 1.0f, 1.0f, 0.9f});
    // The renderer shares the very material the test holds, so the fade can be read from it
    // directly.
    glass.addComponent<engine::MeshRenderer>().setSharedMaterial(material);
    seconds(2.0f);
    EXPECT_NEAR(cameraDistance(), 2.0f, 0.01f);
    EXPECT_NEAR(material->color().a, 0.5f, 1e-3f);
    TransparencyManager& fader = TransparencyManager::Instance();
    ASSERT_NE(fader.Find(glass), nullptr);
    // The fader keeps the alpha the material had before the fade. Without it, the 0.9 could not be
    // restored from the faded 0.5.
    EXPECT_FLOAT_EQ(fader.Find(glass)->originalAlpha, 0.9f);
    // Out of the view: faded back to its own alpha and forgotten.
    glass.transform().setPosition({0.0f, 0.0f, 50.0f});
    // The wall was moved through its transform. The physics scene has to take over the new place
    // before the camera's rays can miss it.
    engine::physics().syncTransforms();
    seconds(2.0f);
    EXPECT_FLOAT_EQ(material->color().a, 0.9f);
    EXPECT_EQ(fader.Find(glass), nullptr);
}

TEST_F(ThirdPersonTest, ABlockedHeadLineMakesTheCameraLookAtTheHead) {
    // A plate between the head (1.6 m) and the feet the camera looks at.
    makeBox("Plate", {0.0f, 0.75f, 0.0f}, {3.0f, 0.1f, 3.0f});
    seconds(2.0f);
    EXPECT_LT(rig.thirdPerson->collisionTargetDist, 0.5f);
    EXPECT_GT(rig.thirdPerson->cameraTarget.y, 1.0f);
    // The pitch is still 0, so a raised look point lifts the camera by the same amount.
    EXPECT_NEAR(cameraPos().y, rig.thirdPerson->cameraTarget.y, 0.01f) << "level with the look point";
}

TEST_F(ThirdPersonTest, CrouchingPutsTheHeadAtOnePointTwo) {
    EXPECT_TRUE(nearVec(rig.thirdPerson->GetTargetHeadPos(), {0.0f, 1.6f, 0.0f}, 1e-5f));
    pressButton("Crouch");
    // The head height follows the Crouch button's state, which is picked up within a single frame.
    frame();
    EXPECT_TRUE(nearVec(rig.thirdPerson->GetTargetHeadPos(), {0.0f, 1.2f, 0.0f}, 1e-5f));
}

TEST_F(ThirdPersonTest, AutoAimEasesOntoTheTargetForItsDurationThenLeavesTheViewAlone) {
    using Character::CharacterController::TargetManager;
    TargetManager& aiming = object("Aiming").addComponent<TargetManager>();
    frame();  // started without a crosshair, the service leaves auto-aim off; the test sets it
    engine::GameObject& enemy = object("Enemy");
    // The enemy stands 45 degrees to the right of the hero's heading, so a pull towards him raises
    // the yaw.
    enemy.transform().setPosition({6.0f, 0.0f, 6.0f});
    aiming.UseAutoAim = true;
    aiming.AutoAimTarget = engine::Ref<engine::Transform>(enemy.transform());
    aiming.autoAimOffset = {0.0f, 1.0f, 0.0f};
    const float start = yawOf(cameraForward());
    pressButton("Aim");
    frames(5);
    const float pulled = yawOf(cameraForward());
    EXPECT_GT(pulled, start + 1.0f) << "turned towards the enemy on the right";
    frames(10);  // 0.2 s have passed: the pull is over
    EXPECT_TRUE(rig.thirdPerson->currentAutoAimPerformed);
    const float held = yawOf(cameraForward());
    // The button is still held and the enemy is not yet centred by force: the view must rest where
    // the pull ended, leaving the player free to look elsewhere.
    frames(5);
    EXPECT_NEAR(yawOf(cameraForward()), held, 0.05f);
    releaseButton("Aim");
    frame();
    // Letting go clears both the flag and the timer, so the next press starts its pull from zero.
    EXPECT_FALSE(rig.thirdPerson->currentAutoAimPerformed);
    EXPECT_FLOAT_EQ(rig.thirdPerson->currentAutoAimDuration, 0.0f);
}

TEST_F(ThirdPersonTest, AHeroStandingOnTheCameraLeavesNoNaN) {
    // Hero and camera in one point give a direction of length zero, which cannot be normalised or
    // turned into angles.
    heroObject->transform().setPosition(cameraPos());
    rig.manager->SetMode(CameraManager::Type::None, false);
    frame();
    rig.manager->SetMode(CameraManager::Type::ThirdPerson, false);
    // Placed once more after the mode change, so the two still coincide when the mode runs its
    // first frame.
    heroObject->transform().setPosition(cameraPos());
    seconds(1.5f);
    const Vec3 p = cameraPos(), f = cameraForward();
    // A single NaN in the pose would be carried on into each later frame, so looking at the end of
    // the 1.5 s is enough.
    for (float v : {p.x, p.y, p.z, f.x, f.y, f.z}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(rig.camera->fieldOfView()));
}

TEST_F(ThirdPersonTest, ATeleportCountsAsAtMostFiveMetresOfMovement) {
    heroObject->transform().setPosition({100.0f, 0.0f, 0.0f});
    float fastest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        frame();
        // The highest value of ten frames is kept, so the test does not depend on the frame in
        // which the jump shows up.
        fastest = std::max(fastest, rig.thirdPerson->targetVelocity);
    }
    // Uncapped, 100 m in one frame of 0.02 s would be 5000 m/s. Capped at 5 m it is 250, and the
    // lower bound shows that the jump is still noticed.
    EXPECT_LE(fastest, 5.0f / 0.02f + 1e-3f);
    EXPECT_GT(fastest, 100.0f);
}
