/*
 * Checks how many particles are alive, and which state a system is in, as time advances. One
 * helper builds every system with the same rate and lifetime, so a count can be predicted from the
 * number of frames. Playing, emitting, paused and stopped are separate questions: a system that
 * has ceased to emit still plays until its last particle dies. The tests drive this through whole
 * engine frames, through simulate(), or through calls such as emit() and stop() that act at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

// Frames of 1/8 s with 8 particles a second and a lifetime of 1 s: one
// particle per frame, each living exactly 8 frames, all in exact binary fractions.
constexpr float kFrame = 0.125f;

class RenderParticles : public testkit::EngineTest {
protected:
    RenderParticles() { engine.addModule(std::make_unique<RenderSystem>(engine)); }

    ParticleSystem& system(const char* name = "Effect", bool playOnAwake = true, Transform* parent = nullptr) {
        // With a parent the object is created beneath it, which the tests on children and
        // inherited scale need.
        GameObject& o = parent ? parent->gameObject().createChild(name) : object(name);
        ParticleSystem& ps = o.addComponent<ParticleSystem>();
        ps.main.startLifetime = 1.0f;
        ps.emission.rateOverTime = 8.0f;
        // The component starts playing as soon as it is added, before its settings can be changed.
        // Clearing the flag therefore comes too late for this start and the system has to be
        // stopped as well. The cleared flag still matters for later activations.
        if (!playOnAwake) {
            ps.main.playOnAwake = false;
            ps.stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        }
        return ps;
    }
    void step(int n = 1) { frames(n, kFrame); }
};

}  // namespace

TEST_F(RenderParticles, TheCountFollowsTheRateAndTheLifetime) {
    ParticleSystem& ps = system();
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    // The count grows by one a frame up to 8. From the ninth frame on, one particle dies for each
    // one born.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8};
    for (int n : expected) {
        step();
        EXPECT_EQ(ps.particleCount(), n) << "after frame " << time().frame();
    }
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(RenderParticles, MaxParticlesCapsTheCount) {
    ParticleSystem& ps = system();
    // Eight frames would give 8 particles without the cap. emit() obeys it too, so the 10
    // requested on a full system are dropped.
    ps.main.maxParticles = 5;
    step(8);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(RenderParticles, ALargeFrameEmitsTheParticlesThatWouldStillBeAlive) {
    ParticleSystem& ps = system();
    // The limit on a frame's length has to be raised first, or the 3 seconds would be cut short.
    // They emit 24 particles at 8 a second, of which the 16 older ones are already dead.
    engine.time().setMaxDelta(10.0f);
    frame(3.0f);
    EXPECT_EQ(ps.particleCount(), 8) << "only those born in the last second are left";
}

TEST_F(RenderParticles, ANonLoopingSystemStopsEmittingAfterItsDurationAndStopsWhenEmpty) {
    ParticleSystem& ps = system();
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    // Four frames make up the 0.5 s duration and give four particles. The one born in frame n dies
    // in frame n + 8, so frame 11 leaves one and frame 12 none, and the system then stops by
    // itself.
    step(4);
    EXPECT_EQ(ps.particleCount(), 4);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "plays on while particles live";
    step(7);
    EXPECT_EQ(ps.particleCount(), 1);
    EXPECT_TRUE(ps.isPlaying());
    step();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(RenderParticles, StopEmittingLetsParticlesDieWhileStopAndClearEndsAtOnce) {
    ParticleSystem& a = system("A");
    ParticleSystem& b = system("B");
    step(4);
    // Both systems hold four particles at this point. Only the mode differs: one keeps them to the
    // end of their lives, the other drops them immediately.
    a.stop(true, ParticleSystemStopBehavior::StopEmitting);
    b.stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(a.particleCount(), 4);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(a.isEmitting());
    EXPECT_EQ(b.particleCount(), 0);
    EXPECT_TRUE(b.isStopped());
    // The youngest particle was born in frame 4 and is gone in frame 12, which these eight frames
    // reach.
    step(8);
    EXPECT_TRUE(a.isStopped());
    EXPECT_EQ(a.particleCount(), 0);
    // Playing again starts a new cycle.
    a.play();
    step(2);
    EXPECT_EQ(a.particleCount(), 2);
}

TEST_F(RenderParticles, TheEmissionSwitchStopsNewParticlesOnly) {
    ParticleSystem& ps = system();
    step(3);
    // Time spent with emission off is not made up for: after two silent frames and one active
    // frame the count is 4, not 6. Six frames are too few for any particle to die.
    ps.emission.enabled = false;
    step(2);
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_TRUE(ps.isPlaying());
    ps.emission.enabled = true;
    step();
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(RenderParticles, EmitAddsParticlesEvenToAStoppedSystem) {
    ParticleSystem& ps = system("Hits", false);
    // emit() works without play(). The system counts as playing because it has particles to age,
    // but the rate does not start.
    ps.emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // After seven frames the particles are 0.875 s old. The eighth brings them to their lifetime
    // of 1 s, and the emptied system stops again.
    step(7);
    EXPECT_EQ(ps.particleCount(), 3);
    step();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(RenderParticles, BurstsFireAtTheirTimeInEveryCycle) {
    ParticleSystem& ps = system();
    // No steady emission, so the counts below come from the bursts alone.
    ps.emission.rateOverTime = 0.0f;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.5f;
    ps.emission.bursts = {{0.0f, 5}, {0.25f, 2}};
    std::vector<int> counts;
    // Ten frames last 1.25 s, a quarter second into the second cycle. The last two counts
    // therefore repeat the first two.
    for (int i = 0; i < 10; ++i) {
        step();
        counts.push_back(ps.particleCount());
    }
    // 5 at 0 and 2 at 0.25 (alive to 0.5 and 0.75); the next cycle starts at 1.0.
    EXPECT_EQ(counts, (std::vector<int>{5, 7, 7, 2, 2, 0, 0, 0, 5, 7}));
}

TEST_F(RenderParticles, SimulateFastForwardsAndLeavesTheSystemPaused) {
    ParticleSystem& ps = system();
    step(2);
    // Half a second is four more frames' worth: 2 + 4 = 6 particles.
    ps.simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 6);
    EXPECT_TRUE(ps.isPaused());
    step(3);
    EXPECT_EQ(ps.particleCount(), 6) << "paused systems do not advance";
    // play() on a paused system carries on from where it was, so the count goes to 7 and does not
    // start over.
    ps.play();
    step();
    EXPECT_EQ(ps.particleCount(), 7);

    // The last argument asks for a restart: the 7 particles are dropped, and 0.25 s from zero
    // gives 2.
    ps.simulate(0.25f, true, true);
    EXPECT_EQ(ps.particleCount(), 2) << "a restart begins from nothing";
}

TEST_F(RenderParticles, SimulateWithUnscaledTimeKeepsAnEffectRunningWhileTheGameIsPaused) {
    ParticleSystem& scaled = system("Scaled");
    ParticleSystem& overlay = system("Overlay");
    overlay.main.useUnscaledTime = true;
    ParticleSystem& driven = system("Driven");
    engine.time().setScale(0.0f);
    step();  // the new scale applies from the next frame
    // The starting counts are taken after the frame in which the scale takes effect, so only the
    // three frozen frames are compared.
    const int scaledBefore = scaled.particleCount();
    const int overlayBefore = overlay.particleCount();
    const int drivenBefore = driven.particleCount();
    for (int i = 0; i < 3; ++i) {
        step();
        // The unscaled step is still 0.125 s, one particle per call. simulate() leaves the system
        // paused, yet a later call advances it again, and passing false for the restart lets the
        // particles add up.
        driven.simulate(time().unscaledDelta(), true, false);
    }
    EXPECT_EQ(scaled.particleCount(), scaledBefore);
    EXPECT_EQ(overlay.particleCount(), overlayBefore + 3);
    EXPECT_EQ(driven.particleCount(), drivenBefore + 3);
}

TEST_F(RenderParticles, WithChildrenReachesTheActiveDescendants) {
    // All three start out stopped, so a playing system below must have been reached by play().
    // They form a chain, with `hidden` two levels under the root.
    ParticleSystem& root = system("Root", false);
    ParticleSystem& child = system("Child", false, &root.transform());
    ParticleSystem& hidden = system("Hidden", false, &child.transform());
    hidden.gameObject().setActive(false);

    root.play(false);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_TRUE(child.isStopped());
    // Returns the root to stopped, so the next play() begins from the same state for parent and
    // child.
    root.stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);

    root.play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(hidden.isStopped()) << "inactive objects are not played";
    step(2);
    // Clearing removes the particles, the child's included, but does not stop anything, so the
    // empty root still counts as alive.
    root.clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(root.isAlive());
    // Ends emission only. With no particles left, a single frame is enough for the system to
    // finish.
    root.stop();
    step();
    EXPECT_FALSE(root.isAlive());
}

TEST_F(RenderParticles, DeactivationClearsAndReactivationPlaysOnAwakeAgain) {
    ParticleSystem& ps = system();
    step(5);
    // The particles go the moment the object is deactivated, without waiting for a frame.
    ps.gameObject().setActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
    step(2);
    ps.gameObject().setActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // One particle after one frame: neither the five old ones nor the two frames spent inactive
    // carry over.
    step();
    EXPECT_EQ(ps.particleCount(), 1);
}

TEST_F(RenderParticles, TheScalingModeDecidesWhichScaleApplies) {
    GameObject& parent = object("Area");
    parent.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    ParticleSystem& ps = system("Ring", true, &parent.transform());
    ps.transform().setLocalScale({3.0f, 1.0f, 3.0f});
    struct Case {
        ParticleSystemScalingMode mode;
        Vec3 particles, shape;
    };
    // The parent's 2 times the system's own (3, 1, 3) gives (6, 2, 6) for the whole hierarchy, and
    // the local mode leaves the parent out. The shape mode scales only the area particles start
    // from and keeps the particles at their own size.
    const Case cases[] = {
        {ParticleSystemScalingMode::Hierarchy, {6, 2, 6}, {6, 2, 6}},
        {ParticleSystemScalingMode::Local, {3, 1, 3}, {3, 1, 3}},
        {ParticleSystemScalingMode::Shape, {1, 1, 1}, {6, 2, 6}},
    };
    for (const Case& c : cases) {
        // The mode is read when the scale is asked for, so one system can go through all three
        // cases without a frame between them.
        ps.main.scalingMode = c.mode;
        EXPECT_EQ(ps.particleScale(), c.particles);
        EXPECT_EQ(ps.shapeScale(), c.shape);
    }
}
