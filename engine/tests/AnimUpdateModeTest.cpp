/*
 * Checks which clock moves an animator, at which point of the frame it moves, and what becomes of
 * its state when it is disabled, copied or left without its system. The tests share one controller
 * text whose clip lasts a second, so normalized time also reads as clip seconds played. Most of
 * them build an animator from the fixture, change its settings, run frames of 0.02 s and compare
 * the state time. The last test uses a fixture without the animation module and steps the animator
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

using namespace engine;

namespace {

// One looping second, walking 1 m per second.
const char* const kWalk = R"({"parameters": [{"name": "Go", "type": "trigger"}],
  "clips": [{"name": "Walk", "length": 1, "loop": true, "root": {"position": {"z": [[0, 0], [1, 1]]}}}],
  "layers": [{"name": "Base", "stateMachine": {"states": [
    {"name": "Idle", "clip": "Walk", "transitions": [{"to": "Other", "duration": 0,
      "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Other", "clip": "Walk"}]}}]})";

// Reads the animator's time in the update and the late update of each frame.
class Watcher : public Behaviour {
public:
    // Must be set before the first frame, because both callbacks use it without a null check.
    Animator* animator = nullptr;
    // Each callback adds one reading per frame, so the same index in both lists means the same
    // frame.
    std::vector<float> inUpdate, inLate;
    void onUpdate() override { inUpdate.push_back(animator->currentStateInfo(0).normalizedTime); }
    void onPostUpdate() override { inLate.push_back(animator->currentStateInfo(0).normalizedTime); }
};

class AnimUpdateModes : public testkit::AnimationTest {};

}  // namespace

TEST_F(AnimUpdateModes, EachModeRunsOnItsOwnClock) {
    AnimatorController& c = controller(kWalk);
    struct Case {
        AnimatorUpdateMode mode;
        float scale;
        // Five frames give 0.1 s on the unscaled clock; at scale 0.5 the normal clock gives 5 *
        // 0.01 = 0.05.
        float expectedTime;  // after 5 frames of 0.02 s
        // Half scale still expects 1 m/s, since distance and frame time shrink together: 0.01 m in
        // 0.01 s.
        float expectedVelocity;
    };
    const Case cases[] = {
        {AnimatorUpdateMode::Normal, 1.0f, 0.1f, 1.0f},         {AnimatorUpdateMode::Normal, 0.5f, 0.05f, 1.0f},
        {AnimatorUpdateMode::Normal, 0.0f, 0.0f, 0.0f},  // paused: frame time 0, velocity 0
        {AnimatorUpdateMode::UnscaledTime, 0.0f, 0.1f, 1.0f},   {AnimatorUpdateMode::AnimatePhysics, 1.0f, 0.1f, 1.0f},
        {AnimatorUpdateMode::AnimatePhysics, 0.0f, 0.0f, 0.0f},  // no physics steps while paused
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.mode)) + " at scale " + std::to_string(k.scale));
        time().setScale(k.scale);
        frame();  // a new scale applies from the next frame
        // Created after the scale has taken hold, so the five counted frames run wholly at the
        // scale of this row.
        Animator& a = animated(c);
        a.setUpdateMode(k.mode);
        frames(5);
        EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, k.expectedTime, 1e-5f);
        EXPECT_NEAR(a.velocity().z, k.expectedVelocity, 1e-4f);
        // The next row gets a fresh animator that starts from time 0.
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimUpdateModes, PerFrameAnimatorsUpdateAfterTheUpdateAndBeforeTheLateUpdate) {
    Animator& a = animated(controller(kWalk));
    Watcher& w = a.gameObject().addComponent<Watcher>();
    w.animator = &a;
    frames(3);
    ASSERT_EQ(w.inUpdate.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The update still sees the time of the frame before (0, 0.02, 0.04), while the late
        // update sees the new one (0.02, 0.04, 0.06).
        EXPECT_NEAR(w.inUpdate[i], 0.02f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(w.inLate[i], 0.02f * static_cast<float>(i + 1), 1e-5f);
    }
}

TEST_F(AnimUpdateModes, DisablingResetsTheAnimatorUnlessItKeepsItsState) {
    AnimatorController& c = controller(kWalk);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Animator& a = animated(c);
        a.setKeepStateOnDisable(keep);
        // The transition has duration 0, so five frames are ample to leave Idle for Other.
        a.setTrigger("Go");
        frames(5);
        ASSERT_TRUE(a.currentStateInfo(0).isName("Other"));
        a.gameObject().setActive(false);
        EXPECT_FALSE(a.isInitialized());
        frames(2);
        a.gameObject().setActive(true);
        EXPECT_TRUE(a.isInitialized());
        // Checked before another frame runs, so this is the state that enabling itself restored:
        // Idle after a reset, Other when kept.
        EXPECT_EQ(a.currentStateInfo(0).isName("Other"), keep);
        // Disabled animators are not updated.
        a.setEnabled(false);
        // The comparison below is exact, because a disabled animator's time must not move at all.
        const float before = a.currentStateInfo(0).normalizedTime;
        frames(3);
        EXPECT_EQ(a.currentStateInfo(0).normalizedTime, before);
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimUpdateModes, AnInstantiatedAnimatorPlaysOnItsOwnFromTheStart) {
    Animator& a = animated(controller(kWalk));
    a.setSpeed(2.0f);
    a.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    a.setApplyRootMotion(false);
    frames(5);
    GameObject& copy = world().instantiate(a.gameObject());
    Animator& b = *copy.get<Animator>();
    EXPECT_EQ(b.controller(), a.controller());
    EXPECT_EQ(b.speed(), 2.0f);
    EXPECT_EQ(b.updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_FALSE(b.applyRootMotion());
    frames(5);
    // The copy runs 5 frames * 0.02 s * speed 2 = 0.2 from zero; the original has 10 frames behind
    // it and reads 0.4.
    EXPECT_NEAR(b.currentStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    EXPECT_EQ(engine.module<AnimationSystem>()->animatorCount(), 2u);
}

class AnimWithoutModule : public testkit::EngineTest {
protected:
    AnimWithoutModule() : EngineTest({}, false) {}
};

TEST_F(AnimWithoutModule, AnAnimatorInAnEngineWithoutTheModuleWarnsOnceAndStaysStill) {
    std::unique_ptr<AnimatorController> c = AnimatorController::fromText(kWalk, "Walk.json");
    GameObject& o = object("Lonely");
    Animator& a = o.addComponent<Animator>();
    a.setController(c.get());
    // Switching the object off and on enables the animator a second time, yet the warning count
    // below must stay at one.
    o.setActive(false);
    o.setActive(true);
    frames(3);
    EXPECT_EQ(a.currentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "the engine has no AnimationSystem module"));
    // Tools can still drive it by hand.
    a.update(0.25f);
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.25f, 1e-6f);
}
