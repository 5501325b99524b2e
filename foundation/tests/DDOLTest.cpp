/*
 * Checks the life of the DDOL root object and the application events it passes on. Instance()
 * either creates the root in the persistent scene or adopts one that a loaded scene brought along,
 * and later calls return that same object. The fixture counts roots, loads scenes and turns events
 * into text, so that the tests can compare whole sequences in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/DDOL.hpp"

using KX_Library::Common::AppState;
using KX_Library::Common::DDOL;

namespace {

// A scene that carries its own DDOL, as a scene made in the editor might.
const bool kRegistered = engine::SceneBuilders::add(
    "DdolCarrier", [](engine::Scene& scene) { scene.createObject("Carried root").addComponent<DDOL>(); });

class PersistentRoot : public engine::testkit::EngineTest {
protected:
    PersistentRoot() : EngineTest({"DdolCarrier", "DdolEmpty"}) {}

    // Looks through the persistent scene and the loaded scenes separately, so a stray root left in
    // an ordinary scene is counted as well. The match is by the name "DDOL", which is why a root
    // carried under another name does not add to it.
    int rootsNamedDdol() const {
        int n = 0;
        for (engine::GameObject* o : engine.world().persistentScene().rootObjects())
            if (o->name() == "DDOL") ++n;
        for (const auto& s : engine.world().scenes())
            for (engine::GameObject* o : s->rootObjects())
                if (o->name() == "DDOL") ++n;
        return n;
    }
    // Runs a frame after the load, so the tests look at the world with the scene change done.
    void load(const char* scene) {
        engine.scenes().load(scene);
        frame();
    }

    // Records every event of a root as text.
    void record(DDOL& root, std::vector<std::string>& out) {
        // The listeners keep a reference to out, so the vector must still exist whenever the root
        // raises an event.
        root.OnApplicationPauseE.add([&out](bool p) { out.push_back(p ? "pause(true)" : "pause(false)"); });
        root.OnBackToTheGame.add([&out] { out.push_back("back"); });
        root.OnAppPause.add([&out] { out.push_back("paused"); });
        root.OnAppResume.add([&out] { out.push_back("resumed"); });
        root.OnApplicationQuitE.add([&out] { out.push_back("quit"); });
    }
};

}  // namespace

TEST_F(PersistentRoot, InstanceCreatesOneKeptObjectAndReturnsItEveryTime) {
    EXPECT_EQ(rootsNamedDdol(), 0);
    DDOL& first = DDOL::Instance();
    DDOL& second = DDOL::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(rootsNamedDdol(), 1);
    EXPECT_EQ(first.gameObject().scene(), &engine.world().persistentScene());
}

// The child is held through a Ref, which can be asked whether its object is still alive after the
// load; a plain pointer could not.
TEST_F(PersistentRoot, TheRootAndWhatHangsUnderItSurviveSceneLoads) {
    DDOL& root = DDOL::Instance();
    engine::Ref<engine::GameObject> child(&root.gameObject().createChild("Loader canvas"));
    engine::Ref<engine::GameObject> sceneObject(&object("Scene thing"));
    load("DdolEmpty");
    EXPECT_FALSE(sceneObject.alive());
    ASSERT_TRUE(child.alive());
    EXPECT_EQ(&DDOL::Instance(), &root);
    EXPECT_TRUE(child->activeInHierarchy());
}

// Each notice raises its specific event first and the general pause(bool) second. An un-pause
// counts as "back" as long as no pause has come before it, and the state stays OpenApp; after a
// pause it counts as "resumed", even when repeated. Repeated notices are not filtered: two pauses
// give "paused" twice.
TEST_F(PersistentRoot, PausesResumesAndEarlyUnpausesRaiseTheirEventsInOrder) {
    struct Case {
        const char* name;
        std::vector<bool> notices;
        std::vector<std::string> events;
        AppState after;
    };
    const Case cases[] = {
        {"pause, pause, un-pause",
         {true, true, false},
         {"paused", "pause(true)", "paused", "pause(true)", "resumed", "pause(false)"},
         AppState::ResumeApp},
        {"un-pause before any pause", {false}, {"back", "pause(false)"}, AppState::OpenApp},
        {"un-pause twice after a pause",
         {true, false, false},
         {"paused", "pause(true)", "resumed", "pause(false)", "resumed", "pause(false)"},
         AppState::ResumeApp},
        {"early un-pause, then a pause",
         {false, true},
         {"back", "pause(false)", "paused", "pause(true)"},
         AppState::PauseApp},
    };
    for (const Case& c : cases) {
        // A fresh component per case, not Instance(), since the outcome depends on the pauses the
        // root has already seen.
        engine::GameObject& o = object(c.name);
        DDOL& root = o.addComponent<DDOL>();
        std::vector<std::string> events;
        record(root, events);
        for (bool p : c.notices) root.onAppPause(p);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(root.State(), c.after) << c.name;
        // Removes the root while the vector its listeners write to still exists.
        engine.world().destroyNow(o);
    }
}

// Goes through the engine instead of calling onAppPause, so it covers the wiring as well. Three
// frames must give three updates, with none added by the pauses or the quit.
TEST_F(PersistentRoot, TheEnginesApplicationCallbacksReachTheRootsEvents) {
    DDOL& root = DDOL::Instance();
    std::vector<std::string> events;
    record(root, events);
    int updates = 0;
    root.OnUpdateE.add([&updates] { ++updates; });
    frames(3);
    engine.pause(true);
    engine.pause(false);
    engine.quit();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "pause(true)", "resumed", "pause(false)", "quit"}));
}

// The first carried root is adopted and outlives its scene, so the second load finds a root
// already present. The newcomer is neither adopted nor destroyed: it sits in the active scene,
// gets its own quit event and dies with that scene.
TEST_F(PersistentRoot, ASceneCarryingARootHandsItOverAndALaterOneStaysItsOwn) {
    load("DdolCarrier");
    DDOL& carried = DDOL::Instance();
    EXPECT_EQ(carried.gameObject().name(), "Carried root") << "the carried one became the root";
    EXPECT_EQ(rootsNamedDdol(), 0) << "nothing else was created";

    load("DdolCarrier");  // a second carrier, loaded while the root exists
    EXPECT_EQ(&DDOL::Instance(), &carried);
    engine::Scene* active = engine.scenes().activeScene();
    ASSERT_NE(active, nullptr);
    engine::GameObject* second = active->findRoot("Carried root");
    ASSERT_NE(second, nullptr) << "the second one stays in its scene";
    DDOL* secondRoot = second->get<DDOL>();
    std::vector<std::string> ownEvents, rootEvents;
    record(*secondRoot, ownEvents);
    record(carried, rootEvents);
    engine.quit();
    // One "quit" in each list shows that the two roots do not forward events to each other.
    EXPECT_EQ(ownEvents, (std::vector<std::string>{"quit"}));
    EXPECT_EQ(rootEvents, (std::vector<std::string>{"quit"}));
    engine::Ref<DDOL> secondRef(secondRoot);
    load("DdolEmpty");
    EXPECT_FALSE(secondRef.alive()) << "it goes with its scene";
}
