#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/ComponentsByType.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

class Time;
class Transform;
class RoutineScheduler;
class DelayedCalls;

// Everything that lives in the running game: the loaded scenes, the persistent
// scene, the template store, and the lifecycle machinery that calls the
// behaviours (phase lists, start queue, destroy queue).
class World {
public:
    World(Time& time, RoutineScheduler& routines, DelayedCalls& calls);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() const { return time_; }
    RoutineScheduler& routines() const { return routines_; }
    DelayedCalls& calls() const { return calls_; }

    // --- scenes ---------------------------------------------------------------
    // Loaded scenes in load order (not the persistent scene or the template store).
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene* scene);
    Scene& persistentScene() const { return *persistent_; }
    Scene* findScene(std::string_view name) const;
    // Creates an empty loaded scene and calls `build` on it; its root objects
    // activate, in order, once the build returns.
    Scene& createScene(std::string name, int buildIndex, const std::function<void(Scene&)>& build);
    // Disables every object of the scenes (pre-order, scene by scene), then
    // calls their destroy callbacks, then frees them; the scenes stay, empty.
    void clearScenes(const std::vector<Scene*>& scenes);
    // Forgets an emptied scene (it must be one of scenes()).
    void dropScene(Scene& scene);

    // Moves a root object into the persistent scene, which survives single
    // loads; a non-root object only gets a warning.
    void markPersistent(GameObject& object);

    // --- templates --------------------------------------------------------------
    // Registered template builders are global (see Templates); the world builds
    // each template once, on first use, into its template store.
    GameObject* templateObject(std::string_view name);

    // --- instantiate ------------------------------------------------------------
    // Copies the object's hierarchy and components (internal references
    // remapped), names the copy "<name>(Clone)", and places it under `parent`
    // (or at the root of the active scene). Active components wake and enable
    // before it returns.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorldPose = false);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // The template by name; nullptr and an error log when there is none.
    GameObject* instantiate(std::string_view templateName, Transform* parent = nullptr);
    // Typed form: copies the component's object and returns the matching component of the copy.
    template <class T>
    requires std::derived_from<T, Component> T& instantiate(const T& component, Transform* parent = nullptr);

    // --- destroy ------------------------------------------------------------------
    // Deferred to the destroy flush at the end of the frame (after `delay`
    // scaled seconds when given); until then the object stays valid and in
    // the hierarchy. Destroying an object destroys its children.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // At once, for tools and tests.
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);

    // --- search -----------------------------------------------------------------
    // First enabled T on an active object: loaded scenes in load order, then
    // the persistent scene; each in root order, pre-order. It costs the
    // components that are a T, not a walk of the world: the world keeps them
    // listed from the first search for T on.
    template <class T>
    T* findFirst() const;
    // Every T under the active scene's roots in root order, pre-order,
    // inactive objects included (and the persistent scene after it when `withPersistent`).
    template <class T>
    std::vector<T*> findAll(bool withPersistent = false) const;
    // An active object by slash path from a root ("UI/Canvas/Game/Controls"), or nullptr.
    GameObject* find(std::string_view path) const;

    // --- tags ------------------------------------------------------------------
    void setTags(std::vector<std::string> tags) { tags_ = std::move(tags); }
    bool isTagDefined(std::string_view tag) const;

    // --- execution order ----------------------------------------------------------
    // Class priorities by full type name (lower runs first; default 0).
    void setPriorities(std::map<std::string, int> priorities) { priorities_ = std::move(priorities); }

    // --- frame phases (driven by the host) ------------------------------------------
    void runStartPass();
    void runPhysicsStep();
    void runUpdate();
    void runPostUpdate();
    void runDevGui();
    void flushDestroyed();
    void sendAppPause(bool paused);
    void sendAppFocus(bool focused);
    void sendAppQuit();
    // Every behaviour with the app-event callbacks, in execution order.
    template <class Fn>
    void forEachAppListener(Fn&& fn);

    // --- lifecycle internals used by GameObject and Behaviour ----------------------
    void onAttached(Component& component);
    // A component joins the world without being attached (an object's own
    // transform), or is about to be freed.
    void onCreated(Component& component) { byType_.add(component); }
    void onFreeing(const Component& component) { byType_.remove(component); }
    // Brings the object's subtree in line with its active flag and its parent's
    // state, running the enable or disable callbacks that follow.
    void refreshActive(GameObject& object);
    // Takes the object out of its parent or scene and hands over ownership.
    std::unique_ptr<GameObject> detach(GameObject& object);
    void onEnabledChanged(Behaviour& behaviour);
    bool isLive(const Scene* scene) const;

private:
    struct PhaseEntry {
        int priority = 0;
        std::uint64_t order = 0;
        Behaviour* behaviour = nullptr;
    };
    // Behaviours overriding one callback, kept in execution order. Changes
    // made while the list is being run apply after the pass.
    struct PhaseList {
        std::vector<PhaseEntry> entries;
        std::vector<PhaseEntry> pendingAdds;
        bool running = false;
        bool hasHoles = false;
        void add(const PhaseEntry& entry);
        void remove(const Behaviour& behaviour);
        template <class Fn>
        void run(Fn&& fn);
    };
    struct PendingDestroy {
        Ref<Object> target;
        float dueTime = 0.0f;
    };

    // Scratch lists reused across calls, one per nesting level (a destroy
    // callback may destroy again), so steady frames allocate nothing.
    class Scratch {
    public:
        std::vector<Ref<Behaviour>>& acquire() {
            if (depth_ == lists_.size()) lists_.emplace_back();
            return lists_[depth_++];
        }
        void release() { lists_[--depth_].clear(); }

    private:
        std::vector<std::vector<Ref<Behaviour>>> lists_;
        std::size_t depth_ = 0;
    };

    void activateTree(GameObject& object);
    void markActive(GameObject& object);
    void wakeAndEnableTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void markInactive(GameObject& object, std::vector<Ref<Behaviour>>& enabled);
    void wakeAndEnable(Component& component);
    void enable(Behaviour& behaviour);
    void disable(Behaviour& behaviour);
    void markBeingDestroyed(GameObject& object);
    void disableThenDestroy(const std::vector<Ref<Behaviour>>& behaviours);
    void destroyObjectNow(GameObject& object);
    void destroyComponentNow(Component& component);
    GameObject& cloneAndAttach(const GameObject& original, Transform* parent);
    void activateCopy(GameObject& copy);
    std::unique_ptr<GameObject> cloneTree(const GameObject& original, Scene* scene, CloneMap& map,
                                          std::vector<Component*>& copies);
    template <class Fn>
    void guarded(Behaviour& behaviour, Fn&& fn);
    int priorityOf(const Component& component) const;
    // The first listed component of the type `id` that a search finds.
    Component* firstOfType(std::size_t id, ComponentsByType::Matcher matches) const;
    // Whether a search of the world meets `a` before `b`.
    bool searchMeetsBefore(const Component& a, const Component& b) const;

    Time& time_;
    RoutineScheduler& routines_;
    DelayedCalls& calls_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, GameObject*, StringHash, std::equal_to<>> builtTemplates_;
    Scene* activeScene_ = nullptr;

    PhaseList physicsStep_, update_, postUpdate_, devGui_, appEvents_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startBatch_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyBatch_;
    std::uint64_t enableCounter_ = 0;
    Scratch scratch_;
    // Filled by the searches (a cache of what the scenes hold), hence mutable.
    mutable ComponentsByType byType_;
    std::map<std::string, int> priorities_;
    std::vector<std::string> tags_{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                   "MainCamera", "Player",  "GameController"};
};

// Template builders by name, registered once for the whole program.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    // Registers a builder that fills the root object of the template `name`
    // (the root is created for it, named `name`). Returns true so it can
    // initialise a static.
    static bool add(std::string name, Builder builder);
    static const Builder* find(std::string_view name);
    static std::vector<std::string> names();
};

// ---------------------------------------------------------------------------

template <class T>
requires std::derived_from<T, Component> T& World::instantiate(const T& component, Transform* parent) {
    const GameObject& source = component.gameObject();
    std::size_t index = 0;
    for (; index < source.components().size(); ++index)
        if (source.components()[index].get() == &component) break;
    GameObject& copy = instantiate(source, parent, false);
    return static_cast<T&>(*copy.components().at(index));
}

template <class T>
T* World::findFirst() const {
    Component* found = firstOfType(ComponentsByType::idOf<T>(), &ComponentsByType::isA<T>);
    return found ? dynamic_cast<T*>(found) : nullptr;
}

template <class T>
std::vector<T*> World::findAll(bool withPersistent) const {
    std::vector<T*> out;
    auto collect = [&out](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    };
    if (activeScene_)
        for (const auto& root : activeScene_->roots()) root->forEachInTree(collect);
    if (withPersistent)
        for (const auto& root : persistent_->roots()) root->forEachInTree(collect);
    return out;
}

template <class Fn>
void World::forEachAppListener(Fn&& fn) {
    appEvents_.run(fn);
}

}  // namespace engine
