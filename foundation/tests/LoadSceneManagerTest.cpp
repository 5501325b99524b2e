/*
 * Drives the scene loader through a real engine and checks the order in which a load covers the
 * screen, swaps the scene and uncovers it again. Transitions and the loader's static events write
 * short strings into one event list through note(), and the tests compare that list or parts of
 * it. The fixture gives each test a new engine, a temporary resources folder and its own
 * listeners, and takes them down in the reverse direction. Time advances only when a test runs
 * frames, so each stage can be examined in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/web/WebTransport.hpp"
#include "foundation/app/DDOL.hpp"
#include "foundation/scenes/AnimLoadSceneDemo.hpp"
#include "foundation/scenes/LoadSceneDemo.hpp"
#include "foundation/scenes/LoadSceneManager.hpp"

#include <unistd.h>

using namespace KX_Library::Common;
namespace fs = std::filesystem;

namespace {

// Points at the running fixture's list and is null outside a test. It is global because
// transitions are built by templates, which have no way to receive the fixture.
std::vector<std::string>* g_events = nullptr;
// An "update" directly after another is dropped, since the number of frames is not under test.
// Three updates in a row are stored as one, but an update after a different event is stored again.
void note(const std::string& e) {
    if (g_events && (g_events->empty() || e != "update" || g_events->back() != "update")) g_events->push_back(e);
}

// A transition that records its calls and uncovers the screen only when told.
class RecordingFade : public AnimLoadSceneBase {
public:
    std::function<void()> pendingEnd;
    void BeforeLoad(const std::string&, std::function<void()> done) override {
        note("cover");
        // Reports the screen as covered at once, so the load goes on without waiting for a frame.
        done();
    }
    void StartLoad(const std::string& scene) override { note("start " + scene); }
    void UpdateLoad(float) override { note("update"); }
    void EndLoad(const std::string& scene, std::function<void()> done) override {
        note("end " + scene);
        // Kept rather than called: until finish() runs it, the load counts as still going on.
        pendingEnd = std::move(done);
    }
    // The callback is taken out before it is called, so a second finish() does nothing and a load
    // started from inside the callback can store a new one without it being wiped.
    void finish() {
        if (auto done = std::exchange(pendingEnd, {})) done();
    }
};
// Another transition class, for the one-per-class rule.
class OtherFade : public RecordingFade {};

// Initialising this constant registers the templates, so they exist before the test bodies run.
// "Test other fade" and "Test other fade 2" differ in name but carry the same class, which the
// one-per-class test relies on, and "Test plain object" has no transition at all.
const bool kTemplates = [] {
    engine::Templates::add("Load scene canvas", [](engine::GameObject& root) {
        root.addComponent<LoadSceneManager>();
        root.createChild("Canvas", true).addComponent<engine::Canvas>();
    });
    engine::Templates::add("Test recording fade", [](engine::GameObject& root) { root.addComponent<RecordingFade>(); });
    engine::Templates::add("Test other fade", [](engine::GameObject& root) { root.addComponent<OtherFade>(); });
    engine::Templates::add("Test other fade 2", [](engine::GameObject& root) { root.addComponent<OtherFade>(); });
    engine::Templates::add("Test plain object", [](engine::GameObject& root) { root.createChild("Nothing here"); });
    engine::Templates::add("Test demo fade", [](engine::GameObject& root) {
        AnimLoadSceneDemo& demo = root.addComponent<AnimLoadSceneDemo>();
        // The demo transition works on these two references, so the template has to set them on
        // each object it builds.
        demo.panelCanvas = &root.addComponent<engine::CanvasGroup>();
        demo.sceneText = &root.createChild("Scene name", true).addComponent<engine::Text>();
    });
    return true;
}();

// A fresh engine over a resources folder of the test's own, whose scene-loader
// settings name `defaultTransition` ("" writes no settings at all).
class SceneLoader : public ::testing::Test {
protected:
    explicit SceneLoader(const std::string& defaultTransition = "Test recording fade")
        : folder(fs::temp_directory_path() / ("scene-loader-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!defaultTransition.empty())
            std::ofstream(folder / "Load scene settings.json")
                << R"({"orderInLayer": 7, "loadSceneAnimDefault": ")" << defaultTransition << "\"}";
        std::ofstream(folder / "TweenManager.json") << "{}";
        engine::EngineOptions options;
        options.resourcesFolder = folder;
        options.settings.scenes = {"Start", "Next", "Third"};
        host = std::make_unique<engine::Engine>(std::move(options));
        // The first scene is loaded and stepped before recording begins, so "Start" is active in
        // each test and its own load leaves no events in the list.
        host->scenes().load("Start");
        host->step(0.02f);
        g_events = &events;
        // These event lists are static and outlive the fixture, while the listeners capture this.
        // Each id is therefore kept for removal in the destructor; a listener left behind would be
        // called with a dead fixture.
        tokens.push_back(LoadSceneManager::BeforeExitScene.add([this] { note("before exit"); }));
        tokens.push_back(LoadSceneManager::OnLoadingScene.add([this] { note("half way"); }));
        doneTokens.push_back(LoadSceneManager::OnLoadSceneDone.add([this](std::string s) {
            // The loading flag is written into the event text, so a comparison of the list also
            // shows whether the flag was cleared before or after the event was raised.
            note("loaded " + s + (LoadSceneManager::IsLoading() ? " (loading)" : " (not loading)"));
        }));
        doneTokens.push_back(LoadSceneManager::OnSceneReady.add([this](std::string s) {
            note("ready " + s + (LoadSceneManager::IsLoading() ? " (loading)" : " (not loading)"));
        }));
        // The flag is static too and survives a test that ends with its transition still covering,
        // as the demo key test does.
        LoadSceneManager::SetIsLoading(false);
    }
    // Listeners and the event pointer go before the engine, so nothing that happens while the
    // engine shuts down can write to the list. The folder goes last, once the engine is gone.
    ~SceneLoader() override {
        for (auto t : tokens) {
            LoadSceneManager::BeforeExitScene.remove(t);
            LoadSceneManager::OnLoadingScene.remove(t);
        }
        for (auto t : doneTokens) {
            LoadSceneManager::OnLoadSceneDone.remove(t);
            LoadSceneManager::OnSceneReady.remove(t);
        }
        g_events = nullptr;
        host.reset();
        fs::remove_all(folder);
    }

    // A frame lasts 0.02 seconds, so 50 frames make one second.
    void frames(int n) { host->runFrames(n, 0.02f); }
    std::string active() const { return std::string(host->scenes().activeScene()->name()); }
    // Dereferences the lookup without a check, so the name has to be one of the templates
    // registered above.
    engine::GameObject& templ(const char* name) { return *host->world().templateObject(name); }

    engine::LogCapture log;
    fs::path folder;
    std::unique_ptr<engine::Engine> host;
    std::vector<std::string> events;
    std::vector<engine::ListenerId> tokens, doneTokens;
};

// An empty name makes the base constructor skip the settings file, leaving the loader without a
// default transition.
class SceneLoaderWithoutSettings : public SceneLoader {
protected:
    SceneLoaderWithoutSettings() : SceneLoader("") {}
};

}  // namespace

TEST_F(SceneLoader, TheLoaderIsSpawnedOnceUnderThePersistentRootWithItsHiddenDefaultTransition) {
    LoadSceneManager* loader = LoadSceneManager::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(LoadSceneManager::Instance(), loader);
    EXPECT_EQ(loader->gameObject().parent(), &DDOL::Instance().gameObject());
    engine::GameObject* canvas = loader->gameObject().findChild("Canvas");
    ASSERT_NE(canvas, nullptr);
    // 7 is the orderInLayer value the fixture wrote to the settings file.
    EXPECT_EQ(canvas->get<engine::Canvas>()->sortingOrder, 7);
    ASSERT_TRUE(loader->animDefault.alive());
    EXPECT_EQ(loader->animDefault->gameObject().parent(), canvas) << "transitions are drawn on the loader's canvas";
    EXPECT_FALSE(loader->animDefault->gameObject().activeSelf()) << "a fresh transition is hidden";
    EXPECT_TRUE(loader->listAnim.empty());
}

TEST_F(SceneLoader, AnAnimatedLoadRunsItsStepsInOrderAndIsOverOnlyWhenUncovered) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    // Spreads the load over several frames, so that updates are seen both before and after the
    // half-way event.
    host->scenes().setAsyncFrames(6);
    int doneCalls = 0;
    AnimLoadSceneBase* anim = loader.LoadScene("Next", nullptr, [&] {
        ++doneCalls;
        note("on done");
    });
    // A null template selects the default transition.
    ASSERT_EQ(anim, loader.animDefault.get());
    EXPECT_TRUE(LoadSceneManager::IsLoading());
    EXPECT_EQ(LoadSceneManager::CurrentLoadType(), LoadType::LoadSceneAnim);
    frames(10);
    EXPECT_EQ(active(), "Next");
    EXPECT_TRUE(LoadSceneManager::IsLoading()) << "the transition has not uncovered yet";
    EXPECT_EQ(loader.LastScene, "Start");
    static_cast<RecordingFade*>(anim)->finish();
    EXPECT_FALSE(LoadSceneManager::IsLoading());
    EXPECT_EQ(doneCalls, 1);
    // "loaded" comes while the flag is still set, followed by the caller's own callback. "ready"
    // comes only after finish(), with the flag already cleared.
    EXPECT_EQ(events,
              (std::vector<std::string>{"cover", "start Next", "before exit", "update", "half way", "update",
                                        "loaded Next (loading)", "on done", "end Next", "ready Next (not loading)"}));
}

// With no transition to wait for, the flag is already cleared when "loaded" is raised, and no
// "ready" event follows.
TEST_F(SceneLoader, ADefaultLoadStartsNoTransitionAndIsOverWhenTheSceneIsIn) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    EXPECT_EQ(loader.LoadScene("Next", nullptr, {}, LoadType::Default), nullptr);
    EXPECT_TRUE(LoadSceneManager::IsLoading());
    frames(1);
    EXPECT_EQ(active(), "Next");
    EXPECT_FALSE(LoadSceneManager::IsLoading());
    EXPECT_EQ(events, (std::vector<std::string>{"before exit", "loaded Next (not loading)"}));
}

TEST_F(SceneLoader, TransitionsOfOneClassAreSpawnedOnceAndKeptUntilRemoved) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    AnimLoadSceneBase* first = loader.LoadScene("Next", &templ("Test other fade"));
    frames(4);
    static_cast<RecordingFade*>(first)->finish();
    AnimLoadSceneBase* second = loader.LoadScene("Third", &templ("Test other fade 2"));
    EXPECT_EQ(second, first) << "same class, same transition";
    EXPECT_EQ(loader.listAnim.size(), 1u);
    frames(4);
    static_cast<RecordingFade*>(second)->finish();
    // The default transition has the same class as this template but is kept outside listAnim, so
    // the lookup does not find it and spawns a second one, bringing the list to two.
    EXPECT_NE(loader.GetAnim(templ("Test recording fade")), loader.animDefault.get())
        << "the default one is not in the list";
    EXPECT_EQ(loader.listAnim.size(), 2u);

    // Ref can tell that its object was destroyed, which a raw pointer cannot. The frame after the
    // removal gives the destruction time to take effect.
    engine::Ref<AnimLoadSceneBase> kept = loader.animDefault, dropped(first);
    loader.RemoveAllAnimObj();
    frames(1);
    EXPECT_TRUE(loader.listAnim.empty());
    EXPECT_FALSE(dropped.alive());
    EXPECT_TRUE(kept.alive());
}

TEST_F(SceneLoader, ATemplateWithoutATransitionCannotBeSpawned) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    EXPECT_EQ(loader.SpawnAnim(templ("Test plain object")), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Cannot spawn anim Test plain object"));
    // The failed spawn costs only the transition: the call returns null, yet the scene is loaded
    // and the flag is cleared.
    EXPECT_EQ(loader.LoadScene("Next", &templ("Test plain object")), nullptr);
    frames(1);
    EXPECT_EQ(active(), "Next") << "the load is made without a transition";
    EXPECT_FALSE(LoadSceneManager::IsLoading());
}

TEST_F(SceneLoader, AnUnknownSceneUncoversTheScreenAndEndsTheLoad) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    auto* fade = static_cast<RecordingFade*>(loader.LoadScene("Nowhere"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Nowhere"));
    // No frame has run since LoadScene, so the failure was handled inside that call and the
    // uncovering callback is already waiting here.
    fade->finish();
    EXPECT_FALSE(LoadSceneManager::IsLoading());
    frames(3);
    EXPECT_EQ(active(), "Start");
}

TEST_F(SceneLoader, TheDemoKeyLoadsItsSceneBehindTheDefaultTransition) {
    engine::GameObject& o = host->scenes().activeScene()->createObject("Demo");
    o.addComponent<LoadSceneDemo>().sceneName = "Next";
    // Lets the demo component start before the key is tapped; the next frame is the one that sees
    // the key.
    frames(1);
    host->device().tapKey(engine::KeyCode::L);
    frames(1);
    LoadSceneManager* loader = LoadSceneManager::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(LoadSceneManager::IsLoading());
    frames(4);
    EXPECT_EQ(active(), "Next");
    EXPECT_EQ(loader->LastScene, "Start");
    EXPECT_NE(std::find(events.begin(), events.end(), "start Next"), events.end());
}

TEST_F(SceneLoader, TheDemoTransitionShowsTheSceneNameThenFadesOutAfterASecond) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    AnimLoadSceneBase* anim = loader.LoadScene("Next", &templ("Test demo fade"));
    auto* demo = dynamic_cast<AnimLoadSceneDemo*>(anim);
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->gameObject().activeInHierarchy());
    EXPECT_EQ(demo->sceneText->text, "Next");
    EXPECT_EQ(demo->panelCanvas->alpha(), 1.0f);
    frames(4);  // loaded; the transition waits a second before it fades
    EXPECT_EQ(active(), "Next");
    // 4 + 45 frames are at most 0.98 seconds, just short of the one-second wait, so the panel is
    // still opaque. Ten more reach 1.18 seconds, inside the fade, and another thirty reach 1.78,
    // after its end. A change to the frame length or the wait upsets these counts.
    frames(45);
    EXPECT_EQ(demo->panelCanvas->alpha(), 1.0f);
    EXPECT_TRUE(LoadSceneManager::IsLoading());
    frames(10);
    EXPECT_GT(demo->panelCanvas->alpha(), 0.0f);
    EXPECT_LT(demo->panelCanvas->alpha(), 1.0f);
    frames(30);
    EXPECT_FALSE(demo->gameObject().activeSelf());
    EXPECT_FALSE(LoadSceneManager::IsLoading());
    EXPECT_EQ(events.back(), "ready Next (not loading)");
}

// The missing file is reported as an error, but the loader is still created and works, with null
// returned in place of a transition.
TEST_F(SceneLoaderWithoutSettings, MissingSettingsAreReportedAndLoadsRunWithoutATransition) {
    LoadSceneManager* loader = LoadSceneManager::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Load scene settings"));
    EXPECT_EQ(loader->LoadScene("Next"), nullptr);
    frames(1);
    EXPECT_EQ(active(), "Next");
    EXPECT_FALSE(LoadSceneManager::IsLoading());
}
