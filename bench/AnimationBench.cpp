// A frame of 200 animated humanoids: a two-layer controller (a locomotion
// blend tree with root motion and footstep events under an upper-body aiming
// layer), a look-at and a left-hand goal set in every IK pass, and a driver
// writing damped parameters each frame. A steady-state frame must allocate
// nothing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/HumanoidRig.hpp"
#include "engine/animation/IkHandler.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Transform.hpp"

namespace AnimationBenchProbe {

// Counters sit at namespace scope because the benchmark function reads them while Walker
// instances, owned by their game objects, write them.
std::uint64_t g_steps = 0;  // footstep events received
std::uint64_t g_ikPasses = 0;

// Feeds the animator and places head and hand in its IK pass.
class Walker final : public engine::Behaviour, public engine::IkHandler {
    ENGINE_TYPE(Walker)
    engine::Animator* animator = nullptr;
    // Angle in radians fed to the sine; each walker is given a different start value.
    float phase = 0.0f;
    // Keeps the target within 0 to 1, the span of the Forward thresholds. At 0.02 radians a frame
    // a full swing from idle to run and back takes about 314 frames, so the blend weights keep
    // changing during the measurement.
    void onUpdate() override {
        phase += 0.02f;
        const float target = 0.5f + 0.5f * std::sin(phase);
        animator->setFloat(kForward, target, 0.1f, 0.02f);
        // The aim target jumps between 0 and 1 when Forward's target crosses 0.5, the Walk
        // threshold; the damping time of 0.2 spreads the jump over several frames.
        animator->setFloat(kAim, target > 0.5f ? 1.0f : 0.0f, 0.2f, 0.02f);
    }
    void onIkPass(engine::Animator& a, int layer) override {
        // Layer 1 is "Upper", the one layer of the controller with ikPass set. The count checked
        // after the run relies on this guard letting one pass per animator and frame through.
        if (layer != 1) return;
        ++g_ikPasses;
        // Read anew in each pass because the clips' root motion moves the body; the offsets below
        // are added along world axes.
        const engine::Vec3 at = a.transform().position();
        a.setLookAtPosition(at + engine::Vec3(1.0f, 1.6f, 3.0f));
        a.setLookAtWeight(1.0f, 0.2f, 1.0f, 0.0f, 0.5f);
        a.setIkPosition(engine::IkGoal::LeftHand, at + engine::Vec3(-0.3f, 1.3f, 0.35f));
        a.setIkPositionWeight(engine::IkGoal::LeftHand, 1.0f);
        a.setIkHintPosition(engine::IkHint::LeftElbow, at + engine::Vec3(-0.5f, 1.2f, -0.2f));
        a.setIkHintPositionWeight(engine::IkHint::LeftElbow, 1.0f);
    }
    // Reached through the clips' events, which carry 1 at the start of a cycle and 2 at its half.
    // Another value adds nothing.
    void Step(int foot) { g_steps += foot == 1 || foot == 2 ? 1u : 0u; }

    // Hashed at compile time, so no name is hashed during a frame. The spelling must match the
    // parameters in controllerJson().
    static constexpr int kForward = engine::Animator::stringToHash("Forward");
    static constexpr int kAim = engine::Animator::stringToHash("Aim");
};

}  // namespace AnimationBenchProbe

ENGINE_REGISTER_TYPE(AnimationBenchProbe::Walker, "AnimationBenchProbe.Walker", engine::Behaviour) {
    // The clips' events name their method as text, so this string must equal the "method" value
    // written by locomotionClip().
    t.method("Step", &AnimationBenchProbe::Walker::Step);
}

namespace {

using AnimationBenchProbe::Walker;

// Every body part a locomotion cycle moves, keyed four times per cycle.
std::string locomotionClip(const char* name, float length, float stride, float swing) {
    // Key times as text for the full, half and quarter cycle: a length of 0.6 gives 0.600000,
    // 0.300000 and 0.150000.
    const std::string l = std::to_string(length), h = std::to_string(length / 2.0f), q = std::to_string(length / 4.0f);
    const std::string s = std::to_string(swing), ns = std::to_string(-swing);
    // The curve ends on its starting value so that the loop has no jump. A swing of 25 over length
    // 1 gives 25, -25, 25 at times 0, 0.5 and 1; mirrored, the signs flip, which puts opposite
    // limbs in opposite phase.
    const auto swingCurve = [&](bool mirrored) {
        const std::string a = mirrored ? ns : s, b = mirrored ? s : ns;
        return "[[0, " + a + "], [" + h + ", " + b + "], [" + l + ", " + a + "]]";
    };
    std::string bones;
    // The channel must be a complete JSON member with its own braces closed, since only the bone's
    // object is closed here. The comma goes before every entry but the first.
    const auto bone = [&](engine::HumanBone b, const std::string& channel) {
        if (!bones.empty()) bones += ",";
        bones += R"({"path": ")" + engine::humanoidrig::path(b) + R"(", )" + channel + "}";
    };
    bone(engine::HumanBone::Hips,
         R"("position": {"y": [[0, 1], [)" + q + R"(, 1.03], [)" + h + R"(, 1], [)" + l + R"(, 1]]})");
    bone(engine::HumanBone::Spine, R"("rotation": {"y": )" + swingCurve(false) + "}");
    bone(engine::HumanBone::Chest, R"("rotation": {"y": )" + swingCurve(true) + "}");
    bone(engine::HumanBone::LeftUpperLeg, R"("rotation": {"x": )" + swingCurve(false) + "}");
    bone(engine::HumanBone::RightUpperLeg, R"("rotation": {"x": )" + swingCurve(true) + "}");
    bone(engine::HumanBone::LeftLowerLeg, R"("rotation": {"x": [[0, 0], [)" + q + R"(, 20], [)" + l + R"(, 0]]})");
    bone(engine::HumanBone::RightLowerLeg, R"("rotation": {"x": [[0, 0], [)" + h + R"(, 20], [)" + l + R"(, 0]]})");
    bone(engine::HumanBone::LeftUpperArm, R"("rotation": {"x": )" + swingCurve(true) + "}");
    bone(engine::HumanBone::RightUpperArm, R"("rotation": {"x": )" + swingCurve(false) + "}");
    // Root motion covers the stride once per cycle: Walk moves 1.4 in 1 second, Run 2.4 in 0.6
    // seconds, which is 4 per second, and Idle stays in place.
    return R"({"name": ")" + std::string(name) + R"(", "length": )" + l + R"(, "loop": true,
      "events": [{"time": 0, "method": "Step", "int": 1}, {"time": )" +
           h + R"(, "method": "Step", "int": 2}],
      "root": {"position": {"z": [[0, 0], [)" +
           l + ", " + std::to_string(stride) + R"(]]}},
      "bones": [)" +
           bones + "]}";
}

std::string controllerJson() {
    const std::string aimBones = R"([{"path": ")" + engine::humanoidrig::path(engine::HumanBone::RightUpperArm) +
                                 R"(", "rotation": {"z": [[0, 80], [1, 85]]}}, {"path": ")" +
                                 engine::humanoidrig::path(engine::HumanBone::Head) +
                                 R"(", "rotation": {"x": [[0, 5], [1, 5]]}}])";
    // Clip and parameter names tie the parts together, so a rename must reach the blend trees and
    // Walker's hashes too. A Forward of 0.75 lies midway between Walk and Run. Idle also serves as
    // the zero end of the aiming tree.
    return R"({"parameters": [{"name": "Forward", "type": "float"}, {"name": "Aim", "type": "float"}],
      "clips": [)" +
           locomotionClip("Idle", 2.0f, 0.0f, 2.0f) + "," + locomotionClip("Walk", 1.0f, 1.4f, 25.0f) + "," +
           locomotionClip("Run", 0.6f, 2.4f, 40.0f) + R"(,
                {"name": "Aiming", "length": 1, "loop": true, "bones": )" +
           aimBones + R"(}],
      "layers": [
        {"name": "Base", "stateMachine": {"states": [{"name": "Locomotion", "blendTree": {"type": "1D",
          "parameter": "Forward", "children": [{"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 0.5},
                                               {"clip": "Run", "threshold": 1}]}}]}},
        {"name": "Upper", "mask": ["Hips/Spine/Chest"], "ikPass": true, "stateMachine": {"states": [
          {"name": "Aim", "blendTree": {"type": "1D", "parameter": "Aim",
            "children": [{"clip": "Idle", "threshold": 0}, {"clip": "Aiming", "threshold": 1}]}}]}}]})";
}

constexpr int kAnimators = 200;
// Run before the meter exists, so that first-time allocations stay out of the steady-state figure.
constexpr int kWarmUpFrames = 10;

void BM_FrameOf200AnimatedHumanoids(benchmark::State& state) {
    bench::BenchEngine host;
    host.engine.addModule(std::make_unique<engine::AnimationSystem>());
    // Owned by this function; all animators are given the same pointer. A null result means the
    // text was refused.
    std::unique_ptr<engine::AnimatorController> controller =
        engine::AnimatorController::fromText(controllerJson(), "AnimationBench.json");
    if (!controller) {
        state.SkipWithError("the benchmark's controller does not parse");
        return;
    }
    for (int i = 0; i < kAnimators; ++i) {
        engine::GameObject& body = host.scene->createObject("Npc" + std::to_string(i));
        // Rows of 20, spaced 2 apart. The integer division picks the row before the cast: i = 47
        // stands at x = 14, z = 4.
        body.transform().setPosition({static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) * 2.0f});
        const engine::AvatarRef avatar = engine::humanoidrig::build(body);
        engine::Animator& animator = body.addComponent<engine::Animator>();
        animator.setAvatar(avatar);
        animator.setController(controller.get());
        Walker& walker = body.addComponent<Walker>();
        walker.animator = &animator;
        // Spreads the walkers over a little more than three sine turns, so that one frame mixes
        // idle, walking, running and aiming characters.
        walker.phase = static_cast<float>(i) * 0.1f;
    }
    host.frames(kWarmUpFrames);

    // Drops the passes of the warm-up, 10 frames of 200 animators, which would upset the exact
    // comparison below. It also clears the count of an earlier call, as the library may call this
    // function several times.
    AnimationBenchProbe::g_ikPasses = 0;
    bench::AllocationMeter meter;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        meter.start();
        host.engine.step(bench::kFrameDelta);
        meter.stop();
        ++frames;
    }
    // Exact on purpose: 3 frames must give 600 passes, so both a skipped and a doubled pass fail
    // the run instead of yielding a misleading time.
    if (AnimationBenchProbe::g_ikPasses != frames * kAnimators) {
        state.SkipWithError("not every animator ran its IK pass once per frame");
        return;
    }
    // How many footsteps fire depends on the blend and the run's length, so no exact count is
    // demanded.
    if (AnimationBenchProbe::g_steps == 0) {
        state.SkipWithError("no footstep event fired");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.counters["animators"] = kAnimators;
    // Seconds per animator and frame (shown inverted: time per item).
    state.counters["per_animator"] = benchmark::Counter(
        static_cast<double>(kAnimators), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // One item is one animator for one frame, so 1000 frames count as 200000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kAnimators);
}

}  // namespace

BENCHMARK(BM_FrameOf200AnimatedHumanoids)->Unit(benchmark::kMicrosecond);
