#pragma once
// A fresh engine for every test: an empty active scene, a manual clock, a
// fixed calendar clock, in-memory preferences, a temporary data folder, a
// fixed random seed, and a log capture.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/web/FakeWebTransport.hpp"

namespace engine::testkit {

inline EngineOptions testOptions(const FixedWallClock& wallClock, const std::vector<std::string>& extraScenes,
                                 bool defaultModules = true) {
    EngineOptions options;
    options.defaultModules = defaultModules;
    options.seed = 12345;
    options.wallClock = &wallClock;
    options.settings.scenes.insert(options.settings.scenes.end(), extraScenes.begin(), extraScenes.end());
    // No test reaches the network unless it asks for a real transport.
    options.webTransport = std::make_unique<FakeWebTransport>();
    return options;
}

class EngineTest : public ::testing::Test {
protected:
    // Scene builders are registered once per program, so each test file adds
    // the scenes it builds under its own names to the build list.
    // `defaultModules` false gives a bare host, for tests of what happens
    // without a module.
    explicit EngineTest(const std::vector<std::string>& extraScenes = {}, bool defaultModules = true)
        : engine(testOptions(wallClock, extraScenes, defaultModules)) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
    }

    // Runs frames of `dt` seconds (by default one fixed step each).
    void frames(int n, float dt = 0.02f) { engine.runFrames(n, dt); }
    void frame(float dt = 0.02f) { engine.step(dt); }
    World& world() { return engine.world(); }
    Time& time() { return engine.time(); }
    GameObject& object(std::string name) { return scene->createObject(std::move(name)); }

    LogCapture log;
    FixedWallClock wallClock;
    Engine engine;
    Scene* scene = nullptr;
};

}  // namespace engine::testkit
