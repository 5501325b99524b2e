/*
 * Checks small scene effects: objects that switch themselves off after a delay or a touch,
 * particle emission tied to enabling, and a camera post effect. The tests drive them by switching
 * objects on and off, by running 0.02 s frames and by calling the trigger handler directly. For
 * the post effect they read the recorded blits, so no picture is compared. What an effect does at
 * enabling matters throughout, and several tests therefore set values while the object is off, or
 * switch it off and on afterwards.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/effects/DelayedDisableObject.hpp"
#include "world/effects/EmitOnEnable.hpp"
#include "world/effects/FadeOutParticles.hpp"
#include "world/effects/PostEffectDrawingCrosshatch.hpp"
#include "world/effects/TouchEff.hpp"

using namespace engine;

namespace {

class Effects : public testkit::EngineTest {};

TEST_F(Effects, ADelayedDisableSwitchesItsObjectOffAfterItsDelayFromEachEnabling) {
    GameObject& now = object("Now");
    now.addComponent<Game::DelayedDisableObject>();
    GameObject& later = object("Later");
    // The object is off while Delay is set, so the switching on below already works with 0.5 s.
    later.setActive(false);
    later.addComponent<Game::DelayedDisableObject>().Delay = 0.5f;
    later.setActive(true);
    frame();
    EXPECT_FALSE(now.activeSelf()) << "a delay of 0 switches off on the first frame";
    // With the frame above this makes 21 frames, 0.42 s of the 0.5; ten more reach 0.62 s.
    frames(20);
    EXPECT_TRUE(later.activeSelf());
    frames(10);
    EXPECT_FALSE(later.activeSelf());
    later.setActive(true);
    frames(20);
    EXPECT_TRUE(later.activeSelf()) << "a new full delay";
}

TEST_F(Effects, ParticleEmissionFollowsTheObjectAndFadesOutAfterItsTwoTimers) {
    GameObject& sparks = object("Sparks");
    ParticleSystem& sparkSystem = sparks.addComponent<ParticleSystem>();
    sparks.addComponent<Game::EmitOnEnable>();
    sparks.setActive(false);
    EXPECT_FALSE(sparkSystem.emission.enabled);
    sparks.setActive(true);
    EXPECT_TRUE(sparkSystem.emission.enabled);

    GameObject& smoke = object("Smoke");
    ParticleSystem& smokeSystem = smoke.addComponent<ParticleSystem>();
    Game::FadeOutParticles& fade = smoke.addComponent<Game::FadeOutParticles>();
    fade.DelayBeforeFade = 0.4f;
    fade.StartedFadeProgress = 0.4f;
    // The timers restart at an enabling, so the object goes off and on to begin with the two
    // values just set.
    smoke.setActive(false);
    smoke.setActive(true);
    smokeSystem.play();
    // The two timers run one after the other, 0.4 + 0.4 = 0.8 s. 35 frames are 0.7 s, before the
    // end; ten more make 0.9 s, after it.
    frames(35);
    EXPECT_TRUE(smokeSystem.emission.enabled);
    frames(10);
    EXPECT_FALSE(smokeSystem.emission.enabled) << "0.8 s after the enabling";
    EXPECT_GT(smokeSystem.particleCount(), 0) << "what was emitted lives on";

    // A second enabling must undo the finished fade: emission is on again and both timers are back
    // at their full 0.4.
    smoke.setActive(false);
    smoke.setActive(true);
    smokeSystem.play();
    EXPECT_TRUE(smokeSystem.emission.enabled);
    EXPECT_FLOAT_EQ(fade.delayTimer, 0.4f);
    EXPECT_FLOAT_EQ(fade.fadeOutProgress, 0.4f);
}

TEST_F(Effects, TheCrosshatchDrawsThroughItsMaterialWithABoundedClockAndOneSharedWidth) {
    // The shader has to be registered before the first frame; without it the effect only copies
    // the picture, as the next test shows.
    render().shaders().add(Game::PostEffectDrawingCrosshatch::ShaderName);
    screen().setResolution(640, 360, true);
    GameObject& eye = object("GameCamera");
    eye.addComponent<Camera>();
    Game::PostEffectDrawingCrosshatch& hatch = eye.addComponent<Game::PostEffectDrawingCrosshatch>();
    hatch.Width = 3.0f;
    frame();
    ASSERT_EQ(render().blits().size(), 1u);
    const BlitRecord first = render().blits()[0];
    // Stops the test here on null, because the checks below read through this pointer.
    ASSERT_NE(first.material, nullptr);
    EXPECT_FLOAT_EQ(first.material->getFloat("_Distortion"), 3.0f);
    // One 0.02 s frame on top of a clock that starts at 1.
    EXPECT_FLOAT_EQ(first.material->getFloat("_TimeX"), 1.02f);
    EXPECT_EQ(first.material->getVector("_ScreenResolution"), Vec4(640, 360, 0, 0));

    // A static value, set through the class: it takes the place of the 3.0 this instance holds in
    // Width.
    Game::PostEffectDrawingCrosshatch::ChangeWidth = 5.0f;
    frame();
    EXPECT_FLOAT_EQ(render().blits()[0].material->getFloat("_Distortion"), 5.0f);

    // 200 frames of 1 s each would carry an unbounded clock past 200, so the range check below
    // fails unless it wraps or resets.
    frames(200, 1.0f);
    EXPECT_GE(hatch.timeX, 0.0f);
    EXPECT_LE(hatch.timeX, 100.0f);

    hatch.setEnabled(false);
    EXPECT_EQ(hatch.material(), nullptr) << "the material goes with the disabling";
}

TEST_F(Effects, TheCrosshatchCopiesWithoutItsShaderAndSwitchesOffWithoutImageEffects) {
    GameObject& eye = object("GameCamera");
    eye.addComponent<Camera>();
    eye.addComponent<Game::PostEffectDrawingCrosshatch>();
    frame();
    ASSERT_EQ(render().blits().size(), 1u);
    EXPECT_EQ(render().blits()[0].material, nullptr) << "a plain copy";

    // Cleared before the second effect exists, so that one meets the lack of support from its
    // first frame.
    render().supportsImageEffects = false;
    GameObject& other = object("OtherCamera");
    other.addComponent<Camera>();
    Game::PostEffectDrawingCrosshatch& off = other.addComponent<Game::PostEffectDrawingCrosshatch>();
    frame();
    EXPECT_FALSE(off.enabled());
}

TEST_F(Effects, OnlyThePlayerSwitchesATouchEffectOff) {
    GameObject& effect = object("Effect");
    Game::TouchEff& touch = effect.addComponent<Game::TouchEff>();
    GameObject& car = object("Car");
    BoxCollider& carBox = car.addComponent<BoxCollider>();
    touch.onTriggerBegin(carBox);
    EXPECT_TRUE(effect.activeSelf());
    GameObject& hero = object("Hero");
    hero.setTag("Player");
    // The handler gets only a collider, so the tag has to be on the object that carries it.
    touch.onTriggerBegin(hero.addComponent<BoxCollider>());
    EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
