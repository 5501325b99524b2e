/*
 * Checks which state a layer plays, how far it has played and with what clip weights, for
 * transitions, exit times, blends, speeds, blend trees, nested state machines and direct requests.
 * A test builds a controller from JSON, sets parameters on an animator, steps frames and reads
 * state info and clip weights; no bones are involved. A plain frame() lasts 0.02 s, and with clips
 * of 1 s normalised time equals seconds played. A transition found by its conditions starts at the
 * end of an update, while play() and crossfades take effect at the next one, and the expected
 * times rely on that difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/testing/AnimationFixture.hpp"

using namespace engine;

namespace {

class AnimStates : public testkit::AnimationTest {
protected:
    // The first frame (1-based) after which the layer plays `state`; 0 when it never does within `frames`.
    int frameReaching(Animator& a, const char* state, int frames, float dt,
                      const std::function<void(int frame)>& before = {}) {
        for (int f = 1; f <= frames; ++f) {
            // Runs ahead of the update, so a parameter set for frame f already counts in frame f.
            if (before) before(f);
            frame(dt);
            if (a.currentStateInfo(0).isName(state)) return f;
        }
        // Frames count from 1, so 0 cannot be mistaken for a real frame and fails any comparison
        // with an expected one.
        return 0;
    }

    // Weight of the clip named `clip` among the layer's current and next clips.
    float clipWeight(Animator& a, const char* clip) {
        // Adds up, since the same clip may be played by both states of a transition. A clip that
        // is not listed contributes nothing and reads as 0, so callers need not know whether
        // unused clips are reported.
        float w = 0.0f;
        std::vector<AnimatorClipInfo> infos;
        a.currentClips(0, infos);
        for (const AnimatorClipInfo& i : infos)
            if (i.clip->name == clip) w += i.weight;
        // The vector is reused, which relies on the call replacing its contents, also when there
        // is no next state; clips left over from the current state would otherwise be counted
        // twice.
        a.nextClips(0, infos);
        for (const AnimatorClipInfo& i : infos)
            if (i.clip->name == clip) w += i.weight;
        return w;
    }
};

// All durations are 0, so one frame is enough to see which transition was taken. The order of
// Idle's list matters, as it settles ties, and Run, Back and Jump have no transitions of their
// own.
const char* const kConditions = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Mode", "type": "int"},
                 {"name": "Armed", "type": "bool"}, {"name": "Jump", "type": "trigger"}],
  "clips": [{"name": "Loop", "length": 1, "loop": true}],
  "layers": [{"name": "Base", "stateMachine": {
    "states": [
      {"name": "Idle", "clip": "Loop", "transitions": [
        {"to": "Walk", "duration": 0, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
        {"to": "Aim", "duration": 0, "conditions": [{"parameter": "Armed", "mode": "If"}]},
        {"to": "Run", "duration": 0, "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 2}]},
        {"to": "Back", "duration": 0, "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": -0.5},
                                                     {"parameter": "Mode", "mode": "NotEqual", "threshold": 0}]}]},
      {"name": "Walk", "clip": "Loop", "transitions": [
        {"to": "Idle", "duration": 0, "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]},
      {"name": "Aim", "clip": "Loop", "transitions": [
        {"to": "Idle", "duration": 0, "conditions": [{"parameter": "Armed", "mode": "IfNot"}]}]},
      {"name": "Run", "clip": "Loop"},
      {"name": "Back", "clip": "Loop"},
      {"name": "Jump", "clip": "Loop"}],
    "anyStateTransitions": [{"to": "Jump", "duration": 0, "conditions": [{"parameter": "Jump", "mode": "If"}]}]}}]})";

}  // namespace

TEST_F(AnimStates, TransitionsAreTakenWhenAllTheirConditionsHold) {
    AnimatorController& c = controller(kConditions);
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // The threshold case depends on comparing as float: 0.1f is slightly greater than 0.1 as a
    // double, so a comparison in double would wrongly go to Walk. In "one of two conditions" Mode
    // is still 0, which fails NotEqual 0 and keeps Back closed although the speed is low enough.
    // In "both conditions" Mode is 1 and not 2, as 2 would match the earlier Run.
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"float above", [](Animator& a) { a.setFloat("Speed", 0.2f); }, "Walk"},
        {"float at the threshold is not above", [](Animator& a) { a.setFloat("Speed", 0.1f); }, "Idle"},
        {"bool", [](Animator& a) { a.setBool("Armed", true); }, "Aim"},
        {"int equal", [](Animator& a) { a.setInt("Mode", 2); }, "Run"},
        {"int other", [](Animator& a) { a.setInt("Mode", 3); }, "Idle"},
        {"both conditions",
         [](Animator& a) {
             a.setFloat("Speed", -1.0f);
             a.setInt("Mode", 1);
         },
         "Back"},
        {"one of two conditions", [](Animator& a) { a.setFloat("Speed", -1.0f); }, "Idle"},
        {"first listed wins",
         [](Animator& a) {
             a.setBool("Armed", true);
             a.setFloat("Speed", 0.2f);
         },
         "Walk"},
        {"any state goes first",
         [](Animator& a) {
             a.setTrigger("Jump");
             a.setFloat("Speed", 0.2f);
         },
         "Jump"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The controller is shared, but parameters belong to the animator, so a new one per case
        // starts again from the defaults in Idle.
        Animator& a = animated(c, k.name);
        k.set(a);
        frame();
        EXPECT_TRUE(a.currentStateInfo(0).isName(k.expected));
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimStates, ATriggerIsConsumedByTheTransitionAndOtherwiseStaysSet) {
    Animator& a = animated(controller(kConditions));
    a.setBool("Armed", true);
    frame();
    ASSERT_TRUE(a.currentStateInfo(0).isName("Aim"));
    // No transition from Aim tests the trigger, but the any-state one does.
    a.setTrigger("Jump");
    // Setting the trigger changes nothing by itself; it stays readable until an update takes a
    // transition that tests it.
    EXPECT_TRUE(a.isTriggerSet(Animator::stringToHash("Jump")));
    frame();
    EXPECT_TRUE(a.currentStateInfo(0).isName("Jump"));
    EXPECT_FALSE(a.isTriggerSet(Animator::stringToHash("Jump")));
    // An any-state transition does not lead back into the state it left
    // from (it would restart it): the trigger waits, unused.
    a.setTrigger("Jump");
    frames(3);
    // Jump was entered at time 0 at the end of its update, and three frames of 0.02 s then make
    // 0.06. Had the waiting trigger restarted the state, the time would be lower.
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.06f, 1e-5f);
    EXPECT_TRUE(a.isTriggerSet(Animator::stringToHash("Jump")));
}

// Exit times below 1 are looked at once per cycle, when playback passes them;
// from 1 on, once normalised time has reached them.
TEST_F(AnimStates, ExitTimeTransitionsStartWhenPlaybackPassesTheExitTime) {
    struct Case {
        float exitTime;
        bool loop;
        int conditionFrom;  // first frame with the condition true; 0: no condition
        int expected;
    };
    // Frame f covers the time from (f - 1) * 0.1 to f * 0.1, so 1.25 is passed in frame 13. The
    // last case separates the two rules: at frame 16 the time is 1.6, past 1.05, and the
    // transition is taken at once, where a check once per cycle would wait for 2.05. The exit
    // times other than 0 fall in the middle of a frame, so rounding in the summed 0.1 s steps
    // cannot shift a crossing to the next frame.
    const Case cases[] = {
        {0.75f, true, 0, 8},    // passes 0.75 in (0.7, 0.8]
        {0.0f, true, 0, 1},     // the first step includes the start
        {1.55f, true, 0, 16},   // 1.55 in the second cycle
        {0.25f, true, 1, 3},    // condition already true
        {0.25f, true, 6, 13},   // missed 0.25 in the first cycle: waits for 1.25
        {0.25f, false, 6, 13},  // a clip that holds its end still counts cycles
        {1.05f, true, 16, 16},  // past 1: taken as soon as the condition holds
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("exit " + std::to_string(k.exitTime) + " from " + std::to_string(k.conditionFrom));
        // Without conditionFrom the transition gets no conditions at all and depends on the exit
        // time alone; Go is declared but not tested. B has no clip, as only the frame of arrival
        // matters.
        const std::string json = std::string(R"({"parameters": [{"name": "Go", "type": "bool"}],
          "clips": [{"name": "Second", "length": 1, "loop": )") +
                                 (k.loop ? "true" : "false") + R"(}],
          "layers": [{"name": "Base", "stateMachine": {"states": [
            {"name": "A", "clip": "Second", "transitions": [{"to": "B", "duration": 0, "hasExitTime": true,
              "exitTime": )" + std::to_string(k.exitTime) +
                                 (k.conditionFrom ? R"(, "conditions": [{"parameter": "Go", "mode": "If"}])" : "") +
                                 R"(}]}, {"name": "B"}]}}]})";
        Animator& a = animated(controller(json));
        const int reached = frameReaching(a, "B", 30, 0.1f, [&](int f) {
            // Go stays true from that frame on, so what delays the transition afterwards is the
            // exit time and not the condition.
            if (k.conditionFrom && f >= k.conditionFrom) a.setBool("Go", true);
        });
        EXPECT_EQ(reached, k.expected);
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimStates, ATransitionBlendsTheStatesOverItsDuration) {
    struct Case {
        // Spliced into the transition's JSON as it stands, so it has to be a valid run of members
        // without a comma at either end.
        const char* duration;  // JSON members
        float seconds;         // what that makes
        int frames;            // frames of 0.02 s the blend takes
    };
    // 0.09 s fixed; a share of 0.475 of the 0.4 s source: 0.19 s.
    const Case cases[] = {{R"("duration": 0.09, "fixedDuration": true)", 0.09f, 5},
                          {R"("duration": 0.475, "fixedDuration": false)", 0.19f, 10}};
    // Both durations end halfway through a frame, 0.09 / 0.02 = 4.5 and 0.19 / 0.02 = 9.5, so the
    // blend ends in the 5th and the 10th frame whatever the rounding.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.duration);
        Animator& a = animated(controller(std::string(R"({"parameters": [{"name": "Go", "type": "trigger"}],
          "clips": [{"name": "ClipA", "length": 0.4, "loop": true}, {"name": "ClipB", "length": 1, "loop": true}],
          "layers": [{"name": "Base", "stateMachine": {"states": [
            {"name": "A", "clip": "ClipA", "transitions": [{"to": "B", "offset": 0.25, )") +
                                          k.duration + R"(, "conditions": [{"parameter": "Go", "mode": "If"}]}]},
            {"name": "B", "clip": "ClipB"}]}}]})"));
        a.setTrigger("Go");
        frame();  // the transition starts at the end of this update
        ASSERT_TRUE(a.isInTransition(0));
        EXPECT_EQ(a.transitionProgress(0), 0.0f);
        EXPECT_TRUE(a.nextStateInfo(0).isName("B"));
        EXPECT_FLOAT_EQ(a.nextStateInfo(0).normalizedTime, 0.25f) << "the destination starts at the offset";
        // At progress 0 the source still has the whole weight, although the destination is already
        // reported as the next state.
        EXPECT_FLOAT_EQ(clipWeight(a, "ClipA"), 1.0f);
        // Stops one frame before the end. In the fixed case the last step seen here is f = 4 with
        // progress 0.08 / 0.09, about 0.89, and the two clip weights must add up to 1 in each
        // step.
        for (int f = 1; f < k.frames; ++f) {
            frame();
            const float expected = 0.02f * static_cast<float>(f) / k.seconds;
            ASSERT_TRUE(a.isInTransition(0)) << "frame " << f;
            EXPECT_NEAR(a.transitionProgress(0), expected, 1e-5f);
            EXPECT_NEAR(clipWeight(a, "ClipB"), expected, 1e-5f);
            EXPECT_NEAR(clipWeight(a, "ClipA"), 1.0f - expected, 1e-5f);
            EXPECT_TRUE(a.currentStateInfo(0).isName("A"));
        }
        // This frame passes the end of the duration: the destination becomes the current state
        // with full weight, and the slot for the next state is empty again.
        frame();
        EXPECT_FALSE(a.isInTransition(0));
        EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
        EXPECT_FLOAT_EQ(clipWeight(a, "ClipB"), 1.0f);
        EXPECT_FALSE(a.nextStateInfo(0).valid());
        world().destroyNow(a.gameObject());
    }
}

// One second passes in each case, so the expected time is stateSpeed * parameter * animatorSpeed /
// length. A 0.4 s clip gives 1 / 0.4 = 2.5, and a 2 s clip at state speed 2 gives 1. Normalised
// time is not wrapped at the end of a cycle.
TEST_F(AnimStates, NormalisedTimeCountsCyclesAndFollowsEverySpeed) {
    struct Case {
        float length, stateSpeed, parameter, animatorSpeed, expected;  // after 4 frames of 0.25 s
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, {0.4f, 1.0f, 1.0f, 1.0f, 2.5f}, {2.0f, 2.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, 0.5f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 3.0f, 3.0f}, {1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.length) + " " + std::to_string(k.stateSpeed) + " " + std::to_string(k.parameter) +
                     " " + std::to_string(k.animatorSpeed));
        Animator& a = animated(controller(R"({"parameters": [{"name": "Mul", "type": "float", "default": 1}],
          "clips": [{"name": "C", "length": )" +
                                          std::to_string(k.length) + R"(, "loop": true}],
          "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S", "clip": "C", "speed": )" +
                                          std::to_string(k.stateSpeed) + R"(, "speedParameter": "Mul"}]}}]})"));
        a.setFloat("Mul", k.parameter);
        a.setSpeed(k.animatorSpeed);
        frames(4, 0.25f);
        const AnimatorStateInfo info = a.currentStateInfo(0);
        EXPECT_NEAR(info.normalizedTime, k.expected, 1e-5f);
        // The length is the clip's own and does not shrink with speed: it stays 2 in the case with
        // state speed 2.
        EXPECT_FLOAT_EQ(info.length, k.length);
        EXPECT_TRUE(info.loop);
        // Holds only the parameter's share; in the case with state speed 2 it is still 1.
        EXPECT_EQ(info.speedMultiplier, k.parameter);
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimStates, OneDimensionalBlendTreesShareWeightBetweenNeighbours) {
    Animator& a = animated(controller(R"({"parameters": [{"name": "F", "type": "float"}],
      "clips": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
                {"name": "Run", "length": 0.5, "loop": true}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Move", "blendTree": {"type": "1D",
        "parameter": "F", "children": [{"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 1},
                                       {"clip": "Run", "threshold": 2}]}}]}}]})"));
    struct Case {
        float f, idle, walk, run, length;
    };
    // Below the first and above the last threshold the end clip takes everything. At 1.25 Walk
    // gets 0.75 and Run 0.25, so the length is 0.75 * 1 + 0.25 * 0.5 = 0.875.
    const Case cases[] = {{-1.0f, 1, 0, 0, 2},
                          {0.0f, 1, 0, 0, 2},
                          {0.5f, 0.5f, 0.5f, 0, 1.5f},
                          {1.0f, 0, 1, 0, 1},
                          {1.25f, 0, 0.75f, 0.25f, 0.875f},
                          {3.0f, 0, 0, 1, 0.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.f);
        // All cases run on one animator and jump between distant values, so the weights must
        // follow the current parameter at once, without smoothing from the case before.
        a.setFloat("F", k.f);
        frame();
        EXPECT_NEAR(clipWeight(a, "Idle"), k.idle, 1e-6f);
        EXPECT_NEAR(clipWeight(a, "Walk"), k.walk, 1e-6f);
        EXPECT_NEAR(clipWeight(a, "Run"), k.run, 1e-6f);
        EXPECT_NEAR(a.currentStateInfo(0).length, k.length, 1e-6f) << "a blend lasts its weighted length";
    }
}

TEST_F(AnimStates, TwoDimensionalBlendTreesWeighByTheNearestSamples) {
    Animator& a =
        animated(controller(R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"}],
      "clips": [{"name": "Still", "length": 1}, {"name": "Right", "length": 1}, {"name": "Left", "length": 1},
                {"name": "Ahead", "length": 1}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Move", "blendTree": {"type": "2D",
        "parameters": ["X", "Y"], "children": [{"clip": "Still", "position": [0, 0]}, {"clip": "Right", "position": [1, 0]},
          {"clip": "Left", "position": [-1, 0]}, {"clip": "Ahead", "position": [0, 1]}]}}]}}]})"));
    struct Case {
        float x, y, still, right, left, ahead;
    };
    // The first three points lie exactly on a sample, which must then take all the weight; the two
    // at half a unit lie midway between Still and a neighbour and split evenly.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0},           {1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 1}, {0.5f, 0, 0.5f, 0.5f, 0, 0},
        {-0.5f, 0, 0.5f, 0, 0.5f, 0}, {3, 0, 0, 1, 0, 0},  // outside the samples: the nearest side takes it all
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        a.setFloat("X", k.x);
        a.setFloat("Y", k.y);
        frame();
        EXPECT_NEAR(clipWeight(a, "Still"), k.still, 1e-5f);
        EXPECT_NEAR(clipWeight(a, "Right"), k.right, 1e-5f);
        EXPECT_NEAR(clipWeight(a, "Left"), k.left, 1e-5f);
        EXPECT_NEAR(clipWeight(a, "Ahead"), k.ahead, 1e-5f);
    }
    // Between samples the weights still add up to 1, and each is in [0, 1].
    a.setFloat("X", 0.3f);
    a.setFloat("Y", 0.6f);
    frame();
    // For a point inside the samples only properties are checked and not exact shares, so the way
    // of weighing may change as long as the total is kept and the nearer Ahead outweighs Left on
    // the far side.
    const float sum = clipWeight(a, "Still") + clipWeight(a, "Right") + clipWeight(a, "Left") + clipWeight(a, "Ahead");
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_GT(clipWeight(a, "Ahead"), clipWeight(a, "Left"));
}

// Ground's transition names the machine Air and not a state, so it has to resolve to Air's
// default, Glide. Glide's way back leads out of its machine to a state of the parent.
const char* const kMachines =
    R"({"parameters": [{"name": "Fly", "type": "trigger"}, {"name": "Land", "type": "trigger"}],
  "clips": [{"name": "C", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "stateMachine": {
    "states": [{"name": "Ground", "clip": "C", "transitions": [
      {"to": "Air", "duration": 0, "conditions": [{"parameter": "Fly", "mode": "If"}]}]}],
    "stateMachines": [{"name": "Air", "defaultState": "Glide", "states": [
      {"name": "Glide", "clip": "C", "transitions": [{"to": "Ground", "duration": 0,
        "conditions": [{"parameter": "Land", "mode": "If"}]}]}]}]}}]})";

TEST_F(AnimStates, SubStateMachinesAreEnteredAtTheirDefaultAndNamedByPath) {
    Animator& a = animated(controller(kMachines));
    frame();
    EXPECT_TRUE(a.currentStateInfo(0).isName("Ground"));
    EXPECT_TRUE(a.currentStateInfo(0).isName("Base Layer.Ground"));
    a.setTrigger("Fly");
    frame();
    // A copy taken while Glide plays, so the checks below do not depend on later updates.
    const AnimatorStateInfo info = a.currentStateInfo(0);
    EXPECT_TRUE(info.isName("Glide"));
    EXPECT_TRUE(info.isName("Base Layer.Air.Glide"));
    EXPECT_FALSE(info.isName("Air.Glide")) << "a partial path is no name of the state";
    // The hash covers the full path including the layer's name, so states of the same name in
    // different machines stay distinct.
    EXPECT_EQ(info.fullPathHash, Animator::stringToHash("Base Layer.Air.Glide"));
    a.setTrigger("Land");
    frame();
    EXPECT_TRUE(a.currentStateInfo(0).isName("Ground"));
}

TEST_F(AnimStates, PlayJumpsAndCrossFadeBlendsAtTheNextUpdate) {
    Animator& a = animated(controller(kMachines));
    EXPECT_TRUE(a.play("Glide", 0, 0.5f));
    EXPECT_TRUE(a.currentStateInfo(0).isName("Ground")) << "a request applies at the next update";
    frame();
    EXPECT_TRUE(a.currentStateInfo(0).isName("Glide"));
    // The jump is applied at the start of the update and the state then advances in that same
    // update: 0.5 + 0.02. A transition found by its conditions would still stand at its starting
    // time here.
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.52f, 1e-5f);

    // Takes the hash of the short name, so states can be requested by id as well as by text. The
    // 0.04 s are seconds and not a share of the clip's length.
    EXPECT_TRUE(a.crossFadeInFixedTime(Animator::stringToHash("Ground"), 0.04f));
    frame();
    ASSERT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.nextStateInfo(0).isName("Ground"));
    // These two frames alone make up the 0.04 s of the fade, so it must be over after them.
    frames(2);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Ground"));
    EXPECT_FALSE(a.isInTransition(0));

    // An unknown state is refused immediately through the return value and a warning, without
    // waiting for the next update as a valid request does.
    EXPECT_FALSE(a.play("Nowhere"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "no state with id"));
}

// layerIndex() answers an unknown name with -1, and queries accept such an index: they log an
// error and give an empty result, so a caller may pass it on without a check of its own.
TEST_F(AnimStates, BadLayerIndicesAreLoggedAndReadEmpty) {
    Animator& a = animated(controller(kMachines));
    EXPECT_EQ(a.layerCount(), 1);
    EXPECT_EQ(a.layerIndex("Base Layer"), 0);
    EXPECT_EQ(a.layerIndex("Arms"), -1);
    EXPECT_FALSE(a.currentStateInfo(3).valid());
    EXPECT_FALSE(a.isInTransition(-1));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "layer index 3 is outside [0, 1)"));
}
