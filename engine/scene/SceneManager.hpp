#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.hpp"

namespace engine {

class Scene;
class Time;
class World;

enum class LoadMode { Single, Additive };

// A load or unload that completes over frames; routines can wait on it.
class SceneOperation {
public:
    bool isDone() const { return done_; }
    // 0 to 1; reaches 1 when the scene is in.
    float progress() const { return progress_; }
    const std::string& sceneName() const { return sceneName_; }
    // Raised once, when the operation completes.
    Event<> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadMode mode_ = LoadMode::Single;
    bool unload_ = false;
    int framesNeeded_ = 0;
    int framesElapsed_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Scene builders by name, registered once for the whole program. A builder
// creates the scene's root objects; they activate when it returns.
class SceneBuilders {
public:
    using Builder = std::function<void(Scene&)>;
    static bool add(std::string name, Builder builder);
    static const Builder* find(std::string_view name);
};

// Loads and unloads scenes by name or build index.
//
// Loads apply at the end of the frame in which they were asked for (the
// asynchronous ones some frames later), in request order. A single load:
// every object outside the persistent scene is disabled, then destroyed; the
// unloaded event is raised for each old scene; the new scene's objects are
// created and the active ones wake and enable; the new scene becomes active;
// the loaded event is raised; starts run in the next frame. An additive load
// only creates the scene and raises the loaded event; it never becomes active.
class SceneManager {
public:
    SceneManager(World& world, Time& time, std::vector<std::string> buildList);
    ~SceneManager();

    // An unknown name logs an error and does nothing else.
    void load(std::string_view name, LoadMode mode = LoadMode::Single);
    void load(int buildIndex, LoadMode mode = LoadMode::Single);
    // nullptr (and an error log) for an unknown name.
    std::shared_ptr<SceneOperation> loadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // Unloading a scene that is not loaded only warns; nullptr then.
    std::shared_ptr<SceneOperation> unload(std::string_view name);

    Scene* activeScene() const;
    // Makes a loaded scene active (false when it is not loaded).
    bool setActiveScene(Scene& scene);
    Scene* sceneByName(std::string_view name) const;
    std::size_t sceneCount() const;
    Scene* sceneAt(std::size_t index) const;
    // Index in the build list; -1 when not there.
    int buildIndexOf(std::string_view name) const;
    const std::vector<std::string>& buildList() const { return buildList_; }

    // Nothing is cached between scenes headless: releasing unused assets and
    // collecting garbage complete at once.
    std::shared_ptr<SceneOperation> unloadUnusedAssets();

    // Frames an asynchronous load takes headless (at least 1).
    void setAsyncFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    Event<Scene&, LoadMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Host, end of frame: advances and applies the pending operations.
    void applyPending();
    bool hasPending() const { return !pending_.empty(); }

private:
    void apply(SceneOperation& op);
    void applySingle(const std::string& name);
    void applyAdditive(const std::string& name);
    void applyUnload(const std::string& name);
    Scene& build(const std::string& name);

    World& world_;
    Time& time_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<SceneOperation>> pending_;
    int asyncFrames_ = 2;
};

}  // namespace engine
