// The hero from his template walking, running, turning, jumping, falling,
// gliding and landing on real colliders, with the real physics and animator
// stepping; his driver is handed one input per physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/locomotion/AnimationController.hpp"

using engine::Vec3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Input;
using Game::Character::CharacterController::Enums::AnimState;

namespace {

// Hands the driver the same input every physics step, as the player does.
class InputFeeder : public engine::Behaviour {
    ENGINE_TYPE(InputFeeder)
    AnimationController* driver = nullptr;
    Input input;
    bool jumpOnce = false;  // the jump button for one step only
    void onPhysicsStep() override {
        Input in = input;
        if (jumpOnce) {
            in.jump = true;
            jumpOnce = false;
        }
        driver->Move(in);
    }
};
ENGINE_REGISTER_TYPE(InputFeeder, "Test.InputFeeder", engine::Behaviour) {}

class HeroLocomotion : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        // The feeder stands in for the player's own step, which stops
        // short of the driver for a remote body.
        player->SetRemote(true);
        feeder = &body->addComponent<InputFeeder>();
        feeder->driver = driver;
        feeder->input.lookPos = Vec3{0, 1.5f, 50};
        driver->OnFallImpactCallback = [this](Vec3 v) { landings.push_back(v); };
        driver->JumpEvent.add([this] { ++jumps; });
        run(0.5f);  // settle on the ground
        // He is spawned standing, so his first ground check is a touch-down
        // at no fall speed; the cases below look at the landings after it.
        spawnLandings = landings;
        landings.clear();
    }

    engine::Rigidbody& rb() { return *body->get<engine::Rigidbody>(); }
    engine::Animator& animator() { return *body->get<engine::Animator>(); }
    float horizontalSpeed() {
        const Vec3 v = rb().velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    engine::GameObject& box(Vec3 centre, Vec3 size, std::string_view layer = "SimpleStaticObject") {
        engine::GameObject& o = object("Box");
        o.setLayer(engine.settings().layerFromName(layer));
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }

    InputFeeder* feeder = nullptr;
    std::vector<Vec3> landings;
    std::vector<Vec3> spawnLandings;
    int jumps = 0;
};

TEST_F(HeroLocomotion, StandingStillHeStaysOnTheGroundWithGripAndNoDrift) {
    ASSERT_LE(spawnLandings.size(), 1u);
    for (const Vec3& v : spawnLandings) EXPECT_TRUE(engine::testkit::nearVec(v, Vec3::zero(), 0.05f));
    run(1.0f);
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.05f);
    EXPECT_LT(horizontalSpeed(), 0.01f);
    EXPECT_EQ(body->get<engine::CapsuleCollider>()->material(), driver->advancedSettings.highFrictionMaterial);
    EXPECT_TRUE(animator().getBool("OnGround"));
    EXPECT_TRUE(landings.empty());
}

struct SpeedCase {
    const char* name;
    float stick;  // length of camMove along the hero's facing
    bool sprint;
    float forward;  // the "Forward" parameter it settles at
    float speed;    // m/s from the root motion
};

TEST_F(HeroLocomotion, WalkRunAndSprintSpeedsComeFromTheRootMotion) {
    const SpeedCase cases[] = {
        {"walk (halved stick)", 0.5f, false, 0.4f, 1.6f},
        {"run", 1.0f, false, 0.8f, 4.8f},
        {"sprint", 1.0f, true, 1.0f, 7.5f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        feeder->input.camMove = Vec3{0, 0, c.stick};
        feeder->input.sprint = c.sprint;
        run(2.0f);
        EXPECT_NEAR(animator().getFloat("Forward"), c.forward, 0.01f);
        EXPECT_NEAR(horizontalSpeed(), c.speed, 0.1f);
        EXPECT_NEAR(rb().velocity().y, 0.0f, 0.2f);  // root motion on the ground carries no vertical speed
        EXPECT_TRUE(driver->AnimOnGround);
        EXPECT_TRUE(animator().getBool("IsMoving"));
        EXPECT_EQ(animator().getBool("Sprint"), c.sprint);
        EXPECT_EQ(body->get<engine::CapsuleCollider>()->material(), driver->advancedSettings.zeroFrictionMaterial);
    }
    // Releasing the stick grips at once.
    feeder->input.camMove = Vec3::zero();
    frame();
    EXPECT_EQ(body->get<engine::CapsuleCollider>()->material(), driver->advancedSettings.highFrictionMaterial);
}

TEST_F(HeroLocomotion, AStickToTheSideTurnsHimAtTheStandingAndMovingRates) {
    feeder->input.camMove = Vec3{1, 0, 0};  // 90 degrees to his right
    frame();
    // turn amount pi/2 (body space x over z); standing rate 180 deg/s per radian, moving 360
    const float expected = 0.02f * (3.14159265f / 2.0f) * 180.0f;
    EXPECT_NEAR(driver->turnAmount, 3.14159265f / 2.0f, 1e-3f);
    EXPECT_NEAR(body->transform().eulerAngles().y, expected, 0.05f);
    run(2.0f);
    EXPECT_GT(body->transform().forward().x, 0.95f);  // he ends up facing the stick
}

TEST_F(HeroLocomotion, AJumpFromStandingRisesAtJumpPowerAndLandsReportingTheFall) {
    feeder->jumpOnce = true;
    frame();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Jump);
    EXPECT_FALSE(driver->AnimOnGround);
    EXPECT_FLOAT_EQ(driver->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(driver->velocity.y, 12.0f);
    EXPECT_FLOAT_EQ(driver->velocity.z, 0.0f);
    float top = 0.0f;
    for (int i = 0; i < 200 && landings.empty(); ++i) {
        frame();
        top = std::max(top, body->transform().position().y);
    }
    ASSERT_EQ(landings.size(), 1u);
    // v^2 / 2g = 144 / 19.62
    EXPECT_NEAR(top, 144.0f / (2.0f * 9.81f), 0.6f);
    EXPECT_LT(landings[0].y, -8.0f);  // a fall speed sampled before the touch-down, not its zero
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(driver->AnimOnGround);
    // A second jump right after landing is refused.
    feeder->jumpOnce = true;
    frame();
    EXPECT_EQ(jumps, 1);
    run(0.5f);
    feeder->jumpOnce = true;
    frame();
    EXPECT_EQ(jumps, 2);
}

TEST_F(HeroLocomotion, NoJumpUnderALowCeilingWhileAimingOrCrouching) {
    struct Case {
        const char* name;
        float ceiling;  // height of the roof's underside above his head; 0 for none
        bool aim, crouch;
        bool jumps;
    };
    // The head-room ray reaches 0.5 m above his head; the last case, a roof
    // just beyond it, must not stop the jump.
    const Case cases[] = {{"ceiling within 0.5 m above his head", 0.45f, false, false, false},
                          {"aiming", 0.0f, true, false, false},
                          {"crouching", 0.0f, false, true, false},
                          {"ceiling beyond the head room", 0.6f, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* roof = c.ceiling > 0.0f ? &box({0, 1.8f + c.ceiling + 0.1f, 0}, {4, 0.2f, 4}) : nullptr;
        feeder->input.AttackState.Aim = c.aim;
        feeder->input.crouch = c.crouch;
        run(0.5f);
        const int before = jumps;
        feeder->jumpOnce = true;
        frame();
        EXPECT_EQ(jumps - before, c.jumps ? 1 : 0);
        EXPECT_EQ(driver->CurAnimState() == AnimState::Jump, c.jumps);
        feeder->input.AttackState.Aim = false;
        feeder->input.crouch = false;
        if (roof) engine.world().destroy(*roof);
    }
}

TEST_F(HeroLocomotion, CrouchingShrinksTheCapsuleAndStandingRestoresIt) {
    feeder->input.crouch = true;
    run(1.0f);
    const auto& capsule = *body->get<engine::CapsuleCollider>();
    EXPECT_NEAR(capsule.height(), 1.8f * 0.6f, 0.011f);
    EXPECT_NEAR(capsule.center().y, 1.8f * 0.6f * 0.5f, 1e-4f);
    EXPECT_TRUE(animator().getBool("Crouch"));
    feeder->input.crouch = false;
    run(1.0f);
    EXPECT_NEAR(capsule.height(), 1.8f, 0.011f);
    EXPECT_FALSE(animator().getBool("Crouch"));
}

TEST_F(HeroLocomotion, AFallFromARoofGlidesAndAShortDropDoesNot) {
    struct Case {
        float height;
        bool glides;
    };
    for (const Case c : {Case{4.0f, false}, Case{20.0f, true}}) {
        SCOPED_TRACE(c.height);
        landings.clear();
        rb().setPosition({30, c.height, 30});
        rb().setVelocity(Vec3::zero());
        bool glided = false;
        float fastestBeforeGlide = 0.0f;
        for (int i = 0; i < 300 && landings.empty(); ++i) {
            frame();
            if (driver->IsGliding()) glided = true;
            if (!glided) fastestBeforeGlide = std::min(fastestBeforeGlide, rb().velocity().y);
        }
        EXPECT_EQ(glided, c.glides);
        if (c.glides) {
            EXPECT_LT(fastestBeforeGlide, -10.0f + 0.5f);
        }
        ASSERT_EQ(landings.size(), 1u);
        EXPECT_FALSE(driver->IsGliding());
        EXPECT_TRUE(driver->AnimOnGround);
        EXPECT_GE(driver->velocity.y, -driver->MaxFallSpeed);
    }
}

TEST_F(HeroLocomotion, TheFallSpeedIsCappedAtMaxFallSpeed) {
    driver->MaxFallSpeed = 15.0f;
    rb().setPosition({0, 200, 0});
    rb().setVelocity({0, -40, 0});
    frame();
    EXPECT_GE(driver->velocity.y, -15.0f - 1e-4f);
}

TEST_F(HeroLocomotion, ANonFiniteInputIsRefusedAndLeavesNoNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    feeder->input.camMove = Vec3{nan, 0, 1};
    run(0.5f);
    const Vec3 p = body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "non-finite"));
    EXPECT_LT(horizontalSpeed(), 0.01f);
}

TEST_F(HeroLocomotion, ResetStandsHimOnTheGroundWithNothingPending) {
    feeder->jumpOnce = true;
    frame();
    ASSERT_EQ(driver->CurAnimState(), AnimState::Jump);
    driver->Reset();
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_FALSE(driver->input.jump);
    EXPECT_TRUE(engine::testkit::nearVec(rb().velocity(), Vec3::zero(), 1e-5f));
}

}  // namespace
