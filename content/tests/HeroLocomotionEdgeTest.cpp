// The hero's driver at the edges: a landing exactly at the damage threshold,
// a moving platform, ground that vanishes, zero and huge frame steps, time
// scale 0; and the melee feed (punch or ground smash, the crosshair), the head
// look's weapon offset, the low-headroom crouch and the root motion of a
// climbing body, all on the hero from his template with real physics.
#include <gtest/gtest.h>

#include <cmath>

#include "city/FactionsManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/holder/WeaponController.hpp"

using engine::Vec3;
using engine::testkit::nearVec;
using Game::Character::CharacterController::Input;
using Game::Character::CharacterController::TargetManager;
using Game::Character::CharacterController::Enums::AnimState;

namespace {

// One NaN or infinite component is enough to fail, which is how a division by a zero frame time
// would show.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Hands the driver the same input every physics step, as the player does.
class EdgeFeeder : public engine::Behaviour {
    // The input is kept between steps: a field set by a case stays in force until the case changes
    // it. The driver must be set before the first physics step, since the step uses it unchecked.
    ENGINE_TYPE(EdgeFeeder)
    Game::Character::CharacterController::AnimationController* driver = nullptr;
    Input input;
    void onPhysicsStep() override { driver->Move(input); }
};
ENGINE_REGISTER_TYPE(EdgeFeeder, "Test.EdgeFeeder", engine::Behaviour) {}

constexpr const char* kSmashTemplate = "HeroLocomotionEdgeTest.Smash";
// Registered during static initialisation, with the result kept so that the cases can assert it.
// The empty layer mask makes this blast harmless; the case that needs hits widens the mask on the
// template object.
const bool smashRegistered = engine::Templates::add(kSmashTemplate, [](engine::GameObject& root) {
    Game::Explosion& blast = root.addComponent<Game::Explosion>();
    blast.AffectedLayerMask = engine::LayerMask::none();
});

// Cases work in two ways. Some set the feeder's input and run frames, so the whole physics step
// takes part; others write the driver's fields and call one of its methods by hand, with no frame
// in between that could overwrite them.
class HeroEdges : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        // The feeder stands in for the player's own step, which stops
        // short of the driver for a remote body.
        player->SetRemote(true);
        feeder = &body->addComponent<EdgeFeeder>();
        feeder->driver = driver;
        // A far point straight ahead at head height, so that looking at it gives him no reason to
        // turn.
        feeder->input.lookPos = Vec3{0, 1.5f, 50};
        run(0.5f);  // settle on the ground
    }
    engine::Rigidbody& rb() { return *body->get<engine::Rigidbody>(); }
    engine::Animator& animator() { return *body->get<engine::Animator>(); }
    // The position is the centre of the box, so its top lies half the height above it: a 0.2 m
    // slab centred at y = -0.1 has its top at 0.
    engine::GameObject& box(Vec3 centre, Vec3 size, std::string_view layer = "SimpleStaticObject") {
        engine::GameObject& o = object("Box");
        o.setLayer(engine.settings().layerFromName(layer));
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }

    EdgeFeeder* feeder = nullptr;
};

// --- landings, ground and time ------------------------------------------------------

TEST_F(HeroEdges, ALandingExactlyAtTheDamageThresholdHurtsNothingAndJustAboveItHurts) {
    struct Row {
        float reportedFall;  // the sampled body-space fall speed the touch-down reports
        float damage;
    };
    // The expected damage grows with the mass: a 75 kg body loses 0.25 at a reported fall of 10.5,
    // a 150 kg body 0.5.
    const float mass = rb().mass();
    // The hurting row comes last: its landing knocks him down.
    const Row rows[] = {{-9.5f, 0.0f}, {-10.0f, 0.0f}, {-10.5f, 0.25f * mass / 75.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reportedFall);
        const float before = player->Health.Current;
        // Half a metre up and already falling: he touches down within a few
        // steps, before the driver samples the fall speed again.
        rb().setPosition({0, 0.5f, 0});
        // The real speed of 5 is far below the threshold of 10, so the damage in the last row can
        // only come from the fall speed planted below.
        rb().setVelocity({0, -5, 0});
        driver->FUCounts = 0.0f;
        driver->prevFallVelocity = {0, r.reportedFall, 0};
        frame();
        ASSERT_FALSE(driver->AnimOnGround) << "the case needs one airborne step";
        // At 5 m/s he covers about 0.1 m in a 0.02 s step, so half a metre takes roughly five
        // steps: the one above and up to four here.
        for (int i = 0; i < 4 && !driver->AnimOnGround; ++i) frame();
        ASSERT_TRUE(driver->AnimOnGround);
        EXPECT_NEAR(player->Health.Current, before - r.damage, 1e-4f);
        EXPECT_EQ(body->activeSelf(), r.damage == 0.0f) << "a hurting landing knocks him down as a ragdoll";
        if (!body->activeSelf()) return;  // the last hurting row ends the case
        run(0.5f);
    }
}

TEST_F(HeroEdges, HeRidesAMovingPlatformStandingAndStaysOnIt) {
    // A kinematic deck moved by its transform, up and along x.
    engine::GameObject& deck = box({20, -0.1f, 0}, {6, 0.2f, 6}, "Walkable");
    engine::Rigidbody& deckBody = deck.addComponent<engine::Rigidbody>();
    // Kinematic, so neither gravity nor the hero's weight moves the deck; only the loop below
    // does.
    deckBody.setIsKinematic(true);
    rb().setPosition({20, 0.05f, 0});
    run(0.5f);
    ASSERT_TRUE(driver->AnimOnGround);
    int landings = 0;
    // Hooked up after he has settled, so the small drop onto the deck does not count. From here on
    // a landing would mean that he lost the deck and touched down again.
    driver->OnFallImpactCallback = [&](Vec3) { ++landings; };
    for (int i = 0; i < 100; ++i) {  // 2 s: 1 m up and 1 m along x
        const Vec3 p = deck.transform().position();
        // One centimetre per 0.02 s step on each axis is 0.5 m/s.
        deck.transform().setPosition(p + Vec3{0.01f, 0.01f, 0});
        frame();
        const Vec3 hero = body->transform().position();
        ASSERT_TRUE(finite(hero));
        // The deck is 0.2 m thick, so its top is 0.1 above its centre. The margin lets him lag or
        // hover a little, but not sink through or be left behind.
        EXPECT_NEAR(hero.y, deck.transform().position().y + 0.1f, 0.15f) << "step " << i;
    }
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_EQ(landings, 0);
    const Vec3 hero = body->transform().position();
    // Half the deck's 6 m width: any further from its centre and he would be over the edge.
    EXPECT_LT(std::fabs(hero.x - deck.transform().position().x), 3.0f) << "still on the deck";
}

TEST_F(HeroEdges, GroundThatVanishesUnderHimLeavesHimFallingWithFiniteCappedSpeed) {
    engine::GameObject* ground = nullptr;
    for (engine::GameObject* o : scene->rootObjects())
        if (o->name() == "Ground") ground = o;
    ASSERT_NE(ground, nullptr);
    int landings = 0;
    driver->OnFallImpactCallback = [&](Vec3) { ++landings; };
    engine.world().destroy(*ground);
    // Lets the destruction take effect before the long fall is measured.
    frame();
    driver->MaxFallSpeed = 30.0f;
    // Six seconds of free fall at 9.8 m/s² would reach about 59 m/s, so the cap of 30 has plenty
    // of time to matter.
    run(6.0f);
    EXPECT_FALSE(driver->AnimOnGround);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(driver->IsGliding()) << "nothing below: enough height to glide";
    EXPECT_TRUE(finite(body->transform().position()));
    EXPECT_GE(driver->velocity.y, -30.0f - 1e-3f);
    // Shows that he really fell; a body frozen in the air would pass the speed and finiteness
    // checks as well.
    EXPECT_LT(body->transform().position().y, -5.0f);
    EXPECT_EQ(landings, 0);
}

TEST_F(HeroEdges, ZeroAndHugeFrameStepsAndTimeScaleZeroKeepHimSane) {
    // He keeps being told to run forward, so standing still in the checks below comes from the
    // stopped time and not from missing input.
    feeder->input.camMove = Vec3{0, 0, 1};
    run(1.0f);
    const Vec3 start = body->transform().position();
    for (int i = 0; i < 10; ++i) frame(0.0f);
    EXPECT_TRUE(nearVec(body->transform().position(), start, 1e-5f)) << "no time, no physics step, no motion";
    // A driver stepped by hand in such a frame (an owner that steps it per
    // frame) sees a zero frame time: nothing divides by it.
    for (int i = 0; i < 5; ++i) driver->Move(feeder->input);
    EXPECT_TRUE(finite(driver->velocity));
    EXPECT_TRUE(finite(rb().velocity()));
    // An ordinary frame after the zero ones: a bad value left behind in the driver would reach his
    // position here.
    frame();
    EXPECT_TRUE(finite(body->transform().position()));
    // Taken anew, since the frame just run has moved him.
    const Vec3 start2 = body->transform().position();

    engine.time().setScale(0.0f);
    frames(20);
    EXPECT_TRUE(nearVec(body->transform().position(), start2, 1e-5f)) << "time scale 0 stops the steps";
    engine.time().setScale(1.0f);
    frame();  // the new scale applies from the next frame

    // A 10 s frame is clamped to the longest frame: a bounded run of steps.
    const float z0 = body->transform().position().z;
    frame(10.0f);
    const Vec3 after = body->transform().position();
    ASSERT_TRUE(finite(after));
    const float dz = after.z - z0;
    EXPECT_GT(dz, 0.5f);
    // A third of a second at 4.8 m/s is 1.6 m, and 0.6 m of slack makes 2.2 m. Ten unclamped
    // seconds would carry him about 48 m. The lower bound shows that the long frame did run steps.
    EXPECT_LT(dz, 4.8f * (1.0f / 3.0f) + 0.6f) << "no more than the clamped frame's run";
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_NEAR(after.y, 0.0f, 0.05f);
}

// --- melee, crosshair, head look ---------------------------------------------------

TEST_F(HeroEdges, WithASmashBlastEveryMeleeSmashesUnlessARobotStandsInFront) {
    ASSERT_TRUE(smashRegistered);
    object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    TargetManager& aiming = object("Aiming").addComponent<TargetManager>();
    // The aiming mask holds the layer that box() uses by default, so the robot below can be seen
    // by it.
    aiming.ShootingLayerMask = engine::LayerMask(engine.settings().maskFromNames({"SimpleStaticObject"}));
    driver->SmashPrefab = engine::Ref<engine::GameObject>(engine.world().templateObject(kSmashTemplate));

    struct Case {
        const char* what;
        bool robot;
        bool smash;
    };
    for (const Case c : {Case{"nobody in front: smash", false, true}, Case{"a robot 3 m ahead: punch", true, false}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* robot = nullptr;
        if (c.robot) {
            robot = &box({0, 1, 3}, {1, 2, 1});
            // The tag is what sets this box apart from any other obstacle; its layer is the
            // ordinary static one.
            robot->setTag("Robot");
        }
        // Both cases ask for the same punch, so the choice between smash and punch is made by the
        // driver from the blast it holds and from what stands ahead.
        feeder->input.AttackState.MeleeAttackState = Game::MeleeAttackState::PunchLeft1;
        frame();
        EXPECT_EQ(animator().getBool("DoSmash"), c.smash);
        EXPECT_EQ(animator().getBool("DoMelee"), !c.smash);
        EXPECT_EQ(driver->useIKLook, !c.smash);
        EXPECT_TRUE(aiming.HideCrosshair);
        // The attack has to end inside the case: the flags must drop again, and the next case must
        // start from no attack.
        feeder->input.AttackState.MeleeAttackState = Game::MeleeAttackState::None;
        frame();
        EXPECT_FALSE(animator().getBool("DoSmash"));
        EXPECT_FALSE(animator().getBool("DoMelee"));
        // The two attacks end differently. After a smash the crosshair is back in the first frame
        // without an attack; after a punch that frame only clears the punch, and the crosshair
        // follows one frame later.
        EXPECT_EQ(aiming.HideCrosshair, !c.smash) << "a punch's end drops the punch first, then shows the crosshair";
        frame();
        EXPECT_FALSE(aiming.HideCrosshair);
        if (robot) engine.world().destroy(*robot);
    }
}

TEST_F(HeroEdges, TheSmashEventPlacesTheBlastAtItsOffsetAndSparesTheHero) {
    ASSERT_TRUE(smashRegistered);
    object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    object("Factions").addComponent<Game::FactionsManager>();  // a hit books the attacker's relations
    engine::GameObject* prefab = engine.world().templateObject(kSmashTemplate);
    ASSERT_NE(prefab, nullptr);
    // The template's mask is empty by default, so nothing could be hurt without this. The range of
    // 0.3 is well below the 1 m between the two posts, so the first blast can reach only one of
    // them.
    prefab->get<Game::Explosion>()->AffectedLayerMask = engine::LayerMask::all();
    prefab->get<Game::Explosion>()->ExplosionRange = 0.3f;
    driver->SmashPrefab = engine::Ref<engine::GameObject>(prefab);
    // Right, up and forward in his own space. Facing +x, 1.5 forward becomes +1.5 on x and 0.5 to
    // the right becomes -0.5 on z, which is where the first post stands.
    driver->SmashOffset = {0.5f, 0.2f, 1.5f};
    body->transform().setRotation(engine::Quat::fromEuler(0, 90, 0));  // facing +x: right is -z
    // Both posts are placed relative to this point, so the case does not depend on where he
    // settled.
    const Vec3 at = body->transform().position();
    // Two small damageable posts: one where the offset puts the blast, one
    // where a flipped right axis would put it.
    auto post = [&](Vec3 where) -> Game::HitEntity& {
        engine::GameObject& o = object("Post");
        o.transform().setPosition(where);
        o.addComponent<engine::BoxCollider>().setSize({0.1f, 0.1f, 0.1f});
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.Initialization(true, true);
        return e;
    };
    Game::HitEntity& onSpot = post(at + Vec3{1.5f, 0.2f, -0.5f});
    Game::HitEntity& flipped = post(at + Vec3{1.5f, 0.2f, 0.5f});
    const float full = onSpot.Health.Current;
    const float heroHealth = player->Health.Current;

    driver->Smash();
    EXPECT_LT(onSpot.Health.Current, full) << "the blast went off at the offset";
    EXPECT_FLOAT_EQ(flipped.Health.Current, full);

    // A wide blast reaches the other post, but never the hero who smashed.
    for (Game::Explosion* e : engine.world().findAll<Game::Explosion>()) e->ExplosionRange = 5.0f;
    driver->Smash();
    EXPECT_LT(flipped.Health.Current, full);
    EXPECT_FLOAT_EQ(player->Health.Current, heroHealth);
    EXPECT_TRUE(body->activeSelf());

    // Taken after the wide blast, so the last check compares against the health that blast left.
    const float before = flipped.Health.Current;
    driver->SmashPrefab = nullptr;
    driver->Smash();  // without a blast: nothing
    EXPECT_FLOAT_EQ(flipped.Health.Current, before);
}

TEST_F(HeroEdges, TheAimingHeadLookIsOffsetByTheWeaponsAimOffsetTimesTheDistance) {
    engine::GameObject& gun = body->createChild("Gun");
    Game::Weapon& weapon = gun.addComponent<Game::Weapon>();
    // Read as an offset per metre of distance: at 10 m, 0.1 moves the look point 1 m to his right
    // and -0.05 moves it half a metre down.
    weapon.AimOffset = {0.1f, -0.05f};
    Game::WeaponController& weapons = body->addComponent<Game::WeaponController>();
    weapons.currentWeapon = engine::Ref<Game::Weapon>(&weapon);
    // The driver reads the weapon through this reference, so both it and currentWeapon above must
    // be set for the offset to apply.
    driver->weaponController = engine::Ref<Game::WeaponController>(&weapons);
    const Vec3 look{0, 1, 10};
    feeder->input.lookPos = look;
    struct Case {
        bool aim;
        Vec3 expected;
    };
    for (const Case c : {Case{false, look}, Case{true, look + Vec3{0.1f, -0.05f, 0} * 10.0f}}) {
        SCOPED_TRACE(c.aim);
        feeder->input.AttackState.Aim = c.aim;
        frame();
        // Measured from the body's origin at his feet, not from the head. With the look point 1 m
        // up and 10 m ahead this is about 10.05, so the offset is slightly more than a metre
        // sideways.
        const float r = engine::distance(body->transform().position(), look);
        // Read after the frame, because the sideways offset follows his current right axis and he
        // may have turned during the step.
        const Vec3 right = body->transform().right();
        // Without aiming the weapon must have no influence, although it stays equipped in both
        // cases.
        const Vec3 expected = c.aim ? look + right * (0.1f * r) + Vec3::up() * (-0.05f * r) : look;
        EXPECT_TRUE(nearVec(animator().lookAtPosition(), expected, 1e-3f));
    }
}

TEST_F(HeroEdges, AimingTurnsHimToTheLookPointAtOnceOrSmoothlyAndMarksTheAimUnlessReloading) {
    struct Case {
        const char* what;
        bool smooth;
        Game::RangedAttackState ranged;
        // The look point is 60 degrees to his right. Snapping covers it all in one step; smoothing
        // covers 10 x 0.02 s = 0.2 of it, which is 12 degrees.
        float yaw;  // his heading after one root-motion step, degrees
        bool aiming;
    };
    const Case cases[] = {
        {"snapping", false, Game::RangedAttackState::Shoot, 60.0f, true},
        {"smooth: 10 x frame time of the angle", true, Game::RangedAttackState::Shoot, 12.0f, true},
        {"reloading: turned, but not aiming", false, Game::RangedAttackState::Recharge, 60.0f, false}};
    engine::Transform& t = body->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.setRotation(engine::Quat::identity());
        // The heading is reset on both the transform and the physics body, so that the last row's
        // turn is not carried over through either.
        rb().setRotation(engine::Quat::identity());
        driver->animState = AnimState::MoveAim;
        driver->input.smoothAimRotation = c.smooth;
        driver->input.AttackState.RangedAttackState = c.ranged;
        // Placed at the height of his own origin, so the turn is purely about the vertical axis.
        driver->lookPos = t.position() + engine::Quat::fromEuler(0, 60, 0) * Vec3{0, 0, 10};
        // Called by hand exactly once per row: a second call would turn the smooth row further
        // than 12 degrees.
        driver->onRootMotion(animator());
        EXPECT_NEAR(t.eulerAngles().y, c.yaw, 0.05f);
        EXPECT_EQ(driver->IsAming(), c.aiming);
    }
    driver->animState = AnimState::Move;
    driver->onRootMotion(animator());
    EXPECT_FALSE(driver->IsAming()) << "not aiming out of the aim states";
}

// --- head room and climbing root motion ---------------------------------------------

TEST_F(HeroEdges, ALowCeilingMakesAStandingBodyCrouch) {
    struct Case {
        const char* what;
        // The sign is only a marker. The case uses the absolute value as the height and makes the
        // slab a trigger when the value is negative.
        float underside;  // height of the roof's underside; 0 for none, negative for a trigger volume
        bool crouchHeld;
        AnimState after;
    };
    const Case cases[] = {{"open sky", 0.0f, false, AnimState::Move},
                          {"a roof at 1.4 m", 1.4f, false, AnimState::Crouch},
                          {"a roof above his standing height", 2.2f, false, AnimState::Move},
                          {"crouch held: left to the input", 1.4f, true, AnimState::Move},
                          {"a trigger volume at 1.4 m is no roof", -1.4f, false, AnimState::Move}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float underside = std::fabs(c.underside);
        // The slab is 0.2 m thick, so its centre goes 0.1 above the wanted underside: for 1.4 the
        // centre is at 1.5 and the slab spans 1.4 to 1.6. Under an open sky no box is made and the
        // pointer stays null.
        engine::GameObject* roof = underside > 0.0f ? &box({0, underside + 0.1f, 0}, {4, 0.2f, 4}) : nullptr;
        if (roof && c.underside < 0.0f) roof->get<engine::BoxCollider>()->setIsTrigger(true);
        frame();
        // State and crouch input are set after the frame, so that nothing the driver does during
        // that frame can change them before the call below. Every row then starts from a standing
        // body.
        driver->animState = AnimState::Move;
        driver->input.crouch = c.crouchHeld;
        driver->PreventStandingInLowHeadroom();
        EXPECT_EQ(driver->CurAnimState(), c.after);
        // Gone before the next row is checked, since that row runs a frame first; otherwise an old
        // roof could make the higher ones look low.
        if (roof) engine.world().destroy(*roof);
    }
}

TEST_F(HeroEdges, AClimbingBodyIsPressedIntoTheWallAndAnObstacleClimbGlidesOntoItsTop) {
    engine::Animator& a = animator();
    driver->animState = AnimState::WallClimb;
    driver->AnimOnGround = false;  // clinging to a wall
    // With reverseTurn set the push towards the wall must be zero, without it the full
    // ClimbingForwardSpeed.
    for (const bool corner : {false, true}) {
        SCOPED_TRACE(corner);
        driver->reverseTurn = corner;
        driver->onRootMotion(a);
        // Compared in his own space, where z is forward, so the result does not depend on which
        // way he faces.
        const Vec3 local = body->transform().inverseTransformDirection(rb().velocity());
        EXPECT_NEAR(local.z, corner ? 0.0f : driver->ClimbingForwardSpeed, 1e-4f);
    }

    driver->animState = AnimState::Obstacle;
    // A ledge 1 m up and 0.8 m ahead. He is brought to a point 0.1 above it, so the way to go is
    // about 1.36 m.
    driver->obstacle.WallPoint = body->transform().position() + Vec3{0, 1.0f, 0.8f};
    driver->climbVelocity = 5.0f;
    const Vec3 start = body->transform().position();
    // The obstacle state alone must not move him; the same call below does so once this flag is
    // set.
    driver->startClimbEvent = false;
    driver->onRootMotion(a);
    EXPECT_TRUE(nearVec(body->transform().position(), start, 1e-5f)) << "nothing before the clip's start event";
    driver->startClimbEvent = true;
    float lastGap = engine::distance(start, driver->obstacle.WallPoint + Vec3::up() * 0.1f);
    for (int i = 0; i < 60; ++i) {
        driver->onRootMotion(a);
        const float gap =
            engine::distance(body->transform().position(), driver->obstacle.WallPoint + Vec3::up() * 0.1f);
        // The gap may shrink or stay but never grow, so an overshoot or a swing past the ledge
        // fails at the step where it happens. The small slack covers rounding.
        EXPECT_LE(gap, lastGap + 1e-5f);
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 0.01f);
}

// --- the animator feed and the standing turn -------------------------------------------

TEST_F(HeroEdges, AStandingBodyTurnsByItselfOnlyWhenTheLookPointIsPastTheThreshold) {
    struct Case {
        const char* what;
        float lookYaw;  // degrees off his facing
        float forward;
        float turn;  // the turn amount added
    };
    // The turn for 120 degrees: 120 x 2 x 0.001 = 0.24, positive to the right and negative to the
    // left. The rows place the threshold somewhere from 90 up to below 120 degrees.
    const float past = 120.0f * 2.0f * 0.001f;
    const Case cases[] = {{"90 degrees: inside the threshold", 90.0f, 0.0f, 0.0f},
                          {"120 degrees to the right", 120.0f, 0.0f, past},
                          {"120 degrees to the left", -120.0f, 0.0f, -past},
                          {"moving: no automatic turn", 120.0f, 0.5f, 0.0f}};
    const engine::Transform& t = body->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built from his current facing, so the angle in the row is the one the driver sees,
        // whatever his heading.
        const engine::Vec3 dir = engine::Quat::fromEuler(0, c.lookYaw, 0) * t.forward();
        driver->lookPos = t.position() + dir * 10.0f;
        driver->forwardAmount = c.forward;
        // Cleared each time because the automatic turn is added to what is already there; without
        // this the rows would pile up.
        driver->turnAmount = 0.0f;
        driver->TurnTowardsCameraForward();
        EXPECT_NEAR(driver->turnAmount, c.turn, 1e-3f);
    }
}

TEST_F(HeroEdges, ThePlaybackSpeedMultiplierAppliesFromOneUpOnTheGroundOutOfFlight) {
    struct Case {
        const char* what;
        float multiplier;
        bool onGround, superFlying, moving;
        float speed;
    };
    // A multiplier below 1 does not slow the playback down; it leaves the animator's speed alone.
    // That differs from the air and flight rows, where the speed is actively set to 1.
    const Case cases[] = {{"0.8 is not applied: the earlier speed stays", 0.8f, true, false, true, 0.5f},
                          {"1.5 on the ground", 1.5f, true, false, true, 1.5f},
                          {"1.5 in the air plays at 1", 1.5f, false, false, true, 1.0f},
                          {"1.5 in super flight plays at 1", 1.5f, true, true, true, 1.0f},
                          {"no move input: left as it was", 1.5f, true, false, false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Half speed matches none of the values the driver would write here, so a speed left alone
        // cannot be mistaken for one set to 1 or 1.5.
        animator().setSpeed(0.5f);
        driver->animSpeedMultiplier = c.multiplier;
        driver->AnimOnGround = c.onGround;
        driver->IsSuperFlying = c.superFlying;
        // A fresh input drops whatever the feeder passed in earlier, so the move direction is the
        // only thing that differs between moving and not.
        driver->input = Input{};
        driver->input.camMove = c.moving ? Vec3{0, 0, 1} : Vec3::zero();
        driver->UpdateAnimator();
        EXPECT_FLOAT_EQ(animator().speed(), c.speed);
    }
    driver->IsSuperFlying = false;
}

TEST_F(HeroEdges, TheFeedMarksMovementAndTheDrowningTransformersSpeed) {
    struct MovingCase {
        float strafe, forward;
        bool moving;
    };
    // The forward amount has a dead zone that includes its ends: 0.1 and -0.1 still count as
    // standing, 0.11 and -0.11 as moving. The strafe amount has no such margin at this scale,
    // since 0.01 is already movement.
    for (const MovingCase c : {MovingCase{0, 0, false}, MovingCase{0, 0.1f, false}, MovingCase{0, -0.1f, false},
                               MovingCase{0, 0.11f, true}, MovingCase{0, -0.11f, true}, MovingCase{0.01f, 0, true}}) {
        SCOPED_TRACE(c.forward);
        SCOPED_TRACE(c.strafe);
        driver->strafeAmount = c.strafe;
        driver->forwardAmount = c.forward;
        driver->UpdateAnimator();
        EXPECT_EQ(animator().getBool("IsMoving"), c.moving);
    }

    struct BodyCase {
        bool transformer, swims, drowning;
        bool onWater;
        float grounded;  // the transformer's speed parameter; its controller default for the hero
    };
    // Read before any body case runs, so the hero's row can show that the parameter is left
    // untouched for him.
    const float heroDefault = animator().getFloat("GroundedSpeedMultiplier");
    // The hero comes first because the transformer rows write the speed parameter, after which its
    // default would be gone. Drowning takes only the transformer off the water and halves its
    // speed; the hero still counts as on the water while he drowns.
    const BodyCase bodies[] = {
        {false, true, true, true, heroDefault}, {true, true, false, true, 1.0f}, {true, true, true, false, 0.5f}};
    for (const BodyCase& c : bodies) {
        SCOPED_TRACE(c.transformer);
        SCOPED_TRACE(c.drowning);
        player->IsTransformer = c.transformer;
        player->IsSwiming = c.swims;
        player->IsDrowning = c.drowning;
        // Called directly after the flags are set, with no frame in between in which the player
        // could work them out anew.
        driver->UpdateAnimator();
        EXPECT_EQ(animator().getBool("IsOnWater"), c.onWater);
        EXPECT_FLOAT_EQ(animator().getFloat("GroundedSpeedMultiplier"), c.grounded);
    }
    player->IsTransformer = false;
    player->IsSwiming = false;
    player->IsDrowning = false;
}

}  // namespace
