/*
 * Builds the engine services, drives them through a frame and takes them down again. The
 * constructor makes the core services in dependency order, publishes the host as current, then
 * adds the modules, some of which receive the host itself. A frame is one call of step, where
 * time, input, physics, callbacks, modules and scene changes meet; runFrames and runUntil repeat
 * it. The pointer to the current host is shared by all hosts in the process, and construction,
 * step and destruction change it.
 */
#include "engine/host/Engine.hpp"

#include <unistd.h>

#include <atomic>
#include <system_error>
#include <typeinfo>

#include "engine/animation/AnimationSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/io/BackgroundTasks.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/io/Resources.hpp"
#include "engine/math/FlushDenormals.hpp"
#include "engine/math/Random.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/routine/DelayedCalls.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/web/Device.hpp"
#include "engine/web/Web.hpp"
#include "engine/web/WebTransport.hpp"

namespace engine {
namespace {
// Does not own the host. A new host keeps the pointer it displaces in previous_, so nested hosts
// form a chain.
Engine* g_current = nullptr;

// Hands out the module stamps: never the same twice in a run.
std::uint64_t nextModulesStamp() {
    // Static and atomic, so hosts share one sequence even when made on different threads. The
    // first stamp is 1, which leaves 0, the field's default, unused.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::filesystem::path makeTempFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    for (;;) {
        std::filesystem::path p =
            base / ("engine-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A false result without an error means the folder already exists, so the loop goes on to
        // the next number, for example from suffix -0 to -1.
        if (std::filesystem::create_directories(p, ec)) return p;
        if (ec) return base;
    }
}
}  // namespace

Engine::Engine(EngineOptions options) : settings_(std::move(options.settings)), modulesStamp_(nextModulesStamp()) {
    // The generator is global, so making a second host reseeds it for the first one too.
    Random::setGlobalSeed(options.seed);

    if (options.dataFolder.empty()) {
        tempDataFolder_ = makeTempFolder();
        options.dataFolder = tempDataFolder_;
    }
    time_ = std::make_unique<Time>();
    time_->setFixedStep(settings_.fixedStep);
    time_->setMaxDelta(settings_.maxDelta);
    if (options.clock) {
        // The clock's present reading is passed as the starting point, because an injected clock
        // need not begin at zero as the manual one does.
        time_->setClock(options.clock, options.clock->seconds());
    } else {
        manualClock_ = std::make_unique<ManualClock>();
        time_->setClock(manualClock_.get(), 0.0);
    }
    if (options.wallClock) {
        wallClock_ = options.wallClock;
    } else {
        ownWallClock_ = std::make_unique<SystemWallClock>();
        wallClock_ = ownWallClock_.get();
    }

    input_ = std::make_unique<Input>();
    tasks_ = std::make_unique<BackgroundTasks>(options.backgroundWorkers);
    routines_ = std::make_unique<RoutineScheduler>(*time_);
    calls_ = std::make_unique<DelayedCalls>(*time_);
    tweens_ = std::make_unique<Tweens>();
    // The world takes references to the time, routine and delayed-call services, so they must
    // exist before it and outlive it; the destructor resets them in the matching reverse order.
    world_ = std::make_unique<World>(*time_, *routines_, *calls_);
    world_->setTags(settings_.tags);
    world_->setPriorities(std::map<std::string, int>(settings_.executionOrder.begin(), settings_.executionOrder.end()));
    scenes_ = std::make_unique<SceneManager>(*world_, *time_, settings_.scenes);
    prefs_ = std::make_unique<Preferences>(options.prefsFile);
    files_ = std::make_unique<Files>(options.dataFolder, options.contentFolder, tasks_.get());
    resources_ = std::make_unique<Resources>(options.resourcesFolder);
    app_ = std::make_unique<AppInfo>(settings_.app);

    // Done after the core services exist and before the modules are made, so a module constructor
    // that asks for Engine::current() gets this host with its core ready.
    previous_ = g_current;
    g_current = this;

    if (options.defaultModules) {
        addModule(std::make_unique<Web>(std::move(options.webTransport)));
        addModule(std::make_unique<Device>());
        addModule(std::make_unique<UiSystem>());
        addModule(std::make_unique<AnimationSystem>(*this));
        addModule(std::make_unique<PhysicsWorld>(settings_));
        addModule(std::make_unique<Navigation>(NavigationSettings{}));
        addModule(std::make_unique<RenderSystem>(*this));
        addModule(std::make_unique<AudioSystem>(*this));
    }
}

Engine::~Engine() {
    // Objects go first, with no callbacks, while the services they might
    // reach are still there.
    modulesStamp_ = nextModulesStamp();
    // The stamp changes on both sides of this line: a module pointer cached earlier is stale
    // before the first module dies, and one cached while they die is stale afterwards.
    modules_.clear();
    modulesStamp_ = nextModulesStamp();
    scenes_.reset();
    world_.reset();
    tweens_.reset();
    calls_.reset();
    routines_.reset();
    tasks_.reset();
    prefs_.reset();
    // Left until the services above are gone, so their destructors can still reach this host. With
    // host A made before host B, destroying B makes A current again.
    if (g_current == this) g_current = previous_;
    if (!tempDataFolder_.empty()) {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempDataFolder_, ec);
    }
}

Engine& Engine::current() {
    if (!g_current) throw Error("Engine is not initialized");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

ScriptedInput& Engine::device() const { return input_->device(); }

void Engine::addModule(std::unique_ptr<EngineModule> module) {
    if (!module) return;
    modulesStamp_ = nextModulesStamp();
    EngineModule& added = *module;
    // Types are compared exactly, so a subclass of a present module is appended, not swapped in.
    // module<M>() uses dynamic_cast and returns the first match, so asking for the base type still
    // finds the earlier one.
    for (auto& m : modules_) {
        const EngineModule& present = *m;
        if (typeid(present) == typeid(added)) {
            m = std::move(module);
            return;
        }
    }
    modules_.push_back(std::move(module));
}

void Engine::step(float dt) {
    const FlushDenormals flush;
    // Remembered so that stepping one host from inside another's frame hands the outer host back
    // at the end.
    Engine* outer = g_current;
    g_current = this;
    // The manual clock moves by the raw dt, before time_ begins the frame, so the clamp to
    // maxDelta does not slow it.
    if (manualClock_) manualClock_->advance(dt);

    // 1. time
    time_->beginFrame(dt);
    tasks_->poll();

    // 2. input
    input_->beginFrame(time_->frame());
    // Runs right after sampling, so behaviours and listeners learn of a focus change before any
    // module handles this frame's input.
    if (input_->focusChangedThisFrame()) focus(input_->hasFocus());
    for (auto& m : modules_) m->onInput(*this);

    // 3. physics steps
    const int steps = time_->takeDuePhysicsSteps();
    // The count may be zero, in which case the whole physics block is skipped for this frame; the
    // start pass of the update phase below still runs.
    for (int i = 0; i < steps; ++i) {
        time_->enterPhysicsStep();
        world_->runStartPass();
        world_->runPhysicsStep();
        for (auto& m : modules_) m->onPhysicsAnimate(*this);
        for (auto& m : modules_) m->onPhysicsSimulate(*this);
        routines_->runPhysicsStep();
        time_->leavePhysicsStep();
    }

    // 4. update
    world_->runStartPass();
    world_->runUpdate();
    calls_->run();
    routines_->runUpdate();
    tweens_->update(time_->delta(), time_->unscaledDelta());
    for (auto& m : modules_) m->onLateSimulation(*this);

    // 5. animation, 6. late update, 7. destroy flush
    for (auto& m : modules_) m->onAnimate(*this);
    world_->runStartPass();
    world_->runPostUpdate();
    world_->flushDestroyed();

    // 8. render model and developer GUI
    for (auto& m : modules_) m->onRender(*this);
    world_->runStartPass();
    world_->runDevGui();

    // 9. end of frame
    routines_->runEndOfFrame();
    for (auto& m : modules_) m->onEndOfFrame(*this);
    // Scene changes wait until the frame's callbacks and module hooks are through, so the world is
    // not swapped in the middle of a phase.
    scenes_->applyPending();
    // Comes after the scene change, so a virtual button pressed while a scene loads still belongs
    // to this frame, not the next.
    input_->endFrame();

    g_current = outer;
}

int Engine::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) step(dt);
    return frames;
}

// The condition is asked after a step, never before: if it already holds, one frame still runs.
// With maxFrames of 0 it is not asked at all and the result is false.
bool Engine::runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        step(dt);
        if (done()) return true;
    }
    return false;
}

void Engine::pause(bool paused) {
    world_->sendAppPause(paused);
    appEvents.paused.raise(paused);
    // Flushed after the callbacks so that preferences they write while pausing are included.
    // Resuming flushes nothing.
    if (paused) prefs_->flush();
}

void Engine::focus(bool focused) {
    world_->sendAppFocus(focused);
    appEvents.focused.raise(focused);
}

void Engine::quit() {
    world_->sendAppQuit();
    appEvents.quitting.raise();
    // Follows the quit callbacks for the same reason as in pause; the quit request that
    // quitRequested reports is made last.
    prefs_->flush();
    app_->quit();
}

bool Engine::quitRequested() const { return app_->quitRequested(); }

}  // namespace engine
