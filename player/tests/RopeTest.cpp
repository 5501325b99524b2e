// The rope action on a hero body stepped by physics and its animator: the
// shot's target choice and its misses, the cooldown and stamina, the rope
// flight to a wall and the drag of a draggable object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/IDraggable.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/tests/LocomotionStageFixture.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/sound/TypeOfSound.hpp"

using namespace engine;
using Game::Character::CharacterController::Enums::AnimState;
using Game::Character::CharacterController::Enums::RopeShootState;
using stagetest::StageScene;

namespace {

// Records the pulls the rope asks of it.
class DragRecorder : public Behaviour, public Game::IDraggable {
    ENGINE_TYPE(DragRecorder)
    struct Pull {
        Vec3 point;
        Rigidbody* source;
    };
    std::vector<Pull> pulls;
    void Drag(const RaycastHit& hit, Rigidbody& source) override { pulls.push_back({hit.point, &source}); }
};

}  // namespace

ENGINE_REGISTER_TYPE(DragRecorder, "Test.DragRecorder", engine::Behaviour) {}

namespace {

class RopeShot : public StageScene {
protected:
    void SetUp() override {
        StageScene::SetUp();
        build();
        driver->useRope = true;
        driver->EnableClimbWalls = true;
        driver->StaminaCost = 10.0f;
        object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& templ = object("PointSound");
        templ.addComponent<AudioSource>();
        templ.setActive(false);
        Game::PointSoundManager& sounds = object("Sounds").addComponent<Game::PointSoundManager>();
        sounds.pointSound = Ref<GameObject>(&templ);
        sounds.AudioClips.push_back({"Rope", {}, ropeClip, 1.0f, Game::TypeOfSound::RopeShoot});
        run(0.7f);  // past the first cooldown
    }
    // Rope-shot sounds playing at the body.
    int ropeSounds() {
        int n = 0;
        for (AudioSource* s : world().findAll<AudioSource>())
            if (s->isPlaying() && s->clip() == ropeClip &&
                distance(s->transform().position(), body->transform().position()) < 0.5f)
                ++n;
        return n;
    }
    const std::shared_ptr<AudioClip> ropeClip = AudioClip::create("RopeShot", 0.2f);
    // The building in front of the hero: its face 19 m ahead, 30 m high.
    GameObject& building(float faceZ = 19.0f, float height = 30.0f) {
        return box({0, height * 0.5f, faceZ + 1.0f}, {40, height, 2});
    }
    void shoot() {
        feeder->ropeSteps = 1;
        frame();
    }
    // Puts the hero back on his feet with no rope action, and waits out the cooldown and the rope clips.
    void resetHero() {
        driver->ropeIsActive = false;
        driver->ropeState = RopeShootState::Default;
        driver->IsSuperFlying = false;
        rope->Disable();
        place({0, 0, 0});
        body->transform().setRotation(Quat::identity());
        rb->setRotation(Quat::identity());
        run(1.6f);
        player->stats.stamina.Setup(100.0f, 100.0f);
    }
};

struct TargetCase {
    const char* name;
    // What stands in the scene: a wall face at wallZ (none at 0), a glass
    // pane at glassZ (none at 0), a draggable crate at crateZ (none at 0).
    float wallZ, glassZ, crateZ;
    Vec3 cameraFrom, cameraAt;
    bool superFlying;
    RopeShootState stage;  // after the shot's step
};

TEST_F(RopeShot, TheShotPicksItsTargetOrMisses) {
    const Vec3 eye{0, 1.6f, -1};
    const TargetCase cases[] = {
        {"a wall ahead", 19, 0, 0, eye, {0, 8, 19}, false, RopeShootState::FlyStarting},
        {"glass in front of the wall", 19, 10, 0, eye, {0, 8, 19}, false, RopeShootState::Default},
        {"a wall beyond the reach", 129, 0, 0, eye, {0, 8, 129}, false, RopeShootState::Default},
        {"a wall behind the hero", -20, 0, 0, eye, {0, 8, 19}, false, RopeShootState::Default},
        {"a wall behind the hero, looked at", -20, 0, 0, {0, 1.6f, 1}, {0, 8, -20}, false, RopeShootState::FlyStarting},
        {"a wall while super flying", 19, 0, 0, eye, {0, 8, 19}, true, RopeShootState::Default},
        {"a crate ahead", 0, 0, 8, eye, {0, 1, 8}, false, RopeShootState::DragStarting},
        {"a crate while super flying", 0, 0, 8, eye, {0, 1, 8}, true, RopeShootState::DragStarting},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        // A building behind him shows the hero its far side: its 2 m depth lies beyond the face.
        if (c.wallZ != 0) made.push_back(&building(c.wallZ > 0 ? c.wallZ : c.wallZ - 2.0f));
        if (c.glassZ != 0) made.push_back(&box({0, 5, c.glassZ}, {40, 10, 0.1f}, "TransparentFX"));
        if (c.crateZ != 0) {
            GameObject& crate = box({0, 0.5f, c.crateZ + 0.5f}, {1, 1, 1}, "SmallDynamic");
            crate.addComponent<Rigidbody>().setMass(20.0f);
            made.push_back(&crate);
        }
        aimCamera(c.cameraFrom, c.cameraAt);
        driver->IsSuperFlying = c.superFlying;
        const int jumpsBefore = jumps;
        shoot();
        EXPECT_EQ(ropeSounds(), 1) << "every shot sounds, hit or miss";
        EXPECT_EQ(driver->ropeState, c.stage);
        const bool hit = c.stage != RopeShootState::Default;
        EXPECT_EQ(driver->IsRopeFlying(), hit) << "the action lasts only on a hit";
        EXPECT_NEAR(player->stats.stamina.Current, hit ? 90.0f : 100.0f, 1e-4f);
        EXPECT_EQ(rope->failShoot, !hit);
        EXPECT_NE(rope->state, Game::Rope::State::disabled);
        if (c.stage == RopeShootState::FlyStarting) {
            // The body arrives 1 m below the aimed point; he leaves the ground at 10 m/s.
            EXPECT_NEAR(std::fabs(driver->target.point.z), std::fabs(c.wallZ), 1e-3f);
            EXPECT_TRUE(testkit::nearVec(rope->staticTarget, driver->target.point + Vec3{0, 1, 0}, 1e-4f));
            EXPECT_FLOAT_EQ(driver->velocity.y, 10.0f);
            EXPECT_EQ(jumps, jumpsBefore + 1);
            // He turns to the shot's horizontal direction.
            EXPECT_GT(body->transform().forward().z * (c.wallZ > 0 ? 1.0f : -1.0f), 0.99f);
        }
        if (!hit) {
            EXPECT_TRUE(animator->currentStateInfo(0).isName("Fail")) << "on the ground or flying: RopeFail";
        }
        for (GameObject* o : made) engine.world().destroy(*o);
        resetHero();
    }
}

TEST_F(RopeShot, TheShotGoesThroughTheAimingServicesRopeAimPoint) {
    building();
    GameObject& crate = box({-6, 0.5f, 8.5f}, {1, 1, 1}, "SmallDynamic");
    crate.addComponent<Rigidbody>().setMass(20.0f);
    aimCamera({0, 1.6f, -1}, {0, 8, 19});  // the screen centre is on the wall
    const Vec3 onCrate = camera->worldToScreenPoint(crate.transform().position());
    auto& aiming = object("Aiming").addComponent<Game::Character::CharacterController::TargetManager>();
    aiming.ropeAimPosition = onCrate;
    aiming.crosshairImagePosition = onCrate;
    frame();
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::DragStarting);
    EXPECT_EQ(driver->target.collider->gameObject().name(), crate.name());
}

TEST_F(RopeShot, AResetDropsADragThatHasNotPulledYetAndNothingElse) {
    building();
    GameObject& crate = box({0, 0.5f, 8}, {1, 1, 1}, "SmallDynamic");
    Rigidbody& crateBody = crate.addComponent<Rigidbody>();
    crateBody.setMass(20.0f);
    aimCamera({0, 1.6f, -1}, {0, 1, 8});
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::DragStarting);
    // The player's move-state reset (death, resurrection, leaving flight) is what drops it.
    player->animController = decltype(player->animController)(driver);
    player->ResetMoveState();
    EXPECT_EQ(driver->ropeState, RopeShootState::Default);
    EXPECT_EQ(rope->state, Game::Rope::State::disabled);
    run(1.5f);
    EXPECT_LT(crateBody.velocity().magnitude(), 0.01f) << "the dropped drag never pulls the crate";

    // A rope flight in progress is not a drag: the reset leaves it alone.
    engine.world().destroy(crate);
    resetHero();
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::FlyStarting);
    driver->ResetDrag();
    EXPECT_EQ(driver->ropeState, RopeShootState::FlyStarting);
}

TEST_F(RopeShot, AHitWithinOneMetreAndAHitOnThePlayerAreSkipped) {
    building();
    box({0, 5, -2.3f}, {40, 10, 0.2f});  // a wall 0.6 m in front of the camera
    // A part of the hero himself on a wall layer, 4 m out along the ray.
    GameObject& shield = body->createChild("Shield");
    shield.setTag("Player");
    shield.setLayer(layer("SimpleStaticObject"));
    shield.transform().setLocalPosition({0, 3, 3});
    shield.addComponent<BoxCollider>().setSize({2, 2, 0.2f});
    aimCamera({0, 1.6f, -3}, {0, 8, 19});
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::FlyStarting);
    EXPECT_NEAR(driver->target.point.z, 19.0f, 1e-3f);
}

struct ReachCase {
    float faceDistance;  // horizontal distance from the camera to the building's face
    bool hit;
};

TEST_F(RopeShot, TheReachIsAHundredMetresMeasuredHorizontally) {
    // Looking 60 degrees up the ray reaches 100 / cos 60 = 200 m.
    for (const ReachCase c : {ReachCase{99.0f, true}, ReachCase{101.0f, false}}) {
        SCOPED_TRACE(c.faceDistance);
        GameObject& b = box({0, 250, c.faceDistance + 1.0f}, {40, 500, 2});
        camera->transform().setPosition({0, 0.5f, 0});
        camera->transform().setRotation(Quat::fromEuler(-60, 0, 0));
        shoot();
        EXPECT_EQ(driver->ropeState == RopeShootState::FlyStarting, c.hit);
        engine.world().destroy(b);
        resetHero();
    }
    // Straight up there is no horizontal reach: a miss, and nothing non-finite.
    camera->transform().setRotation(Quat::fromEuler(-90, 0, 0));
    shoot();
    EXPECT_EQ(driver->ropeState, RopeShootState::Default);
    EXPECT_TRUE(rope->failShoot);
    for (const Vec3& p : line->getPositions()) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
}

TEST_F(RopeShot, APressWithinTheCooldownIsIgnored) {
    aimCamera({0, 1.6f, -1}, {0, 8, 19});  // nothing there: every shot misses
    shoot();
    const float first = driver->cooldownStartTime;
    run(0.8f);
    shoot();
    EXPECT_FLOAT_EQ(driver->cooldownStartTime, first) << "0.8 s after the last shot";
    run(0.3f);
    shoot();
    EXPECT_GT(driver->cooldownStartTime, first + 1.0f) << "1.1 s after it";
}

TEST_F(RopeShot, ARopeFlightPullsHimToTheWallWhereHeClings) {
    building();
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::FlyStarting);
    const Vec3 arrival = driver->target.point;
    EXPECT_TRUE(animator->getBool("Flying"));
    run(0.3f);
    EXPECT_EQ(driver->ropeState, RopeShootState::FlyStarting) << "the pull waits 0.4 s";
    ASSERT_TRUE(runUntil(0.2f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    EXPECT_TRUE(driver->flyCameraEnabled);
    ASSERT_TRUE(runUntil(5.0f, [&] { return !driver->IsRopeFlying(); }));
    EXPECT_EQ(driver->CurAnimState(), AnimState::WallClimb);
    EXPECT_EQ(driver->ropeState, RopeShootState::Default);
    EXPECT_EQ(rope->state, Game::Rope::State::disabled);
    // Put 0.5 m out from the wall, facing it.
    // (then the climb presses him toward the face for the rest of that step)
    EXPECT_NEAR(body->transform().position().z, 19.0f - 0.5f, 0.1f);
    EXPECT_NEAR(body->transform().position().y, arrival.y, 1.0f);
    EXPECT_GT(body->transform().forward().z, 0.99f);
}

TEST_F(RopeShot, TheFlightCameraIsResetOnceARopeFlightEndsOnTheWallOrOnTheGround) {
    buildCameraRig();
    building();
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_TRUE(runUntil(1.0f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    EXPECT_EQ(cameraManager->GetCurrentCameraMode(), flyMode);
    EXPECT_TRUE(cameraManager->FastTranslation);
    ASSERT_TRUE(runUntil(5.0f, [&] { return !driver->IsRopeFlying(); }));
    ASSERT_TRUE(driver->IsWallClimbing());
    // Clinging: the start mode again, with the wall's configuration over its default one.
    ASSERT_TRUE(runUntil(0.1f, [&] { return !driver->flyCameraEnabled; }));
    EXPECT_EQ(cameraManager->GetCurrentCameraMode(), onFootMode);
    EXPECT_EQ(onFootMode->current, "WallClimb");

    // A flight called off by a jump keeps the flight camera until he is down.
    resetHero();
    ASSERT_FALSE(driver->hasWall());
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_TRUE(runUntil(1.0f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    ASSERT_EQ(cameraManager->GetCurrentCameraMode(), flyMode);
    frame();
    feeder->jumpSteps = 1;
    frame();
    ASSERT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(cameraManager->GetCurrentCameraMode(), flyMode) << "still in the air";
    ASSERT_TRUE(runUntil(3.0f, [&] { return driver->AnimOnGround; }));
    frame();
    EXPECT_EQ(cameraManager->GetCurrentCameraMode(), onFootMode);
    EXPECT_EQ(onFootMode->current, "Default") << "no wall there";
    EXPECT_FALSE(driver->flyCameraEnabled);
}

TEST_F(RopeShot, AGlideThatEndsOnAWallGivesTheCameraBackWithTheWallsConfiguration) {
    buildCameraRig();
    building();
    // Falling fast high in front of the face, he glides toward it and clings.
    place({0, 25, 15.5f});
    rb->setVelocity({0, -12, 0});
    ASSERT_TRUE(runUntil(0.5f, [&] { return driver->flyCameraEnabled; })) << "the glide's camera";
    EXPECT_EQ(cameraManager->GetCurrentCameraMode(), flyMode);
    ASSERT_TRUE(runUntil(2.0f, [&] { return driver->IsWallClimbing(); }));
    frame();
    EXPECT_FALSE(driver->flyCameraEnabled);
    EXPECT_EQ(cameraManager->GetCurrentCameraMode(), onFootMode);
    EXPECT_EQ(onFootMode->current, "WallClimb");
}

TEST_F(RopeShot, NearTheTargetsHeightTheRopeFlightDropsItsVerticalSpeed) {
    building();
    // Off the ground at 10 m/s he is some 4 m up when the pull starts; the
    // target (1 m under the aimed point) is at 2 m.
    aimCamera({0, 1.6f, -1}, {0, 3, 19});
    shoot();
    ASSERT_TRUE(runUntil(1.0f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    ASSERT_GT(rb->position().y - driver->target.point.y, 1.0f);
    int stepsNearIt = 0;
    float fastestDescent = 0.0f;
    while (driver->IsRopeFlying() && stepsNearIt < 200) {
        const bool near = std::fabs(rb->position().y - driver->target.point.y) < 0.5f;
        if (!near) fastestDescent = std::min(fastestDescent, rb->velocity().y);
        frame();
        if (near && driver->IsRopeFlying()) {
            ++stepsNearIt;
            // What is left is the one step of the rope's pull since.
            EXPECT_LT(std::fabs(rb->velocity().y), 0.25f) << "step " << stepsNearIt;
        }
    }
    EXPECT_LT(fastestDescent, -0.5f) << "he came down toward it";
    EXPECT_GE(stepsNearIt, 3);
}

TEST_F(RopeShot, ClingingToAWallOnTheWayEndsTheRopeAction) {
    building();
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_TRUE(runUntil(1.0f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    // Met by the same face well above the aimed point, far from arrival.
    place({0, 15, 18.3f});
    ASSERT_TRUE(runUntil(0.2f, [&] { return driver->IsWallClimbing(); }));
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(driver->ropeState, RopeShootState::Default);
    // Back on the ground, nothing of the rope keeps him from shooting or flying.
    place({0, 0, 0});
    ASSERT_TRUE(runUntil(1.0f, [&] { return !driver->IsWallClimbing() && driver->AnimOnGround; }));
    EXPECT_TRUE(driver->CanShootInCurrentState());
    EXPECT_TRUE(driver->CanStartSuperFly());
}

TEST_F(RopeShot, JumpingDuringARopeFlightCancelsIt) {
    building();
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_TRUE(runUntil(1.0f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    frame();
    feeder->jumpSteps = 1;
    frame();
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(driver->ropeState, RopeShootState::Default);
    EXPECT_NE(driver->CurAnimState(), AnimState::WallClimb);
    EXPECT_NEAR(body->transform().forward().y, 0.0f, 1e-4f) << "turned back to his horizontal facing";
}

TEST_F(RopeShot, HittingAnUnclimbableFaceOnTheWayCancelsTheFlight) {
    building();
    // A slab above the flight path whose underside the hero meets half way; the ray passes under it.
    box({0, 6.5f, 6}, {40, 0.4f, 8});
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::FlyStarting);
    ASSERT_NEAR(driver->target.point.z, 19.0f, 1e-3f) << "the slab is not in the ray's way";
    ASSERT_TRUE(runUntil(5.0f, [&] { return !driver->IsRopeFlying(); }));
    EXPECT_EQ(driver->ropeState, RopeShootState::Default);
    EXPECT_NE(driver->CurAnimState(), AnimState::WallClimb);
    EXPECT_EQ(rope->state, Game::Rope::State::disabled);
    EXPECT_LT(body->transform().position().z, 12.0f) << "stopped under the slab, far from the wall";
}

TEST_F(RopeShot, AShotFromTheWallJumpsOffItAndAShotInFlightReAims) {
    building();
    building(-21.0f);  // a second building behind him, its face at z = -19
    aimCamera({0, 1.6f, -1}, {0, 8, 19});
    shoot();
    ASSERT_TRUE(runUntil(5.0f, [&] { return driver->IsWallClimbing(); }));
    ASSERT_FALSE(driver->IsRopeFlying());
    run(1.0f);

    // From the wall, a shot at the building behind: off the wall first, then the flight stage.
    aimCamera(body->transform().position() + Vec3{0, 1.5f, -1}, {0, 8, -19});
    shoot();
    EXPECT_TRUE(climbingSensors->disabled) << "jumped off the wall";
    ASSERT_EQ(driver->ropeState, RopeShootState::FlyStarting);
    EXPECT_NEAR(driver->target.point.z, -19.0f, 1e-3f);
    EXPECT_NEAR(player->stats.stamina.Current, 80.0f, 1e-3f);

    // Pulled toward it, a press once the cooldown has passed re-aims at the first wall.
    ASSERT_TRUE(runUntil(1.0f, [&] { return driver->ropeState == RopeShootState::Flying; }));
    run(0.7f);
    ASSERT_EQ(driver->ropeState, RopeShootState::Flying);
    aimCamera(body->transform().position() + Vec3{0, 1.5f, -1}, {0, 8, 19});
    shoot();
    EXPECT_EQ(driver->ropeState, RopeShootState::FlyStarting);
    EXPECT_NEAR(driver->target.point.z, 19.0f, 1e-3f);
    EXPECT_NEAR(player->stats.stamina.Current, 70.0f, 1e-3f);
    EXPECT_TRUE(driver->IsRopeFlying());
}

TEST_F(RopeShot, ADragPullsTheCrateHalfASecondAfterTheShot) {
    GameObject& crate = box({0, 0.5f, 8.5f}, {1, 1, 1}, "SmallDynamic");
    crate.addComponent<Rigidbody>().setMass(20.0f);
    DragRecorder& recorder = crate.addComponent<DragRecorder>();
    aimCamera({0, 1.6f, -1}, {0, 1, 8});
    shoot();
    ASSERT_EQ(driver->ropeState, RopeShootState::DragStarting);
    EXPECT_TRUE(
        testkit::nearVec(driver->movingTargetOffset, driver->target.point - crate.transform().position(), 1e-4f));
    EXPECT_EQ(rope->movingTarget.get(), &crate.transform());
    run(0.4f);
    EXPECT_TRUE(recorder.pulls.empty());
    ASSERT_TRUE(runUntil(0.2f, [&] { return !recorder.pulls.empty(); }));
    EXPECT_EQ(recorder.pulls.size(), 1u);
    EXPECT_EQ(recorder.pulls[0].source, rb);
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(rope->state, Game::Rope::State::dragDecreasing);

    // While the drag clip still plays, a press ends the action: no shot, no stamina.
    driver->cooldownTime = 0.0f;
    ASSERT_TRUE(animator->currentStateInfo(0).isName("RopeDrag"));
    const float stamina = player->stats.stamina.Current;
    const float lastShot = driver->cooldownStartTime;
    shoot();
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, stamina);
    EXPECT_FLOAT_EQ(driver->cooldownStartTime, lastShot);
}

TEST_F(RopeShot, ADragLiftsAndPullsAVehicleOrARagdollTowardTheHero) {
    struct Row {
        const char* what;
        bool vehicle;
        float lift;      // 5 x the up strength
        float strength;  // of the pull along the rope
    };
    driver->DragLayerMask = mask({"SmallDynamic", "BigDynamic"});
    for (const Row r : {Row{"a car", true, 5.0f, 1.5f}, Row{"a ragdoll by its chest", false, 30.0f, 6.0f}}) {
        SCOPED_TRACE(r.what);
        // Both float, so that only the pull moves them.
        GameObject& root = object(r.vehicle ? "Car" : "Ragdoll");
        Rigidbody* pulled = nullptr;
        Vec3 aim;
        if (r.vehicle) {
            root.transform().setPosition({0, 1, 10});
            pulled = &root.addComponent<Rigidbody>();
            pulled->setMass(1200.0f);
            GameObject& shell = root.createChild("Body");
            shell.setLayer(layer("BigDynamic"));
            shell.transform().setLocalPosition({0, 0.5f, 0});
            shell.addComponent<BoxCollider>().setSize({2, 1, 4});
            root.addComponent<Game::DrivableVehicle>();
            aim = {0, 1.5f, 8};
        } else {
            root.transform().setPosition({0, 1, 8});
            GameObject& hips = root.createChild("hips");
            hips.setLayer(layer("SmallDynamic"));
            hips.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
            pulled = &hips.addComponent<Rigidbody>();
            GameObject& chest = hips.createChild("chest");
            chest.setLayer(layer("SmallDynamic"));
            chest.transform().setLocalPosition({0, 0.4f, 0});
            chest.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
            chest.addComponent<Rigidbody>().setUseGravity(false);
            chest.addComponent<Game::RagdollDamageReciever>();
            aim = {0, 1.4f, 8};
        }
        pulled->setUseGravity(false);
        aimCamera({0, 1.6f, -1}, aim);
        shoot();
        ASSERT_EQ(driver->ropeState, RopeShootState::DragStarting);
        const Vec3 ropeEnd = driver->target.point;
        ASSERT_TRUE(runUntil(0.7f, [&] { return pulled->velocity().y > 0.0f; })) << "the pull half a second later";
        // Stopped, then lifted and pulled toward him by (-0.01 d^2 + d - 1) x the strength.
        const Vec3 toEnd = ropeEnd - rb->position();
        const float d = toEnd.magnitude();
        const Vec3 expected = Vec3{0, r.lift, 0} - toEnd / d * ((-0.01f * d * d + d - 1.0f) * r.strength);
        EXPECT_TRUE(testkit::nearVec(pulled->velocity(), expected, 0.05f))
            << pulled->velocity().x << " " << pulled->velocity().y << " " << pulled->velocity().z;
        EXPECT_LT(pulled->velocity().z, -5.0f) << "toward the hero";
        engine.world().destroy(root);
        resetHero();
    }
}

TEST_F(RopeShot, TheRopeButtonsShowHalfASecondAfterStaminaAllowsAShot) {
    GameObject& button = object("RopeButton");
    button.setActive(false);
    driver->ShootRopeButtons = {Ref<GameObject>(&button)};
    player->stats.stamina.Setup(5.0f, 100.0f);  // below the cost
    run(1.0f);
    EXPECT_FALSE(button.activeSelf());
    player->stats.stamina.Setup(50.0f, 100.0f);
    run(0.4f);
    EXPECT_FALSE(button.activeSelf());
    run(0.2f);
    EXPECT_TRUE(button.activeSelf());
}

}  // namespace
