#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ProjectSettings.hpp"
#include "engine/event/Event.hpp"
#include "engine/host/EngineModule.hpp"
#include "engine/web/WebTransport.hpp"

namespace engine {

class AppInfo;
class BackgroundTasks;
class DelayedCalls;
class Files;
class Input;
class MonotonicClock;
class ManualClock;
class Preferences;
class Resources;
class RoutineScheduler;
class SceneManager;
class ScriptedInput;
class Time;
class Tweens;
class WallClock;
class World;

// What the host is built from. Every outside dependency can be injected.
struct EngineOptions {
    ProjectSettings settings;
    // Seeds the global random generator.
    std::uint64_t seed = 1;
    // Preferences file; empty keeps them in memory only.
    std::filesystem::path prefsFile;
    // Writable data folder (persistent data path); empty makes a fresh
    // temporary folder that is removed with the host.
    std::filesystem::path dataFolder;
    // Content root (application data path) and the text resources folder.
    std::filesystem::path contentFolder = ".";
    std::filesystem::path resourcesFolder = "resources";
    // Real-time clock; null uses a manual clock advanced by each step's delta.
    const MonotonicClock* clock = nullptr;
    // Calendar clock; null uses the machine's.
    const WallClock* wallClock = nullptr;
    int backgroundWorkers = 1;
    // Start with the web, device, user-interface, animation, physics, navigation, render and audio modules (off only for
    // tests of a bare host).
    bool defaultModules = true;
    // Transport of the web module; null speaks HTTP through libcurl.
    std::unique_ptr<WebTransport> webTransport;
};

// The headless engine host: owns every engine service and runs frames.
//
// One host is current at a time (the last one made); game code reaches the
// services through Engine::current().
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current host; throws Error when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame of `dt` unscaled seconds, in this order:
    //  1. time (delta = min(dt, maxDelta) * scale), finished background tasks;
    //  2. input: the device is sampled, modules dispatch it;
    //  3. the physics steps due (start pass, physics-step callbacks, modules'
    //     physics-rate animation, modules' simulation and contacts,
    //     physics-step routines);
    //  4. update: start pass, update callbacks, delayed calls, routines,
    //     tweens, modules' late simulation;
    //  5. modules' animation;  6. late update;  7. destroy flush;
    //  8. modules' render model, developer GUI;
    //  9. end of frame: end-of-frame routines, modules, then pending scene loads.
    void step(float dt);
    // Runs n frames; returns n.
    int runFrames(int frames, float dt);
    // Runs frames until `done` is true after a frame or maxFrames ran; returns
    // whether `done` became true.
    bool runUntil(const std::function<bool()>& done, int maxFrames, float dt);

    // Simulated application events: behaviours first, then appEvents.
    void pause(bool paused);
    void focus(bool focused);
    // Quit: quit callbacks and events now; the driver stops after this frame.
    void quit();
    bool quitRequested() const;

    struct AppEvents {
        Event<bool> paused;
        Event<bool> focused;
        Event<> quitting;
    } appEvents;

    // Adds a frame module; modules run in the order added. A module of a type
    // the host already has replaces it in place (tests swap in configured ones).
    // The host starts with the web, device, user-interface, animation, physics, navigation, render and audio modules unless
    // the options say otherwise.
    void addModule(std::unique_ptr<EngineModule> module);
    // Changes whenever the set of modules does, and differs between any two
    // engines: a look-up kept with the stamp it was made at is still good
    // while the stamp reads the same.
    std::uint64_t modulesStamp() const { return modulesStamp_; }
    template <class M>
    M* module() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    const ProjectSettings& settings() const { return settings_; }
    Time& time() const { return *time_; }
    Input& input() const { return *input_; }
    ScriptedInput& device() const;
    World& world() const { return *world_; }
    SceneManager& scenes() const { return *scenes_; }
    RoutineScheduler& routines() const { return *routines_; }
    DelayedCalls& calls() const { return *calls_; }
    Tweens& tweens() const { return *tweens_; }
    Preferences& prefs() const { return *prefs_; }
    Files& files() const { return *files_; }
    Resources& resources() const { return *resources_; }
    BackgroundTasks& tasks() const { return *tasks_; }
    AppInfo& app() const { return *app_; }
    const WallClock& wallClock() const { return *wallClock_; }
    // The manual clock when none was injected (tests move it mid-frame), else null.
    ManualClock* manualClock() const { return manualClock_.get(); }

private:
    ProjectSettings settings_;
    std::filesystem::path tempDataFolder_;
    std::unique_ptr<ManualClock> manualClock_;
    std::unique_ptr<WallClock> ownWallClock_;
    const WallClock* wallClock_ = nullptr;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<BackgroundTasks> tasks_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> calls_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AppInfo> app_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::uint64_t modulesStamp_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
