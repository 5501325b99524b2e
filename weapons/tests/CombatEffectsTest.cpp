/*
 * Checks the visual side of combat: timed effects, area effects that scale with a radius, splashes
 * at a hit point and the blood overlay. Starting a timed effect shows its visuals and sets a stop
 * time, and stepping frames lets that time pass, after which the effect hides what it showed. A
 * duration of 0 leaves the stop to the owner. Area effects start by themselves on their first
 * frame, so their fields are filled in before it. The splashes and the overlay are reached through
 * a static instance and act only when told of a hit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/SphereCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "weapons/effects/AreaVFX.hpp"
#include "weapons/effects/BaseObjectsVFX.hpp"
#include "weapons/effects/BloodSFX.hpp"
#include "weapons/effects/BloodScreenSplash.hpp"
#include "weapons/effects/SparksSFX.hpp"
#include "weapons/effects/TrailedComboVFX.hpp"

using namespace engine;

namespace {

class CombatEffects : public testkit::EngineTest {
protected:
    // Steps whole physics steps until the game time reaches t.
    void untilTime(float t) {
        while (time().now() < t - 1e-4f) frame();
    }
    // Gives a silent, empty system, so that playing or holding a particle can only come from the
    // effect under test. The flag is set too late to prevent the first play, hence the stop, and
    // clear removes what was already emitted.
    ParticleSystem& particles(GameObject& parent, const std::string& name) {
        ParticleSystem& p = parent.createChild(name).addComponent<ParticleSystem>();
        p.main.playOnAwake = false;
        p.stop();  // it woke playing
        p.clear();
        return p;
    }
};

TEST_F(CombatEffects, ARepeatedStartRestartsTheTimerOrExtendsItWhenStackable) {
    struct Case {
        bool stackable;
        float stopsAt;
    };
    // The effect lasts 5 s by default and is started again after 3 s. A restart counts from the
    // second start, 3 + 5 = 8, while a stackable one adds the two durations, 5 + 5 = 10.
    for (const Case& c : {Case{false, 8.0f}, Case{true, 10.0f}}) {
        SCOPED_TRACE(c.stackable);
        GameObject& o = object("FX");
        Game::BaseParticlesVFX& fx = o.addComponent<Game::BaseParticlesVFX>();
        ParticleSystem& glow = particles(o, "Glow");
        fx.ParticleEffects.emplace_back(&glow);
        fx.StackableDuration = c.stackable;
        const float t0 = time().now();
        fx.StartEffect();
        EXPECT_TRUE(glow.isPlaying());
        untilTime(t0 + 3.0f);
        fx.StartEffect();
        // The stop is bracketed: still active 0.1 s before the expected time, over 0.05 s after
        // it.
        untilTime(t0 + c.stopsAt - 0.1f);
        EXPECT_TRUE(fx.IsActive());
        untilTime(t0 + c.stopsAt + 0.05f);
        EXPECT_FALSE(fx.IsActive());
        EXPECT_FLOAT_EQ(fx.timeToStop, 0.0f);
        EXPECT_FALSE(glow.isEmitting()) << "stopping hides the particles";
        // Both cases use the same object name and particle names, so the first object is removed
        // before the next is built.
        world().destroyNow(o);
    }
}

TEST_F(CombatEffects, AnEffectWithoutDurationRunsUntilItsOwnerStopsIt) {
    Game::BaseFX& fx = object("FX").addComponent<Game::BaseFX>();
    fx.EffectDuration = 0.0f;
    fx.StartEffect();
    // 500 frames of 0.02 s are 10 s, twice the default duration, so an effect that fell back on
    // the default would have ended.
    frames(500);
    EXPECT_TRUE(fx.IsActive());
    fx.StopEffect();
    EXPECT_FALSE(fx.IsActive());
}

TEST_F(CombatEffects, EachVariantShowsAndHidesItsOwnVisuals) {
    GameObject& o = object("Combo");
    Game::TrailedComboVFX& combo = o.addComponent<Game::TrailedComboVFX>();
    ParticleSystem& loop = particles(o, "Loop");
    ParticleSystem& burst = particles(o, "Burst");
    TrailRenderer& trail = o.createChild("Trail").addComponent<TrailRenderer>();
    // Switched off beforehand, so finding it active later proves that the start switched it on.
    trail.gameObject().setActive(false);
    combo.ParticleEffects.emplace_back(&loop);
    combo.OneshotParticles.emplace_back(&burst);
    combo.Trails.emplace_back(&trail);
    // One start has to reach all three lists: the looping system plays, the one-shot system emits
    // a single particle and the trail's object is activated. The stop undoes the loop and the
    // trail.
    combo.StartEffect();
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(burst.particleCount(), 1) << "one particle per show";
    EXPECT_TRUE(trail.gameObject().activeSelf());
    combo.StopEffect();
    EXPECT_FALSE(loop.isEmitting());
    EXPECT_FALSE(trail.gameObject().activeSelf());

    GameObject& holder = object("Objects");
    Game::BaseObjectsVFX& objects = holder.addComponent<Game::BaseObjectsVFX>();
    GameObject& shield = holder.createChild("Shield");
    shield.setActive(false);
    objects.SceneObjects.emplace_back(&shield);
    objects.EffectDuration = 1.0f;
    objects.StartEffect();
    EXPECT_TRUE(shield.activeSelf());
    // 55 frames are 1.1 s, just past the duration of 1 s. No StopEffect call is made, so the
    // hiding comes from the timer.
    frames(55);
    EXPECT_FALSE(objects.IsActive());
    EXPECT_FALSE(shield.activeSelf()) << "the timed stop hides the objects";
}

TEST_F(CombatEffects, AnAreaEffectScalesItsParticlesToTheRadius) {
    struct Case {
        const char* label;
        Vec3 multiplier;
        bool sampled;  // follows a trigger of radius 3
        Vec3 scale;
    };
    // The scale is radius times multiplier on each axis, except that a multiplier of 0 leaves the
    // axis at 1: radius 3 with {1, 0, 1} gives {3, 1, 3}. The doubled case reaches 6 although
    // MaxRadius is 4, so that limit does not cap the final scale. Without a trigger the radius is
    // MinRadius, 1.5.
    const Case cases[] = {
        {"following a trigger, flat", {1, 0, 1}, true, {3, 1, 3}},
        {"following a trigger, doubled", {2, 2, 2}, true, {6, 6, 6}},
        {"its own start radius", {1, 1, 1}, false, {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& o = object("Area");
        SphereCollider& trigger = o.addComponent<SphereCollider>();
        trigger.setRadius(3.0f);
        Game::AreaVFX& fx = o.addComponent<Game::AreaVFX>();
        fx.ScaleMultiplier = c.multiplier;
        fx.MinRadius = 1.5f;
        fx.MaxRadius = 4.0f;
        if (c.sampled) fx.SampleCollider = Ref<SphereCollider>(&trigger);
        ParticleSystem& smoke = particles(o, "Smoke");
        fx.SceneObjects.emplace_back(&smoke.gameObject());
        // A scene object without a particle system must be tolerated and left out, which is why
        // the gathered list holds one entry and not two.
        fx.SceneObjects.emplace_back(&o.createChild("NoParticles"));
        // No StartEffect call is needed: the first frame starts the effect, gathers the particle
        // systems and applies the scale. The object list must therefore be complete by now.
        frame();
        EXPECT_TRUE(fx.IsActive()) << "active from its start";
        EXPECT_EQ(fx.particleSystems.size(), 1u);
        EXPECT_EQ(smoke.transform().localScale(), c.scale);
        world().destroyNow(o);
    }
}

TEST_F(CombatEffects, AnAreaEffectFollowsItsTriggerOrGrowsOnItsOwn) {
    GameObject& o = object("Area");
    SphereCollider& trigger = o.addComponent<SphereCollider>();
    trigger.setRadius(1.0f);
    Game::AreaVFX& follows = o.addComponent<Game::AreaVFX>();
    follows.SampleCollider = Ref<SphereCollider>(&trigger);
    follows.EffectDuration = 0.0f;
    ParticleSystem& a = particles(o, "A");
    follows.SceneObjects.emplace_back(&a.gameObject());

    GameObject& g = object("Grows");
    Game::AreaVFX& grows = g.addComponent<Game::AreaVFX>();
    grows.EffectDuration = 0.0f;
    grows.MinRadius = 1.0f;
    grows.MaxRadius = 2.0f;
    grows.GrowPerSecond = 1.0f;
    ParticleSystem& b = particles(g, "B");
    grows.SceneObjects.emplace_back(&b.gameObject());
    frame();
    // Changed after the start, to show that the radius is sampled again while the effect runs and
    // not just once.
    trigger.setRadius(2.5f);
    // 25 frames are 0.5 s, so growing by 1 per second takes the second effect from 1.0 to about
    // 1.5. The tolerance of 0.03 covers one step of 0.02 either way.
    frames(25);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 2.5f);
    EXPECT_NEAR(b.transform().localScale().x, 1.5f, 0.03f);
    frames(50);
    // Growth ends only once the limit has been reached, so the last step may overshoot by 1 per
    // second x 0.02 s = 0.02.
    EXPECT_LE(b.transform().localScale().x, 2.0f + 0.02f + 1e-4f) << "stops one step past its limit";
    // Activating again puts the radius back to MinRadius within the call, without waiting for a
    // frame.
    grows.ActivateFX();
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
}

TEST_F(CombatEffects, TheBloodSplashTakesAPooledTemplateOrPlaysItsOwnSystems) {
    // Needed for the second half, where a splash made from a template is taken from the pool and
    // counted there.
    object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
    GameObject& o = object("BloodSFX");
    ParticleSystem& own = particles(o, "Own");
    Game::BloodSFX& blood = o.addComponent<Game::BloodSFX>();
    ASSERT_EQ(Game::BloodSFX::Instance(), &blood);
    blood.Emit({1, 0, 1});
    EXPECT_TRUE(own.isPlaying()) << "no templates";
    EXPECT_EQ(o.transform().position(), Vec3(1, 0, 1));
    // Stopped by hand, so the later check can tell that a splash with a template leaves the
    // component's own systems alone.
    own.stop();

    GameObject& splash = object("Splash");
    splash.setActive(false);
    blood.BloodSFXPrefabs.emplace_back(&splash);
    blood.Emit({2, 0, 2});
    EXPECT_FALSE(own.isPlaying());
    Game::GlobalComponent::PoolManager& pools = Game::GlobalComponent::PoolManager::Instance();
    EXPECT_EQ(pools.ItemInUseCount, 1);
    // 245 frames are 4.9 s and the splash is still out. Ten more make 5.1 s, past the 5 s after
    // which it goes back to the pool.
    frames(245);
    EXPECT_EQ(pools.ItemInUseCount, 1);
    frames(10);
    EXPECT_EQ(pools.ItemInUseCount, 0) << "back after 5 s";
}

TEST_F(CombatEffects, TheSparksSplashPlaysItsSystemsAtTheSpot) {
    GameObject& o = object("SparksSFX");
    // The child system is built before the component is added, so it is already there when the
    // component wakes.
    ParticleSystem& own = particles(o, "Own");
    Game::SparksSFX& sparks = o.addComponent<Game::SparksSFX>();
    ASSERT_EQ(Game::SparksSFX::Instance(), &sparks);
    sparks.Emit({0, 3, 0});
    EXPECT_TRUE(own.isPlaying());
    EXPECT_EQ(o.transform().position(), Vec3(0, 3, 0));
}

TEST_F(CombatEffects, TheBloodOverlayFadesFromItsMaxAlphaOverTheFadeTime) {
    GameObject& o = object("BloodScreen");
    Image& image = o.addComponent<Image>();
    // Starts fully opaque, so the alpha of 0 after the first frame must come from the overlay
    // itself.
    image.setColor(Color{0.8f, 0.1f, 0.1f, 1.0f});
    Game::BloodScreenSplash& overlay = o.addComponent<Game::BloodScreenSplash>();
    ASSERT_EQ(Game::BloodScreenSplash::Instance(), &overlay);
    frame(0.1f);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f) << "nothing shown before a hit";
    overlay.Hit();
    struct Step {
        float dt;
        float alpha;
    };
    // The alpha is set from the time left, then the time runs on.
    const Step steps[] = {{0.1f, 0.5f}, {0.25f, 0.45f}, {0.25f, 0.325f}, {0.3f, 0.2f}, {0.1f, 0.05f}, {0.1f, 0.0f}};
    for (const Step& s : steps) {
        frame(s.dt);
        EXPECT_NEAR(image.alpha(), s.alpha, 1e-4f);
    }
    EXPECT_FLOAT_EQ(image.color().r, 0.8f) << "the colour is kept";
}

}  // namespace
