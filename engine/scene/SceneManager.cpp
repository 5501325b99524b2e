/*
 * Turns requests to load or unload scenes into queued operations, and carries them out when the
 * host calls applyPending. The queue finishes strictly from the front, so one slow load holds back
 * whatever was asked for after it. Applying an operation drives World through clearing, building
 * and dropping scenes, with the events raised in between. The order of those steps keeps each
 * Scene passed to a listener alive for the duration of the event.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/NamedRegistry.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

namespace engine {

namespace {
NamedRegistry<SceneBuilders::Builder>& builders() {
    // Created on first use, so builders registered during static initialisation in other
    // translation units find the registry ready whatever the initialisation order.
    static NamedRegistry<SceneBuilders::Builder> registry("scene");
    return registry;
}
}  // namespace

bool SceneBuilders::add(std::string name, Builder builder) {
    builders().add(std::move(name), std::move(builder));
    return true;
}

const SceneBuilders::Builder* SceneBuilders::find(std::string_view name) { return builders().find(name); }

SceneManager::SceneManager(World& world, Time& time, std::vector<std::string> buildList)
    : world_(world), time_(time), buildList_(std::move(buildList)) {}

SceneManager::~SceneManager() = default;

int SceneManager::buildIndexOf(std::string_view name) const {
    // The first match counts: in a list of "menu", "level", "menu" the name "menu" gives 0.
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

namespace {
void logUnknown(std::string_view name) {
    log::error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings.");
}
}  // namespace

void SceneManager::load(std::string_view name, LoadMode mode) {
    if (buildIndexOf(name) < 0) {
        logUnknown(name);
        return;
    }
    auto op = std::make_shared<SceneOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    // Zero frames needed means the next applyPending can carry it out, as soon as nothing is
    // queued ahead of it.
    op->framesNeeded_ = 0;
    pending_.push_back(std::move(op));
}

void SceneManager::load(int buildIndex, LoadMode mode) {
    // With three scenes in the list, 0 to 2 pass; the sign test comes first, so the later cast to
    // an unsigned index cannot wrap.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    load(buildList_[static_cast<std::size_t>(buildIndex)], mode);
}

std::shared_ptr<SceneOperation> SceneManager::loadAsync(std::string_view name, LoadMode mode) {
    if (buildIndexOf(name) < 0) {
        logUnknown(name);
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    op->framesNeeded_ = asyncFrames_;
    // The queue holds its own share of the operation, so the load goes through even when the
    // caller drops the returned handle.
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::unload(std::string_view name) {
    // Tested here for the caller's sake and again in applyUnload, because an operation queued
    // earlier may remove the scene first.
    if (!world_.findScene(name)) {
        log::warning("Unloading the scene '" + std::string(name) + "' that is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    op->sceneName_ = std::string(name);
    op->unload_ = true;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::unloadUnusedAssets() {
    auto op = std::make_shared<SceneOperation>();
    // Handed out already finished and not queued, so completed is not raised for it; isDone is
    // what callers can rely on.
    op->progress_ = 1.0f;
    op->done_ = true;
    return op;
}

Scene* SceneManager::activeScene() const { return world_.activeScene(); }

bool SceneManager::setActiveScene(Scene& scene) {
    // The persistent scene and the template store can never be active. A scene still being built
    // passes, as it is marked loaded before its builder runs.
    if (!scene.isLoaded() || scene.kind() != Scene::Kind::Loaded) return false;
    Scene* old = world_.activeScene();
    if (old == &scene) return true;
    // Changed before the event, so listeners that ask for the active scene get the new one.
    world_.setActiveScene(&scene);
    activeSceneChanged.raise(old, &scene);
    return true;
}

Scene* SceneManager::sceneByName(std::string_view name) const { return world_.findScene(name); }
std::size_t SceneManager::sceneCount() const { return world_.scenes().size(); }
Scene* SceneManager::sceneAt(std::size_t index) const {
    return index < world_.scenes().size() ? world_.scenes()[index].get() : nullptr;
}

void SceneManager::applyPending() {
    for (auto& op : pending_) {
        // Every queued operation ages, even behind others. With two frames needed, the first pass
        // shows 1/2 = 0.5; the second gives 1.0, capped at 0.9 until apply sets the real 1.
        if (op->framesElapsed_ < op->framesNeeded_) ++op->framesElapsed_;
        if (op->framesNeeded_ > 0 && !op->done_)
            op->progress_ =
                std::min(0.9f, static_cast<float>(op->framesElapsed_) / static_cast<float>(op->framesNeeded_));
    }
    // Request order: an operation waits for the ones asked for before it.
    while (!pending_.empty() && pending_.front()->framesElapsed_ >= pending_.front()->framesNeeded_) {
        // Taken off the queue before it is applied, because callbacks may queue more requests and
        // reallocate the vector. A plain load queued that way needs no frames, so this same loop
        // reaches it.
        std::shared_ptr<SceneOperation> op = pending_.front();
        pending_.erase(pending_.begin());
        apply(*op);
    }
}

void SceneManager::apply(SceneOperation& op) {
    if (op.unload_) applyUnload(op.sceneName_);
    else if (op.mode_ == LoadMode::Single) applySingle(op.sceneName_);
    else applyAdditive(op.sceneName_);
    // Set before the event, so handlers see a finished operation. This also happens when the scene
    // to unload was already gone.
    op.progress_ = 1.0f;
    op.done_ = true;
    op.completed.raise();
}

Scene& SceneManager::build(const std::string& name) {
    const SceneBuilders::Builder* builder = SceneBuilders::find(name);
    if (!builder) log::warning("The scene '" + name + "' has no builder; it loads empty.");
    // An empty function stands for a missing builder; createScene tests it before calling.
    return world_.createScene(name, buildIndexOf(name), builder ? *builder : SceneBuilders::Builder());
}

void SceneManager::applySingle(const std::string& name) {
    // A copy of the list is needed because dropScene erases from scenes(). All old scenes are
    // cleared before the first event, and dropped after the last one, so listeners receive scenes
    // that still exist but have lost their objects.
    std::vector<Scene*> old;
    for (const auto& s : world_.scenes()) old.push_back(s.get());
    world_.clearScenes(old);
    for (Scene* s : old) sceneUnloaded.raise(*s);
    for (Scene* s : old) world_.dropScene(*s);

    // Restarted before the build, since building also wakes the new objects and their callbacks
    // may read the time.
    time_.restartSceneClock();
    Scene& scene = build(name);
    // Normally null, as dropping the old scenes cleared the active one; code run during the build
    // may have set another.
    Scene* previous = world_.activeScene();
    world_.setActiveScene(&scene);
    activeSceneChanged.raise(previous, &scene);
    sceneLoaded.raise(scene, LoadMode::Single);
}

void SceneManager::applyAdditive(const std::string& name) {
    Scene& scene = build(name);
    // The new scene takes the active role only when no scene holds it.
    if (!world_.activeScene()) world_.setActiveScene(&scene);
    sceneLoaded.raise(scene, LoadMode::Additive);
}

void SceneManager::applyUnload(const std::string& name) {
    Scene* scene = world_.findScene(name);
    if (!scene) {
        log::warning("Unloading the scene '" + name + "' that is not loaded.");
        return;
    }
    std::vector<Scene*> one{scene};
    world_.clearScenes(one);
    sceneUnloaded.raise(*scene);
    // The earliest loaded of the other scenes takes over, or null when there is none. This
    // precedes dropScene, which would free the scene the event still has to pass.
    if (world_.activeScene() == scene) {
        Scene* next = nullptr;
        for (const auto& s : world_.scenes())
            if (s.get() != scene) {
                next = s.get();
                break;
            }
        world_.setActiveScene(next);
        activeSceneChanged.raise(scene, next);
    }
    world_.dropScene(*scene);
}

}  // namespace engine
