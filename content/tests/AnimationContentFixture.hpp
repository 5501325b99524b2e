#pragma once
// Tests of the authored animation assets: a fresh engine per test that reads
// the repository's resources/ folder, animated objects playing the loaded
// controllers, and a component that hears the animation events the game's
// components receive by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"

namespace animcontent {

// The repository's resources folder.
std::filesystem::path resourcesFolder();

// Stands in for the game components that receive the clips' events: it has
// every method the authored clips call and notes each call.
class EventProbe : public engine::Behaviour {
    ENGINE_TYPE(EventProbe)

    struct Heard {
        std::string method;
        float at = 0.0f;            // game time of the call
        float clipWeight = 0.0f;    // share of the base layer held by the clips that carry this event
        bool inTransition = false;  // the base layer was blending
    };
    std::vector<Heard> heard;

    // The methods heard, in order.
    std::vector<std::string> methods() const;
    int count(std::string_view method) const;

    void ClimbStart() { hear("ClimbStart"); }
    void ClimbEnd() { hear("ClimbEnd"); }
    void Smash() { hear("Smash"); }
    void ExitAnimStart() { hear("ExitAnimStart"); }
    void StartTweak() { hear("StartTweak"); }
    void StartAction() { hear("StartAction"); }
    void Action() { hear("Action"); }
    void EndAction() { hear("EndAction"); }

private:
    void hear(std::string method);
};

class AnimationContentTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    AnimationContentTest();

    // The controller resource at `path`; a test error (exception) when it does not load.
    engine::AnimatorController& controller(std::string_view path);
    // A root object with an animator playing `c` and, unless `probe` is false, an EventProbe.
    engine::Animator& animated(engine::RuntimeAnimatorController& c, std::string name = "Body", bool probe = true);
    EventProbe& probeOf(engine::Animator& a);

    void frame(float dt = kStep) { engine.step(dt); }
    void frames(int n, float dt = kStep) { engine.runFrames(n, dt); }
    // Runs frames of kStep until `layer` plays `state` (as its current state);
    // returns how many it ran, or 0 when the state did not come within `limit`.
    int framesUntil(engine::Animator& a, std::string_view state, int limit, int layer = 0);
    // Runs frames of kStep while `layer` plays `state`; returns how many it ran (`limit` at most).
    int framesWhile(engine::Animator& a, std::string_view state, int limit, int layer = 0);
    // The layer's current state is `state`.
    static bool plays(const engine::Animator& a, std::string_view state, int layer = 0) {
        return a.currentStateInfo(layer).isName(state);
    }
    // The share of the layer that the clip named `clip` has, current and next state together.
    static float clipWeight(const engine::Animator& a, std::string_view clip, int layer = 0);
    float now() const { return engine.time().now(); }
    engine::World& world() { return engine.world(); }

    engine::LogCapture log;
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

}  // namespace animcontent
