#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/pools/PoolEventProcessor.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace Game::GlobalComponent {

// Object pools of one gameplay scene, keyed by the name of the object template.
//
// Everything spawned at run time is taken from here and given back instead of
// being created and destroyed. A pool is made on first use with 2 objects; a
// take from an empty pool adds one object at once, and a pool that ran dry
// gains up to 3 more in the background, one every 0.6 s of physics-step time.
// No object is created while MaximumCount (100) objects of the pool are in use.
//
// Object states: vacant (inactive, under the pool's holder "<name>_Pool", at
// the origin) and in use (active, at the root of the scene, recorded here).
// Only a take and a give-back move an object between them. Taken objects are
// tracked by handle: an object that someone destroys while it is taken reads
// as missing, and the pool forgets it when it is next given back or when the
// pool is full, so its in-use count falls again.
//
// Main thread only.
class PoolManager final : public engine::Behaviour {
public:
    // What a pool was made from and how full it is.
    struct PoolConfig {
        engine::Ref<engine::GameObject> Prefab;
        int InitialCount = 2;    // objects created when the pool is made
        int MaximumCount = 100;  // no object is created while this many are in use
        // One entry per initialisable component on the template's root (a type
        // appears twice when the template carries two components of that type).
        std::vector<std::type_index> InitableComponents;
        engine::Ref<engine::GameObject> wrapper;  // holder of the vacant objects
        int itemsInUse = 0;

        engine::GameObject* Wrapper() const { return wrapper.get(); }
        int ItemsInUse() const { return itemsInUse; }
    };

    // A pending background refill of one pool.
    struct PoolFillRequest {
        std::vector<engine::Ref<engine::GameObject>>* VacantObjects = nullptr;
        PoolConfig* Config = nullptr;
        int ToFillCount = 0;  // objects still to add
    };

    using PoolEvent = PoolEventProcessor::PoolEvent;

    // The manager; throws engine::Error("PoolManager is not initialized") when
    // none woke yet or the last one was destroyed.
    static PoolManager& Instance();
    // The manager, or nullptr (no error) when there is none.
    static PoolManager* InstanceOrNull();

    // --- tunables and counters -----------------------------------------------
    bool IsDebug = false;  // keeps the take times of the objects in use
    // With IsDebug: the objects in use as of the last debug pass (every 10 s).
    std::vector<engine::Ref<engine::GameObject>> DebugArray;
    int TotalItemsCount = 0;  // objects ever created by all pools
    int ItemInUseCount = 0;   // objects taken from all pools now

    // --- pools ----------------------------------------------------------------
    // Makes the pool of the template's name unless it exists. Throws
    // engine::Error("Prefab based objects are only allowed") for a name that
    // contains "(Clone)" (a copy made at run time is no template).
    void InitPoolingPrefab(const engine::GameObject& prefab, int initialCount = 2);
    void InitPoolingPrefab(const engine::Component& prefab, int initialCount = 2);

    // Makes the pool when needed (2 objects) and takes an object from it, at
    // the origin with no rotation unless a pose is given. Throws
    // engine::Error("No such pool named <name>") when the pool is at its maximum.
    engine::GameObject& GetFromPool(const engine::GameObject& prefab);
    engine::GameObject& GetFromPool(const engine::GameObject& prefab, engine::Vec3 position, engine::Quat rotation);
    // Typed forms: the T of the taken object (nullptr when it has none).
    template <class T>
    requires std::derived_from<T, engine::Component> T* GetFromPool(const T& prefab) {
        return GetFromPool(prefab.gameObject()).template get<T>();
    }
    template <class T>
    requires std::derived_from<T, engine::Component> T* GetFromPool(const T& prefab, engine::Vec3 position,
                                                                    engine::Quat rotation) {
        return GetFromPool(prefab.gameObject(), position, rotation).template get<T>();
    }
    template <class T>
    T* GetFromPool(const engine::GameObject& prefab) {
        return GetFromPool(prefab).template get<T>();
    }

    // Takes an object from an existing pool. Throws engine::Error("No such pool
    // named <name>") when there is no such pool, or when the pool is empty and
    // at its maximum (after the warning "PoolManager: pool, named <name> exceed
    // maximum object count <max>").
    engine::GameObject& GetFromPoolNotInitable(std::string_view poolName, engine::Vec3 position, engine::Quat rotation);
    template <class T>
    T* GetFromPoolNotInitable(std::string_view poolName, engine::Vec3 position, engine::Quat rotation) {
        return GetFromPoolNotInitable(poolName, position, rotation).template get<T>();
    }

    // Gives a taken object back. False for a missing object; for one that is
    // not in use, true only when it is already a vacant object of this manager
    // (nothing else happens then).
    bool ReturnToPool(const engine::Ref<engine::GameObject>& o);
    bool ReturnToPool(const engine::Component& o) {
        return ReturnToPool(engine::Ref<engine::GameObject>(&o.gameObject()));
    }
    bool ReturnToPool(const engine::Component* o) { return o ? ReturnToPool(*o) : false; }
    template <class T>
    requires std::derived_from<T, engine::Component>
    bool ReturnToPool(const engine::Ref<T>& o) { return o.alive() ? ReturnToPool(*o.get()) : false; }

    // False when the object is not in use; otherwise gives it back after
    // timeDelay seconds of scaled time and returns true. The give-back happens
    // even when the object was given back and taken again meanwhile: it then
    // ends the object's new use. It waits as a routine of the manager would:
    // it runs in the routines' pass of the first later frame that reaches the
    // time, and is dropped when the manager's object is deactivated.
    bool ReturnToPoolWithDelay(const engine::Ref<engine::GameObject>& o, float timeDelay);
    bool ReturnToPoolWithDelay(const engine::Component& o, float timeDelay) {
        return ReturnToPoolWithDelay(engine::Ref<engine::GameObject>(&o.gameObject()), timeDelay);
    }

    // Registers a callback that runs once, just before the object is next given
    // back. False when the object is missing or not in use.
    bool AddBeforeReturnEvent(const engine::Ref<engine::GameObject>& o, PoolEvent poolEvent);
    bool AddBeforeReturnEvent(const engine::Component& o, PoolEvent poolEvent) {
        return AddBeforeReturnEvent(engine::Ref<engine::GameObject>(&o.gameObject()), std::move(poolEvent));
    }

    // The template of the pool a taken object belongs to; nullptr when the
    // object is missing or not in use.
    engine::GameObject* PrefabOf(const engine::Ref<engine::GameObject>& pooledObject) const;
    engine::GameObject* PrefabOf(const engine::Component& pooledObject) const {
        return PrefabOf(engine::Ref<engine::GameObject>(&pooledObject.gameObject()));
    }

    // The pool's configuration; nullptr when there is no such pool.
    PoolConfig* GetConfig(const engine::GameObject& prefab) const;
    PoolConfig* GetConfig(std::string_view poolName) const;

    // Fills `items` with the T of each taken object in take order (objects
    // without a T are skipped) until it is full; returns how many it stored,
    // in [0, items.size()]. Allocates nothing.
    template <class T>
    int GetItemInUse(std::span<T*> items) const {
        std::size_t n = 0;
        for (const auto& ref : activeItems) {
            if (n == items.size()) break;
            engine::GameObject* o = ref.get();
            if (!o) continue;
            if (T* t = o->get<T>()) items[n++] = t;
        }
        return static_cast<int>(n);
    }

    // Pending background refills, front first.
    const std::vector<PoolFillRequest>& FillRequests() const { return fillRequests; }
    // Vacant objects of a pool now (0 for an unknown pool).
    int VacantCount(std::string_view poolName) const;

    PoolManager();
    ~PoolManager() override;
    PoolManager(const PoolManager&) = delete;

    void onWake() override;
    // Starts the routine that gives back the objects of ReturnToPoolWithDelay.
    void onEnable() override;
    void onPhysicsStep() override;

private:
    struct Pool {
        std::string name;
        PoolConfig config;
        std::vector<engine::Ref<engine::GameObject>> vacant;
    };
    struct DebugEntry {
        engine::Ref<engine::GameObject> object;
        float takenAt = 0.0f;  // seconds since the scene loaded
    };
    // A give-back asked for by ReturnToPoolWithDelay.
    struct DelayedReturn {
        engine::Ref<engine::GameObject> object;
        float due = 0.0f;                // scaled time
        std::uint64_t askedInFrame = 0;  // due from the next frame on
        bool done = false;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    Pool* findPool(std::string_view name) const;
    void createObject(Pool& pool);
    engine::GameObject& ensureWrapper(Pool& pool);
    // Adds one object unless the pool is at its maximum; returns how many it added (0 or 1).
    int CompleteRequest(Pool& pool);
    Pool* poolOf(const PoolFillRequest& request) const;
    void callInitables(engine::GameObject& root, const PoolConfig& config, bool init);
    void dropVacantDestroyed(Pool& pool);
    // Forgets taken objects of `pool` (all pools when null) that were destroyed.
    void forgetDestroyedInUse(const Pool* pool);
    void forgetInUse(std::uint64_t key, Pool& pool);
    // Takes the object off the in-use records (not the counters).
    void eraseBookkeeping(std::uint64_t key);
    void DebugUpdate();
    void AutoFillUpdate();
    engine::Routine ReturnAfter(engine::Ref<engine::GameObject> o, float timeDelay);
    // One routine for all delayed give-backs: each frame it gives back those
    // that are due, so a delayed give-back starts no routine of its own.
    engine::Routine ReturnDueObjects();

    static inline SceneInstance<PoolManager> instance{"PoolManager"};

    // Memory for the bookkeeping nodes: freed nodes are reused, so steady
    // takes and give-backs allocate nothing.
    std::pmr::unsynchronized_pool_resource memory_;
    std::unordered_map<std::string, std::unique_ptr<Pool>, StringHash, std::equal_to<>> storage;
    std::pmr::unordered_map<std::uint64_t, Pool*> itemsInUse;  // by handle key
    std::vector<engine::Ref<engine::GameObject>> activeItems;  // in take order
    std::vector<DebugEntry> debugItemsInUse;
    std::vector<PoolFillRequest> fillRequests;
    std::vector<DelayedReturn> delayedReturns;  // in the order asked
    engine::RoutineHandle returnRoutine;
    PoolEventProcessor eventProcessor;
    std::optional<SlowUpdateProc> slowUpdateProc;      // 10 s: the debug pass
    std::optional<SlowUpdateProc> autoFillUpdateProc;  // 0.6 s: the background refill
};

}  // namespace Game::GlobalComponent
