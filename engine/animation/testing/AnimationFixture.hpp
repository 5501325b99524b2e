#pragma once
// A fresh engine with the animation module, for tests of animators: builds
// controllers from JSON text (kept alive by the fixture) and animated objects.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace engine::testkit {

class AnimationTest : public EngineTest {
protected:
    explicit AnimationTest(const std::vector<std::string>& extraScenes = {}) : EngineTest(extraScenes) {
        engine.addModule(std::make_unique<AnimationSystem>());
    }

    // The controller of `json`; a test error (exception) when it does not parse.
    AnimatorController& controller(std::string_view json, const AnimatorController::ClipLookup& lookup = {}) {
        std::unique_ptr<AnimatorController> made = AnimatorController::fromText(json, "Test.json", lookup);
        if (!made) throw std::runtime_error("the test controller does not parse: " + log.texts(LogLevel::Error).back());
        controllers_.push_back(std::move(made));
        return *controllers_.back();
    }

    // A root object with an animator playing `c`.
    Animator& animated(RuntimeAnimatorController& c, std::string name = "Body") {
        GameObject& o = object(std::move(name));
        Animator& a = o.addComponent<Animator>();
        a.setController(&c);
        return a;
    }

    std::vector<std::unique_ptr<AnimatorController>> controllers_;
};

}  // namespace engine::testkit
