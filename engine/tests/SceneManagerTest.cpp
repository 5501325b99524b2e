/*
 * Loads and unloads small scenes by name or build index and checks when each change takes effect.
 * Probes in those scenes and the fixture's load and unload listeners append to one global trace,
 * so lifecycle callbacks and scene events appear in a single order. The builders are registered
 * before the tests run, and requested loads take effect as frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

class SceneProbe : public Behaviour {
public:
    std::string tag;
    void onWake() override { g_trace.push_back(tag + ".wake"); }
    void onEnable() override { g_trace.push_back(tag + ".enable"); }
    void onStart() override { g_trace.push_back(tag + ".start"); }
    void onDisable() override { g_trace.push_back(tag + ".disable"); }
    void onDestroy() override { g_trace.push_back(tag + ".destroy"); }
};

// The tag is set after the component is added, which works because onWake comes later; woken
// inside addComponent, a probe would record ".wake" instead of "game.wake".
void addProbe(Scene& s, const std::string& name) {
    GameObject& o = s.createObject(name);
    o.addComponent<SceneProbe>().tag = name;  // woken after the build returns
}

// The constant exists to run this lambda during static initialization, so the names are known
// before a fixture passes them to the engine.
const bool registered = [] {
    SceneBuilders::add("ScenesMenu", [](Scene& s) {
        addProbe(s, "menuA");
        addProbe(s, "menuB");
    });
    SceneBuilders::add("ScenesGame", [](Scene& s) { addProbe(s, "game"); });
    SceneBuilders::add("ScenesExtra", [](Scene& s) { addProbe(s, "extra"); });
    return true;
}();

class Scenes : public testkit::EngineTest {
protected:
    Scenes() : EngineTest({"ScenesMenu", "ScenesGame", "ScenesExtra"}) {
        // The trace is global and outlives a test, so it is emptied before the listeners are
        // attached.
        g_trace.clear();
        engine.scenes().sceneLoaded.add(
            [](Scene& s, LoadMode) { g_trace.push_back("loaded:" + std::string(s.name())); });
        engine.scenes().sceneUnloaded.add([](Scene& s) { g_trace.push_back("unloaded:" + std::string(s.name())); });
    }
    std::string active() {
        Scene* s = engine.scenes().activeScene();
        return s ? std::string(s->name()) : "";
    }
};

}  // namespace

TEST_F(Scenes, ASingleLoadAppliesAtTheEndOfTheFrameInTheDocumentedOrder) {
    engine.scenes().load("ScenesMenu");
    // The load lands at the end of the first frame and onStart runs in the second; with one frame,
    // the menu probes' start entries would fall into the trace checked below.
    frames(2);
    EXPECT_EQ(active(), "ScenesMenu");
    g_trace.clear();
    engine.scenes().load("ScenesGame");
    EXPECT_EQ(active(), "ScenesMenu") << "a load waits for the end of the frame";
    frame();
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"menuA.disable", "menuB.disable", "menuA.destroy", "menuB.destroy",
                                        "unloaded:ScenesMenu", "game.wake", "game.enable", "loaded:ScenesGame"}));
    g_trace.clear();
    frame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"game.start"}));
    EXPECT_EQ(active(), "ScenesGame");
    EXPECT_EQ(engine.scenes().sceneCount(), 1u);
}

TEST_F(Scenes, AnAdditiveLoadKeepsTheActiveSceneAndUnloadsOnRequest) {
    engine.scenes().load("ScenesMenu");
    frame();
    engine.scenes().load("ScenesExtra", LoadMode::Additive);
    frames(2);
    EXPECT_EQ(active(), "ScenesMenu");
    EXPECT_EQ(engine.scenes().sceneCount(), 2u);
    g_trace.clear();
    engine.scenes().unload("ScenesExtra");
    frame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"extra.disable", "extra.destroy", "unloaded:ScenesExtra"}));
    EXPECT_EQ(engine.scenes().unload("ScenesExtra"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Unloading the scene 'ScenesExtra' that is not loaded."));
}

TEST_F(Scenes, AnAsyncLoadReportsProgressAndCompletes) {
    auto op = engine.scenes().loadAsync("ScenesGame");
    ASSERT_NE(op, nullptr);
    int completions = 0;
    // Added before the first frame, so the one completion, which comes in the second frame, cannot
    // be missed.
    op->completed.add([&completions] { ++completions; });
    EXPECT_FALSE(op->isDone());
    frame();
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 1.0f);
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(active(), "ScenesGame");
}

TEST_F(Scenes, LoadsApplyInRequestOrder) {
    engine.scenes().loadAsync("ScenesMenu");
    engine.scenes().load("ScenesGame");
    // Enough for the two frames of the async load and one for the load behind it. Were the order
    // not kept, ScenesMenu would come last and be active.
    frames(3);
    EXPECT_EQ(active(), "ScenesGame") << "the later synchronous load waited for the earlier async one";
}

TEST_F(Scenes, UnknownScenesAreLoggedAndIgnored) {
    engine.scenes().load("Nowhere");
    EXPECT_EQ(engine.scenes().loadAsync("Nowhere"), nullptr);
    engine.scenes().load(99);
    frame();
    EXPECT_EQ(active(), "Test");
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings."));
    // One error for each refused request: load by name, loadAsync by name and load by index 99.
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
}

TEST_F(Scenes, BuildIndicesFollowTheBuildList) {
    EXPECT_EQ(engine.scenes().buildIndexOf("Menu"), 0);
    // ScenesGame is the second of the three names given by the fixture but has index 4, since the
    // list begins with other scenes such as Menu at 0.
    EXPECT_EQ(engine.scenes().buildIndexOf("ScenesGame"), 4);
    EXPECT_EQ(engine.scenes().buildIndexOf("Nope"), -1);
    engine.scenes().load(4);
    frame();
    EXPECT_EQ(active(), "ScenesGame");
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 4);
}
