// The hero's per-step update in the game scene as it ships, played through
// the virtual buttons: the camera's configuration follows his move state and
// the sprint shakes it, a dead hero's camera is held on its death mode, the
// flight ceiling hurts and shows the danger overlay, his attack is dropped
// while he walks to a car or sits in one, a sprint in the air is no sprint,
// the flight loop is the default body's with its pitch and volume, only the
// contacts that count knock him down (the camera then follows the ragdoll's
// hips), sprinting low on stamina he pants after a countdown, in deep water
// he swims with the water ring on the surface and no attack, and the
// crosshair follows the auto-aim target only while the fire button is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/config/Config.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/effects/SprintShake.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/abilities/SuperLandingAbility.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "ui/game/DangerIndicator.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/sound/SoundManager.hpp"

namespace {

using Game::CameraManager;
using MoveState = Game::Player::MoveState;
using AnimationController = Game::Character::CharacterController::AnimationController;

// Twenty milliseconds a frame, the step that every count of frames below is measured in: 50 frames
// are a second, and the damage and countdown checks multiply or divide by it. Changing it shifts
// all those waits.
constexpr float kDelta = 0.02f;

// The game scene loaded straight and its first second run.
class HeroGameStep : public ::testing::Test {
protected:
    // The managers and the hero exist only once the loaded scene has run, so they are looked up
    // after the frames. GoogleTest's fatal assertions cannot be used in a constructor; a missing
    // piece throws instead, which fails the test before its body can use a null pointer.
    HeroGameStep() {
        game = content::testing::projectEngine();
        game->scenes().load("Game");
        frames(50);
        players = Game::PlayerManager::Instance();
        hero = players ? players->Player.get() : nullptr;
        if (!hero) throw std::runtime_error("no hero");
        driver = hero->gameObject().get<AnimationController>();
        cameras = CameraManager::Instance();
        if (!driver || !cameras) throw std::runtime_error("no driver or camera manager");
    }

    void frames(int n) { game->runFrames(n, kDelta); }
    // Registers the button first if the input layer does not know it yet. No frame is run here, so
    // nothing reacts until the caller steps the game, and the button stays down until letGo().
    void hold(std::string_view button) {
        engine::Input& input = game->input();
        if (!input.buttonExists(button)) input.registerButton(button);
        input.pressButton(button);
    }
    // Like hold(), this takes effect only in the frames the caller runs afterwards.
    void letGo(std::string_view button) { game->input().releaseButton(button); }
    // A tap on the fly button with super flight allowed.
    void takeOff() {
        // Super flight has to be allowed before the press. The button is down for a single frame,
        // and three more let the switch settle; whether he really flies is left for the caller to
        // check.
        driver->UseSuperFly = true;
        hold("Fly");
        frames(1);
        letGo("Fly");
        frames(3);
    }
    // Name of the configuration the current camera mode is using. Without a mode or a
    // configuration it gives "-", so a comparison fails with a readable text rather than on a null
    // pointer.
    std::string configuration() const {
        const Game::CameraMode* mode = cameras->GetCurrentCameraMode();
        const Game::Config* config = mode ? mode->config.get() : nullptr;
        return config ? config->GetCurrentMode() : std::string("-");
    }
    // A shake that is not found counts as not shaking, so it is the sprint row expecting true that
    // proves the effect is there at all.
    bool shaking() const {
        const Game::SprintShake* shake = Game::EffectManager::Find<Game::SprintShake>();
        return shake && shake->Playing();
    }

    // Owns the whole engine. The raw pointers below lead into its scene and are valid only as long
    // as it lives.
    std::unique_ptr<engine::Engine> game;
    Game::PlayerManager* players = nullptr;
    Game::Player* hero = nullptr;
    AnimationController* driver = nullptr;
    CameraManager* cameras = nullptr;
};

// Each row presses one button from the default state, checks state, configuration and shake
// together, then lets go and checks that all three fall back.
TEST_F(HeroGameStep, TheCameraConfigurationFollowsTheMoveStateAndTheSprintShakesIt) {
    ASSERT_EQ(hero->state, MoveState::Default);
    ASSERT_EQ(configuration(), "Default");
    struct Row {
        const char* button;
        MoveState state;
        const char* configuration;
        bool shake;
    };
    // The last two rows share the move state Aim and differ only in the configuration, so the
    // camera cannot be choosing by move state alone.
    const Row rows[] = {
        {"Crouch", MoveState::Crouch, "Crouch", false},
        {"Sprint", MoveState::Sprint, "Sprint", true},
        // Firing the gun in his hands aims it: a ranged attack is under way.
        {"Fire", MoveState::Aim, "Aim", false},
        // Aiming without firing has no ranged attack state: the melee aim's configuration.
        {"Aim", MoveState::Aim, "MeleeAim", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        hold(r.button);
        frames(3);
        EXPECT_EQ(hero->state, r.state);
        EXPECT_EQ(configuration(), r.configuration);
        EXPECT_EQ(shaking(), r.shake);
        letGo(r.button);
        frames(3);
        EXPECT_EQ(hero->state, MoveState::Default);
        EXPECT_EQ(configuration(), "Default");
        EXPECT_FALSE(shaking()) << "the shake stops when the sprint ends";
        // Another 0.6 s at rest, so that the next button is pressed on a hero who has finished
        // with the previous one.
        frames(30);
    }
}

// Walls outrank the sprint: with the near-walls flag up the configuration is the same whether he
// sprints or not, and once it drops the sprint decides again.
TEST_F(HeroGameStep, InFlightTheConfigurationFollowsTheSprintAndTheWalls) {
    takeOff();
    ASSERT_TRUE(hero->IsFlying());
    EXPECT_EQ(hero->state, MoveState::Fly);
    EXPECT_EQ(configuration(), "SuperFly");
    // High in the open air, clear of anything to crash into.
    hero->rigidbody->setPosition(hero->transform().position() + engine::Vec3{0.0f, 30.0f, 0.0f});
    // The position was given to the rigidbody; a frame lets the rest of the game catch up with it
    // before the configuration is read.
    frames(1);

    // Close to a wall for a step, then clear of it again.
    driver->flyNearWalls = true;
    // The flag is raised by hand for one step. Nothing here lowers it: after the second frame it
    // is down by itself, because no wall is near to raise it again.
    frames(1);
    EXPECT_EQ(configuration(), "SuperFlyNearWalls");
    frames(1);
    EXPECT_FALSE(driver->FlyNearWalls());
    EXPECT_EQ(configuration(), "SuperFly");

    hold("Sprint");
    frames(2);
    EXPECT_EQ(hero->state, MoveState::FlySprint);
    EXPECT_EQ(configuration(), "SuperFlySprint");
    // The same one-step wall contact with the sprint still held, so the fallback must now be the
    // sprint configuration and not plain flight.
    driver->flyNearWalls = true;
    frames(1);
    EXPECT_EQ(configuration(), "SuperFlyNearWalls");
    frames(1);
    EXPECT_EQ(configuration(), "SuperFlySprint") << "clear of the wall while sprinting";
    letGo("Sprint");
    frames(2);
    EXPECT_EQ(hero->state, MoveState::Fly);
    EXPECT_EQ(configuration(), "SuperFly");
}

// A dead body that still steps (not yet swapped for its ragdoll).
TEST_F(HeroGameStep, ADeadHerosCameraIsPutBackOnItsDeathModeEveryStep) {
    ASSERT_EQ(cameras->GetCurrentCameraMode()->Type(), CameraManager::Type::ThirdPerson);
    // Only the flag is set, with no damage dealt, so the body keeps stepping and the camera rule
    // can be watched on its own.
    hero->Dead = true;
    frames(1);
    EXPECT_EQ(cameras->GetCurrentCameraMode()->Type(), CameraManager::Type::Dead);
    // The mode is changed behind the hero's back, and the assertion below proves that the change
    // took. Without it the last check could pass on the death mode left from the frame before.
    cameras->SetMode(CameraManager::Type::ThirdPerson, false);
    ASSERT_EQ(cameras->GetCurrentCameraMode()->Type(), CameraManager::Type::ThirdPerson);
    frames(1);
    EXPECT_EQ(cameras->GetCurrentCameraMode()->Type(), CameraManager::Type::Dead);
    hero->Dead = false;
}

TEST_F(HeroGameStep, AboveTheFlightCeilingEachStepHurtsAndShowsTheDangerOverlay) {
    engine::GameObject& indicatorObject = game->world().activeScene()->createObject("Danger");
    engine::GameObject& overlay = indicatorObject.createChild("Overlay");
    // The overlay starts hidden, so that showing it is the work of the hero's steps.
    overlay.setActive(false);
    Game::DangerIndicator& danger = indicatorObject.addComponent<Game::DangerIndicator>();
    danger.Overlay = engine::Ref<engine::GameObject>(&overlay);
    // A frame for the new indicator to wake. The check after it makes sure that the shared
    // instance is this one, since that is the one the test reads.
    frames(1);
    ASSERT_EQ(Game::DangerIndicator::Instance(), &danger);

    takeOff();
    ASSERT_TRUE(hero->IsFlying());
    // The ceiling is brought down to a metre below him instead of flying him up to it, so he is
    // too high from the next step on.
    driver->MaxHigh = hero->transform().position().y - 1.0f;
    ASSERT_TRUE(hero->ToHighToFly());
    const float before = hero->Health.Current;
    // Five steps should cost OverHighDamagePerTic * 0.02 * 5, a tenth of that value. Regeneration
    // returns about 0.01 * 5 = 0.05 meanwhile, which the tolerance of 0.1 covers.
    frames(5);
    // The health's own regeneration gives back a hundredth a step.
    EXPECT_NEAR(before - hero->Health.Current, driver->OverHighDamagePerTic * kDelta * 5.0f, 0.1f);
    EXPECT_TRUE(danger.IsActive());

    // With the ceiling far above him the damage must end. Health may already be rising through
    // regeneration, hence "not less than" and not "equal".
    driver->MaxHigh = 1000.0f;
    const float below = hero->Health.Current;
    frames(2);
    EXPECT_GE(hero->Health.Current, below);
    EXPECT_FALSE(danger.IsActive());
}

// Fire is held through both rows. The attack has to vanish while the condition lasts and come back
// a frame after it ends, which shows that the button is still being read and only its result is
// dropped.
TEST_F(HeroGameStep, WalkingToACarOrSittingInOneDropsTheAttack) {
    Game::PlayerInteractionsManager* interactions = Game::PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    hold("Fire");
    frames(2);
    ASSERT_TRUE(driver->input.AttackState.Aim) << "on foot the held fire button attacks";
    struct Row {
        const char* what;
        bool walkingToCar;
        bool inVehicle;
    };
    for (const Row& r : {Row{"walking to a car", true, false}, Row{"in a vehicle", false, true}}) {
        SCOPED_TRACE(r.what);
        hero->MoveToCar = r.walkingToCar;
        interactions->inVehicle = r.inVehicle;
        // One frame is enough, because the attack state is rebuilt in each step and does not fade
        // out.
        frames(1);
        const Game::AttackState& attack = driver->input.AttackState;
        EXPECT_FALSE(attack.Aim);
        EXPECT_FALSE(attack.CanAttack);
        EXPECT_EQ(attack.MeleeAttackState, Game::MeleeAttackState::None);
        EXPECT_EQ(attack.RangedAttackState, Game::RangedAttackState::None);
        // Both flags are cleared whichever row set them, so the second row starts from an
        // attacking hero on foot again.
        hero->MoveToCar = false;
        interactions->inVehicle = false;
        frames(1);
        EXPECT_TRUE(driver->input.AttackState.Aim);
    }
    letGo("Fire");
}

TEST_F(HeroGameStep, ASprintInTheAirIsNoSprint) {
    hold("Sprint");
    frames(3);
    ASSERT_EQ(hero->state, MoveState::Sprint) << "on the ground the held sprint sprints";
    // The sprint is let go before the jump, so that the later press happens entirely in the air.
    letGo("Sprint");
    frames(3);
    hold("Jump");
    frames(1);
    letGo("Jump");
    // Waits up to a second for his feet to leave the ground. The loop may also end by running out
    // of tries, so the assertion after it is what tells the two apart.
    for (int i = 0; i < 50 && driver->AnimOnGround; ++i) frames(1);
    ASSERT_FALSE(driver->AnimOnGround);
    hold("Sprint");
    for (int i = 0; i < 5; ++i) {
        frames(1);
        // Checked in every frame: if he landed early, the held sprint would rightly count again
        // and the state check below would mean nothing.
        ASSERT_FALSE(driver->AnimOnGround);
        EXPECT_EQ(hero->state, MoveState::Default);
    }
    EXPECT_FALSE(shaking());
    letGo("Sprint");
}

TEST_F(HeroGameStep, TheFlightLoopIsTheDefaultBodysWithPitchAndVolumeByMoveAndHeight) {
    // This sound value is the factor 0.5 in the expected volumes below, and the volume the source
    // returns to after the flight.
    Game::SoundManager::instance().SetSoundValue(0.5f);
    Game::Player* defaultBody = players->DefaulPlayer().get();
    ASSERT_EQ(defaultBody, hero);
    const auto loop = engine::AudioClip::create("DefaultFlight", 2.0f);
    defaultBody->FlySounds = {loop};

    // A switched body with flight loops of its own.
    const engine::GameObject* bodyTemplate = game->world().templateObject(content::hero::kHeroTemplate);
    ASSERT_NE(bodyTemplate, nullptr);
    // Switching gives a second body. It gets a different flight clip of its own, so that playing
    // the wrong body's loop would show in the clip comparison.
    players->SwitchPlayer(*bodyTemplate);
    frames(1);
    Game::Player* switched = players->Player.get();
    ASSERT_NE(switched, defaultBody);
    switched->FlySounds = {engine::AudioClip::create("OwnFlight", 2.0f)};
    AnimationController* flyer = switched->gameObject().get<AnimationController>();
    engine::AudioSource* source = switched->AudioSource.get();
    ASSERT_TRUE(flyer && source);
    switched->setEnabled(false);  // the loop is stepped by hand
    // The disabled component no longer works out its move state, so the flight is written straight
    // into the field that Footsteps() goes by.
    switched->defMoveState = MoveState::Fly;

    struct Row {
        float forward, strafe, height;
    };
    const Row rows[] = {{0.0f, 0.0f, 0.0f}, {0.8f, -0.3f, 50.0f}, {-0.2f, 0.6f, 100.0f}};
    // A ceiling of 100 turns the heights in the rows into 0, a half and the whole of the way up.
    flyer->MaxHigh = 100.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.height);
        flyer->forwardAmount = r.forward;
        flyer->strafeAmount = r.strafe;
        switched->transform().setPosition({0.0f, r.height, 0.0f});
        switched->Footsteps();
        EXPECT_EQ(source->clip(), loop) << "the default body's loop";
        EXPECT_TRUE(switched->FlyingSound);
        // The stronger of the two move amounts, whatever its sign, plus the squared share of the
        // ceiling. In the second row m = 0.8 and h = 1 - 50/100 = 0.5, so the pitch is 0.8 + 0.25
        // * 0.75 = 0.9875 and the volume (0.8 + 0.25) * 0.5 = 0.525.
        const float m = std::max(std::fabs(r.forward), std::fabs(r.strafe));
        const float h = 1.0f - (100.0f - r.height) / 100.0f;
        EXPECT_NEAR(source->pitch(), m + h * h * 3.0f * 0.25f, 1e-5f);
        EXPECT_NEAR(source->volume(), (m + h * h) * 0.5f, 1e-5f);
    }

    // Out of flight the loop stops and the source is set back.
    switched->defMoveState = MoveState::Default;
    switched->Footsteps();
    EXPECT_FALSE(switched->FlyingSound);
    // The source may go on with some other sound, so it only has to be true that the flight loop
    // is not the one playing.
    EXPECT_FALSE(source->isPlaying() && source->clip() == loop);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

// The contacts are built by hand and passed straight to the handler, so layer, speed and the
// hero's condition are exact and no collision has to be staged.
TEST_F(HeroGameStep, OnlyContactsThatCountKnockHimDownAndTheCameraFollowsTheRagdollsHips) {
    engine::Scene& scene = *game->world().activeScene();
    struct Row {
        const char* what;
        const char* layer;
        bool swimming;
        bool superLanding;
        bool rope;
        bool knockedDown;
    };
    // Rows come in pairs that differ in one thing. Super landings, for example, spare him the wall
    // on "Default" but not the car on "BigDynamic", so both the layer and the ability count.
    const Row rows[] = {
        {"a car", "BigDynamic", false, false, false, true},
        {"a wall", "Default", false, false, false, true},
        {"a loose prop", "SmallDynamic", false, false, false, false},
        {"a car while he swims", "BigDynamic", true, false, false, false},
        {"a wall with super landings on", "Default", false, true, false, false},
        {"a car with super landings on", "BigDynamic", false, true, false, true},
        {"a car while he swings on the rope", "BigDynamic", false, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Read anew for each row, since a knock-down and the standing up after it may leave him
        // somewhere else.
        const engine::Vec3 at = hero->transform().position();
        engine::GameObject& other = scene.createObject("Other");
        other.setLayer(game->settings().layerFromName(r.layer));
        other.transform().setPosition(at + engine::Vec3{0.0f, 1.0f, 1.0f});
        engine::BoxCollider& box = other.addComponent<engine::BoxCollider>();
        // Coming at his front at 20 m/s: twice the knock-down threshold.
        engine::Contact contact;
        contact.collider = engine::Ref<engine::Collider>(&box);
        contact.gameObject = engine::Ref<engine::GameObject>(&other);
        contact.transform = engine::Ref<engine::Transform>(&other.transform());
        contact.relativeVelocity = {0.0f, 0.0f, -20.0f};
        const engine::ContactPoint point{at + engine::Vec3{0.0f, 1.0f, 0.3f}, {0.0f, 0.0f, -1.0f}, 0.0f, {}, {}};
        // The span only refers to the local point, which therefore has to outlive the handler call
        // below.
        contact.contacts = std::span<const engine::ContactPoint>(&point, 1);
        hero->IsSwiming = r.swimming;
        Game::SuperLandingAbility::SetEnabled(r.superLanding, driver);
        driver->ropeIsActive = r.rope;
        const float health = hero->Health.Current;

        hero->onContactBegin(contact);
        EXPECT_EQ(hero->currentRagdoll.alive(), r.knockedDown);
        if (r.knockedDown) {
            // The damage equals the closing speed here: 20 m/s takes 20 health.
            EXPECT_NEAR(health - hero->Health.Current, 20.0f, 1e-3f);
            ASSERT_NE(hero->GetRagdollHips(), nullptr);
            EXPECT_EQ(cameras->CameraTarget.get(), hero->GetRagdollHips()) << "the camera follows the hips";
            // He is stood up again and the ragdoll must be gone, or the next row would find one
            // alive and misread it as its own knock-down.
            hero->Resurrect(true);
            frames(2);
            ASSERT_FALSE(hero->currentRagdoll.alive());
        } else if (!r.rope) {
            EXPECT_FLOAT_EQ(hero->Health.Current, health) << "the contact is ignored";
        }
        hero->IsSwiming = false;
        Game::SuperLandingAbility::SetEnabled(false, driver);
        driver->ropeIsActive = false;
        // The obstacle is removed and a frame run, so it cannot touch him during the next row.
        game->world().destroy(other);
        frames(1);
    }
}

TEST_F(HeroGameStep, SprintingLowOnStaminaHePantsAfterTheCountdown) {
    // An audio source of the test's own, so that whether he pants can be read directly from it.
    engine::GameObject& lungs = hero->gameObject().createChild("Panting");
    engine::AudioSource& panting = lungs.addComponent<engine::AudioSource>();
    panting.setClip(engine::AudioClip::create("Panting", 1.0f));
    hero->StaminaAduioSource = engine::Ref<engine::AudioSource>(&panting);
    Game::CharacterStat& stamina = hero->stats.stamina;
    ASSERT_GT(stamina.Max, 0.0f);
    stamina.Current = stamina.Max * 0.1f;  // below 15 %, above a sprint's cost
    hold("Sprint");
    frames(2);
    ASSERT_EQ(hero->state, MoveState::Sprint);
    // The countdown runs by the physics step from TimeForStaminaSound (2 s).
    frames(static_cast<int>(hero->TimeForStaminaSound / kDelta) - 10);
    // About 92 steps, 1.84 s, have passed since the press, just short of the two seconds. The next
    // 15 bring it to about 2.14 s, past the end.
    EXPECT_FALSE(panting.isPlaying()) << "not before the countdown ends";
    frames(15);
    EXPECT_TRUE(panting.isPlaying());
    letGo("Sprint");
    frames(2);

    stamina.Current = stamina.Max * 0.5f;
    frames(1);
    EXPECT_FALSE(panting.isPlaying()) << "with stamina back the panting stops";

    // Without sprinting the countdown never runs down.
    stamina.Current = stamina.Max * 0.1f;
    // Some 120 steps, longer than the whole countdown, with stamina set low but no sprint: the
    // silence shows that low stamina alone does not start it.
    frames(static_cast<int>(hero->TimeForStaminaSound / kDelta) + 20);
    EXPECT_FALSE(panting.isPlaying());
}

TEST_F(HeroGameStep, InDeepWaterHeSwimsWithTheWaterRingOnTheSurfaceAndCannotAttack) {
    engine::ParticleSystem* ring = hero->WaterEffect.get();
    ASSERT_NE(ring, nullptr);
    frames(1);
    EXPECT_FALSE(ring->emission.enabled) << "dry";

    // A pool whose surface lies 2 m above his feet, deeper than his 1.6 m swimming offset.
    const engine::Vec3 feet = hero->transform().position();
    const float surface = feet.y + 2.0f;
    engine::GameObject& pool = game->world().activeScene()->createObject("Pool");
    pool.setLayer(game->settings().layerFromName("Water"));
    pool.transform().setPosition({feet.x, surface, feet.z});
    engine::BoxCollider& volume = pool.addComponent<engine::BoxCollider>();
    // Centre 2 m down and 4 m high: the box reaches from 4 m below the pool's origin up to the
    // origin itself, so the object's height is the water surface.
    volume.setCenter({0.0f, -2.0f, 0.0f});
    volume.setSize({10.0f, 4.0f, 10.0f});
    // A trigger lets him stand inside the volume; a solid box would push him out.
    volume.setIsTrigger(true);
    // Fire is held before he is found swimming, so the missing attack comes from the water and not
    // from an idle button.
    hold("Fire");
    frames(5);
    ASSERT_TRUE(hero->IsSwiming);
    EXPECT_TRUE(ring->emission.enabled);
    // Across the ground the ring keeps to the hero, but its height is the water's and not his.
    const engine::Vec3 at = ring->transform().position();
    const engine::Vec3 now = hero->transform().position();
    EXPECT_NEAR(at.x, now.x, 1e-4f);
    EXPECT_NEAR(at.y, surface, 1e-3f) << "on the surface";
    EXPECT_NEAR(at.z, now.z, 1e-4f);
    EXPECT_FALSE(driver->input.AttackState.Aim) << "a swimmer does not attack";
    EXPECT_FALSE(driver->input.AttackState.CanAttack);
    letGo("Fire");

    // The water drawn away from under him: dry again, the ring off.
    pool.transform().setPosition({feet.x + 50.0f, surface, feet.z});
    // The pool is 10 m wide, so 50 m aside leaves him well clear of it.
    frames(5);
    EXPECT_FALSE(hero->IsSwiming);
    EXPECT_FALSE(ring->emission.enabled);
}

TEST_F(HeroGameStep, TheCrosshairFollowsTheAutoAimTargetOnlyWhileTheFireButtonIsUp) {
    using Game::Character::CharacterController::TargetManager;
    TargetManager* aiming = TargetManager::Instance();
    ASSERT_NE(aiming, nullptr);
    ASSERT_TRUE(aiming->UseAutoAim);
    engine::GameObject& target = game->world().activeScene()->createObject("Target");
    struct Row {
        const char* what;
        bool target;
        bool firing;
        bool follows;
    };
    // The last row leaves fire up as well, so it shows that a free button is not enough without a
    // target.
    const Row rows[] = {
        {"a target, fire up", true, false, true},
        {"a target, firing", true, true, false},
        {"no target", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.firing) hold("Fire");
        frames(1);  // the input hub reads the button
        aiming->AutoAimTarget = engine::Ref<engine::Transform>(r.target ? &target.transform() : nullptr);
        // Both flags start as the opposite of what is expected, so the check passes only if the
        // step really writes them, to true as well as to false.
        aiming->MoveCrosshair = !r.follows;
        aiming->ColorCrosshair = !r.follows;
        // The step is called directly, right after the target and flags are set, so no other
        // update can change them in between.
        hero->onPhysicsStep();
        EXPECT_EQ(aiming->MoveCrosshair, r.follows);
        EXPECT_EQ(aiming->ColorCrosshair, r.follows);
        if (r.firing) letGo("Fire");
        frames(1);
    }
}

}  // namespace
