// Timed camera effects: their fades, the manager's one effect per kind, and
// what each does to a camera held still by the empty mode.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/effects/Earthquake.hpp"
#include "camera/effects/ExplosionCFX.hpp"
#include "camera/effects/Fall.hpp"
#include "camera/effects/FireKick.hpp"
#include "camera/effects/FractalNoise.hpp"
#include "camera/effects/No.hpp"
#include "camera/effects/Perlin.hpp"
#include "camera/effects/SmoothRandom.hpp"
#include "camera/effects/Spring.hpp"
#include "camera/effects/SprintShake.hpp"
#include "camera/effects/Stomp.hpp"
#include "camera/effects/Yes.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/math/Random.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game;
using engine::Vec3;
using engine::testkit::nearVec;

namespace {

// Every test here starts from a finished blend into the empty mode, so any later movement of the
// camera comes from the effect under test.
class CameraEffectsTest : public cameratest::CameraScene {
protected:
    // The rig with the camera held still by the empty mode.
    void SetUp() override {
        // The hero stands 5 m along z and gives the rig a transform to target. In the empty mode
        // the camera does not follow him.
        makeHero({0.0f, 0.0f, 5.0f});
        rig = buildRig(&heroObject->transform());
        rig.manager->SetMode(CameraManager::Type::None, true);
        // Runs the blend out before the pose is recorded; a blend still under way would later show
        // up as an offset of the effect. The limit of 100 frames keeps a blend that fails to end
        // from hanging the test.
        for (int i = 0; i < 100 && rig.manager->InTransition(); ++i) frame();
        still = rig.camera->transform().position();
        stillAngles = rig.camera->transform().eulerAngles();
    }
    Vec3 cameraPos() const { return rig.camera->transform().position(); }
    // The camera's Euler angle offsets from the still pose, each in (-180, 180].
    Vec3 angleOffset() const {
        // Euler angles may come back as 354 where a test means -6. Taking the shortest difference
        // from the still angle turns that into a signed offset, which the tests for upward pitch
        // depend on.
        const Vec3 a = rig.camera->transform().eulerAngles();
        return {engine::mathf::deltaAngle(stillAngles.x, a.x), engine::mathf::deltaAngle(stillAngles.y, a.y),
                engine::mathf::deltaAngle(stillAngles.z, a.z)};
    }

    cameratest::Rig rig;
    // The reference position for the offset checks. A test that changes the mode must record it
    // again, as the landing test does.
    Vec3 still;
    Vec3 stillAngles;
};

}  // namespace

TEST_F(CameraEffectsTest, FadeStatesAndWeightsFollowTheClock) {
    SprintShake* shake = EffectManager::Create<SprintShake>();
    ASSERT_NE(shake, nullptr);
    shake->Size = 0.0f;  // only the clock matters here
    shake->Play();
    struct Step {
        int frames;
        CameraEffect::FadeState state;
        float weight;
        bool playing;
    };
    // Length 1, fade-in 0.5, fade-out 0.5: f = 0.5 at 0.25 s, g = 0.5 at 0.75 s.
    for (const Step s : {Step{10, CameraEffect::FadeState::FadeIn, 0.375f, true},
                         Step{20, CameraEffect::FadeState::FadeOut, 0.375f, true},
                         Step{11, CameraEffect::FadeState::FadeOut, 0.0f, false}}) {
        frames(s.frames, 0.025f);
        EXPECT_EQ(shake->fadeState, s.state) << shake->timeout;
        EXPECT_NEAR(shake->FadeWeight(), s.weight, 0.03f) << shake->timeout;
        EXPECT_EQ(shake->Playing(), s.playing) << shake->timeout;
    }
    // Looping restarts at the end instead of stopping.
    shake->Loop = true;
    // Playing again rewinds the effect that has just run out, so the same instance serves for the
    // looping case.
    shake->Play();
    // 60 default frames of 0.02 s make 1.2 s. One restart after 1 s leaves the clock near 0.2,
    // which is why the limit below is 0.3.
    frames(60);
    EXPECT_TRUE(shake->Playing());
    EXPECT_LT(shake->timeout, 0.3f);
}

TEST_F(CameraEffectsTest, AFadeLongerThanTheEffectIsCutToItsLength) {
    Earthquake* quake = EffectManager::Create<Earthquake>();
    quake->FadeIn = 2.0f;
    quake->FadeOut = 0.0f;
    // Play does the cutting, so both fades have to be set before it. The next check reads the
    // shortened value before a single frame has run.
    quake->Play();
    EXPECT_FLOAT_EQ(quake->FadeIn, 1.0f);
    // 45 frames are 0.9 s, and 0.9 of a fade cut to 1 s is 0.9. Against the uncut 2 s it would be
    // 0.45.
    frames(45);
    EXPECT_EQ(quake->fadeState, CameraEffect::FadeState::FadeIn) << "fading in for the whole second";
    EXPECT_NEAR(quake->fadeInNormalized, 0.9f, 0.02f);
}

TEST_F(CameraEffectsTest, EachKindExistsOnceOnTheManagersObject) {
    // The call by enum value and the call by class must lead to the same instance, whichever comes
    // first.
    CameraEffect* first = EffectManager::Create(EffectManager::Type::SprintShake);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EffectManager::Create(EffectManager::Type::SprintShake), first);
    EXPECT_EQ(EffectManager::Create<SprintShake>(), first);
    EXPECT_EQ(&first->gameObject(), &rig.effects->gameObject());
    EXPECT_NE(dynamic_cast<ExplosionCFX*>(EffectManager::Create(EffectManager::Type::Explosion)), nullptr);
    No* no = EffectManager::Create<No>();
    Yes* yes = EffectManager::Create<Yes>();
    // Both pointers are cast to the shared base because pointers to two unrelated effect classes
    // cannot be compared directly.
    EXPECT_NE(static_cast<CameraEffect*>(no), static_cast<CameraEffect*>(yes)) << "a nod is not a head shake";
    EXPECT_EQ(EffectManager::Create<No>(), no);
    // A value outside the known kinds gives null and adds nothing to the list.
    EXPECT_EQ(EffectManager::Create(static_cast<EffectManager::Type>(42)), nullptr);
    // The four are the sprint shake, the explosion, the head shake and the nod. The repeated
    // requests above returned existing effects and so do not count.
    EXPECT_EQ(rig.effects->Effects().size(), 4u);
}

TEST_F(CameraEffectsTest, StopAllHaltsEveryEffectWithoutItsStop) {
    struct Counting : SprintShake {
        int stops = 0;
        void OnStop() override { ++stops; }
    };
    // This subclass is not made through Create, so the test does the steps by hand: add it to the
    // manager's object, register it, then Init before Play.
    Counting& counting = rig.effects->gameObject().addComponent<Counting>();
    rig.effects->Register(&counting);
    counting.Init();
    counting.Play();
    SprintShake* shake = EffectManager::Create<SprintShake>();
    shake->Play();
    // Three frames are 0.06 s, far from the end of a 1 s effect, so if both have stopped
    // afterwards it is StopAll that stopped them.
    frames(3);
    rig.effects->StopAll();
    EXPECT_FALSE(counting.Playing());
    EXPECT_FALSE(shake->Playing());
    EXPECT_EQ(counting.stops, 0);
    // The counterpart: a direct Stop does call OnStop, once. That shows the zero above is due to
    // StopAll and not to a hook that is never reached.
    counting.Play();
    counting.Stop();
    EXPECT_EQ(counting.stops, 1);
}

TEST_F(CameraEffectsTest, AShakeLeavesNoDriftWhenItEnds) {
    SprintShake* shake = EffectManager::Create<SprintShake>();
    shake->Size = 5.0f;
    shake->Play();
    float largest = 0.0f;
    // 60 frames are 1.2 s, so the loop covers the whole effect and some frames after its end.
    for (int i = 0; i < 60; ++i) {
        frame();
        const Vec3 d = angleOffset();
        largest = std::max({largest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    }
    EXPECT_FALSE(shake->Playing());
    // Without this check an effect that did nothing at all would pass the drift checks below.
    EXPECT_GT(largest, 0.01f) << "it did shake";
    // The step that ends the effect runs a hair past the fade-out, at a weight near 0.
    EXPECT_TRUE(nearVec(angleOffset(), {}, 0.01f)) << "the offsets are removed as the weight reaches 0";
    EXPECT_TRUE(nearVec(cameraPos(), still, 1e-5f));
}

TEST_F(CameraEffectsTest, AHeadShakeSwingsTheYawAndANodThePitch) {
    No* no = EffectManager::Create<No>();
    no->Angle = 10.0f;
    no->Speed = 10.0f;
    // With both fades at zero the weight is 1 from the first step, so the expected angle is the
    // bare sine.
    no->FadeIn = 0.0f;
    no->FadeOut = 0.0f;
    no->Play();
    frames(5);  // 0.1 s at full weight: 10 * sin(1)
    // The expected value uses the effect's own clock instead of a literal 0.1, so rounding in the
    // summed frame times does not matter. It comes to about 8.4 degrees.
    EXPECT_NEAR(angleOffset().y, 10.0f * std::sin(no->timeout * 10.0f), 0.01f);
    EXPECT_NEAR(angleOffset().x, 0.0f, 1e-3f);
    // 55 frames in total are 1.1 s, which ends the head shake before the nod starts; otherwise
    // both would turn the camera at once.
    frames(50);
    EXPECT_FALSE(no->Playing());

    Yes* yes = EffectManager::Create<Yes>();
    yes->Angle = 10.0f;
    yes->FadeIn = 0.0f;
    yes->FadeOut = 0.0f;
    yes->Play();
    frames(5);
    EXPECT_NEAR(angleOffset().x, 10.0f * std::sin(yes->timeout * 10.0f), 0.05f);
    EXPECT_TRUE(nearVec(cameraPos(), still, 1e-4f)) << "held where it was when the nod began";
}

TEST_F(CameraEffectsTest, AHeavyShotKicksTheViewUpAndItSettlesBack) {
    FireKick* kick = EffectManager::Create<FireKick>();
    kick->KickTime = 0.2f;
    kick->KickAngle = 6.0f;
    kick->FadeIn = 0.0f;
    kick->FadeOut = 0.0f;
    kick->Play();
    frames(5);  // 0.1 s: half way up, eased
    // Half way through the kick time t is 0.5, and t + t² - t³ gives 0.625, so the pitch is -3.75
    // degrees.
    EXPECT_NEAR(angleOffset().x, -6.0f * (0.5f + 0.25f - 0.125f), 0.05f) << "negative pitch looks up";
    frames(5);
    EXPECT_NEAR(angleOffset().x, -6.0f, 0.05f);
    // The kick peaks at 0.2 s and has the rest of the effect to come back. 55 frames in total, 1.1
    // s, lie past the end.
    frames(45);
    EXPECT_FALSE(kick->Playing());
    EXPECT_NEAR(angleOffset().x, 0.0f, 0.01f);
}

TEST_F(CameraEffectsTest, TheLandingDipIsCappedByTheImpactSpeed) {
    // The dip is an offset on where the mode puts the camera: follow the hero again.
    rig.manager->SetMode(CameraManager::Type::ThirdPerson, true);
    // Three seconds let the blend and the follow motion settle. The reference is then taken again,
    // because the pose from SetUp belongs to the empty mode.
    seconds(3.0f);
    still = cameraPos();
    Fall* fall = EffectManager::Create<Fall>();
    fall->Mass = 1.0f;
    // Without stiffness or damping nothing slows the spring, so one frame of force carries it
    // beyond the cap in every case: 100 m/s for 0.02 s is already 2 m.
    fall->Strength = 0.0f;
    fall->Damping = 0.0f;
    fall->Force = 100.0f;
    fall->ForceFrames = 1;
    fall->FadeIn = 0.0f;
    fall->FadeOut = 0.0f;
    struct Case {
        float impact;
        float cap;
    };
    for (const Case c : {Case{20.0f, 2.0f}, Case{5.0f, 1.0f}, Case{-3.0f, 0.0f}}) {
        // The impact speed has to be in place before Play, since the cap for that run is derived
        // from it. A negative speed gives a cap of 0, so the camera does not dip.
        fall->ImpactVelocity = c.impact;
        fall->Play();
        frames(10);  // the spring runs away at 100 m/s: the dip is the cap
        EXPECT_FLOAT_EQ(fall->DistanceMax, c.cap) << c.impact;
        EXPECT_NEAR(cameraPos().y, still.y - c.cap, 1e-4f) << c.impact;
        // The same instance is replayed for each case, so it must run out first: 70 frames are 1.4
        // s.
        frames(60);
        EXPECT_FALSE(fall->Playing());
    }
}

TEST_F(CameraEffectsTest, AStompBouncesTheCameraOnItsSpring) {
    Stomp* stomp = EffectManager::Create<Stomp>();
    stomp->Mass = 1.0f;
    stomp->Distance = 0.5f;
    stomp->Strength = 100.0f;
    stomp->Damping = 0.0f;
    stomp->FadeIn = 0.0f;
    stomp->FadeOut = 0.0f;
    stomp->Play();
    frame();
    // One spring step from 0.5: v = -100 * 0.5 * 0.02 = -1, x = 0.5 - 0.02 = 0.48; at full the camera rises by x.
    EXPECT_NEAR(stomp->spring.distance, 0.48f, 1e-5f);
    EXPECT_NEAR(cameraPos().y, still.y + 0.48f, 1e-4f);
}

TEST_F(CameraEffectsTest, AnExplosionPushesAlongTheLineToItAndShakes) {
    ExplosionCFX* blast = EffectManager::Create<ExplosionCFX>();
    // The position must be set before Play, which works out the direction from the camera to the
    // blast and normalises it: 10 m along x becomes (1, 0, 0).
    blast->position = still + Vec3{10.0f, 0.0f, 0.0f};
    blast->Mass = 1.0f;
    blast->Distance = 1.0f;
    blast->Strength = 0.0f;
    blast->FadeIn = 0.0f;
    blast->FadeOut = 0.0f;
    blast->Play();
    EXPECT_TRUE(nearVec(blast->v0, {1.0f, 0.0f, 0.0f}, 1e-5f));
    frame();
    // A spring at rest at 1 with no stiffness stays at 1: the camera moves 1 along v0.
    EXPECT_TRUE(nearVec(cameraPos(), still + Vec3{1.0f, 0.0f, 0.0f}, 1e-4f));
}

TEST_F(CameraEffectsTest, AnEffectPlacedInTheSceneRegistersItselfWhenItStarts) {
    engine::GameObject& placed = object("Placed");
    SprintShake& shake = placed.addComponent<SprintShake>();
    EXPECT_FALSE(rig.effects->IsRegistered(shake));
    // Adding the component does not register it; that happens when it starts, in the first frame.
    // The same start gives it the view camera.
    frame();
    EXPECT_TRUE(rig.effects->IsRegistered(shake));
    EXPECT_EQ(shake.viewCamera.get(), rig.camera);
    // Delete takes the effect off the manager's list at once, without waiting for a frame.
    shake.Delete();
    EXPECT_FALSE(rig.effects->IsRegistered(shake));
}

TEST(CameraEffectMath, TheSpringFollowsItsLaw) {
    Spring spring;
    spring.Setup(2.0f, 1.0f, 8.0f, 1.0f);
    // The force goes into the velocity as it is, not divided by the mass of 2: the velocity
    // becomes 1, not 0.5.
    spring.AddForce(1.0f);
    spring.Calculate(0.1f);
    // force = -8 * 1 - 1 * 1 = -9; a = -4.5; v = 1 - 0.45 = 0.55; x = 1 + 0.055.
    EXPECT_FLOAT_EQ(spring.springForce, -9.0f);
    EXPECT_FLOAT_EQ(spring.acceleration, -4.5f);
    EXPECT_FLOAT_EQ(spring.velocity, 0.55f);
    EXPECT_FLOAT_EQ(spring.distance, 1.055f);
}

TEST(CameraEffectMath, GradientNoiseIsZeroOnTheLatticeSmoothAndBounded) {
    // A fixed seed gives the same gradients on each run, so the bounds below cannot fail by
    // chance.
    engine::Random random(7);
    Perlin perlin(random);
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i) * 0.173f, y = static_cast<float>(i) * 0.311f;
        largest = std::max(largest, std::fabs(perlin.Noise(x, y)));
        // A step of 0.001 may change the value by less than 0.01, which limits the slope to about
        // 10 and would expose a jump at a cell border.
        EXPECT_LT(std::fabs(perlin.Noise(x + 0.001f, y) - perlin.Noise(x, y)), 0.01f) << "smooth";
    }
    EXPECT_LE(largest, 1.0f);
    EXPECT_GT(largest, 0.1f);
    // Gradient noise multiplies each corner's gradient by the distance to that corner, so at whole
    // coordinates the result is 0 whatever the seed.
    EXPECT_FLOAT_EQ(perlin.Noise(3.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(perlin.Noise(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(perlin.Noise(1.0f, 2.0f, 3.0f), 0.0f);
    // The fractal sums repeat for the same input and stay finite.
    FractalNoise fractal(1.27f, 2.04f, 8.36f, perlin);
    // Exact equality is intended: a call must leave behind no state that changes the next one.
    EXPECT_EQ(fractal.HybridMultifractal(0.4f, 15.7f, 0.65f), fractal.HybridMultifractal(0.4f, 15.7f, 0.65f));
    EXPECT_TRUE(std::isfinite(fractal.BrownianMotion(0.4f, 15.7f)));
    EXPECT_TRUE(std::isfinite(fractal.RidgedMultifractal(0.4f, 15.7f, 1.0f, 2.0f)));
}
