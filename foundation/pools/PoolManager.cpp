/*
 * Moves objects between the vacant list of their pool and the in-use records, and fills the pools
 * with copies of their templates. A take pops the vacant list, records the object and calls Init
 * on its initialisable components; a give-back runs the registered callbacks, calls DeInit, clears
 * the records and pushes the object back. Physics steps drive the background refill and the debug
 * pass, while one routine serves the delayed give-backs. The records and the counters have to
 * change together, or a pool misjudges how full it is.
 */
#include "foundation/pools/PoolManager.hpp"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameManager.hpp"

namespace Game::GlobalComponent {
namespace {

constexpr float kDebugPassPeriod = 10.0f;
constexpr float kAutoFillPeriod = 0.6f;
constexpr int kRefillCount = 3;

bool isRect(const engine::GameObject& o) {
    return dynamic_cast<const engine::RectTransform*>(&o.transform()) != nullptr;
}

// Interface elements are moved without keeping their world pose, so their
// layout follows the new parent; other objects keep it (and are then placed).
void reparent(engine::GameObject& o, engine::Transform* parent) { o.transform().setParent(parent, !isRect(o)); }

}  // namespace

PoolManager& PoolManager::Instance() { return instance.require(); }

PoolManager* PoolManager::InstanceOrNull() { return instance.get(); }

PoolManager::PoolManager() : itemsInUse(&memory_) {}

PoolManager::~PoolManager() = default;

void PoolManager::onWake() {
    // A second manager that wakes while the first is alive does not replace it, though it still
    // gets its own timed passes.
    if (!instance.alive()) instance.set(*this);
    slowUpdateProc.emplace([this] { DebugUpdate(); }, kDebugPassPeriod);
    autoFillUpdateProc.emplace([this] { AutoFillUpdate(); }, kAutoFillPeriod);
}

void PoolManager::onEnable() {
    // Disabling the manager alone leaves its routine running.
    if (returnRoutine.isRunning()) return;
    // Deactivating its object stopped the routine, and the waits with it.
    delayedReturns.clear();
    returnRoutine = startRoutine(ReturnDueObjects());
}

void PoolManager::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (autoFillUpdateProc) autoFillUpdateProc->ProceedOnFixedUpdate();
}

// --- pools --------------------------------------------------------------------

PoolManager::Pool* PoolManager::findPool(std::string_view name) const {
    const auto it = storage.find(name);
    return it == storage.end() ? nullptr : it->second.get();
}

void PoolManager::InitPoolingPrefab(const engine::Component& prefab, int initialCount) {
    InitPoolingPrefab(prefab.gameObject(), initialCount);
}

void PoolManager::InitPoolingPrefab(const engine::GameObject& prefab, int initialCount) {
    const std::string_view name = prefab.name();
    // The name alone decides: a second template with the same name shares the first one's pool,
    // and its initialCount is ignored.
    if (findPool(name)) return;
    if (name.find("(Clone)") != std::string_view::npos) throw engine::Error("Prefab based objects are only allowed");

    auto pool = std::make_unique<Pool>();
    pool->name = std::string(name);
    pool->config.Prefab = engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&prefab));
    pool->config.InitialCount = initialCount;
    pool->config.MaximumCount = 100;
    // Climbs from the prefab to its topmost ancestor. A taken copy sits at the root of the scene,
    // so its root() is the copy itself, and callInitables looks for the types found here on that
    // object.
    const engine::GameObject* root = &prefab;
    while (root->parent()) root = root->parent();
    for (const auto& c : root->components())
        if (dynamic_cast<IInitable*>(c.get())) pool->config.InitableComponents.emplace_back(typeid(*c));

    // The Pool stays at one heap address when its unique_ptr moves or the map rehashes, so
    // itemsInUse and fillRequests can hold plain pointers into it.
    Pool& made = *pool;
    storage.emplace(made.name, std::move(pool));
    ensureWrapper(made);
    // Kept at 1 or more because a negative count cast to size_t becomes enormous: -1 would ask for
    // room for the largest size_t.
    made.vacant.reserve(static_cast<std::size_t>(std::max(initialCount, 1)));
    for (int i = 0; i < initialCount; ++i) createObject(made);
}

engine::GameObject& PoolManager::ensureWrapper(Pool& pool) {
    if (engine::GameObject* wrapper = pool.config.wrapper.get()) return *wrapper;
    engine::GameObject& holder = gameObject().createChild(pool.name + "_Pool");
    holder.transform().setPosition(engine::Vec3::zero());
    pool.config.wrapper = engine::Ref<engine::GameObject>(&holder);
    return holder;
}

void PoolManager::createObject(Pool& pool) {
    engine::GameObject* prefab = pool.config.Prefab.get();
    if (!prefab) throw engine::Error("PoolManager: the template of pool " + pool.name + " was destroyed");
    engine::GameObject& holder = ensureWrapper(pool);
    // Made under its holder, so a pool fills while a scene is still loading.
    engine::GameObject& copy = gameObject().world().instantiate(*prefab, &holder.transform());
    copy.transform().setPosition(engine::Vec3::zero());
    copy.setActive(false);
    pool.vacant.emplace_back(&copy);
    ++TotalItemsCount;
    // Room for every object of the pool to be vacant at once, in the vacant
    // list and under the holder, so giving objects back never allocates.
    const std::size_t total = static_cast<std::size_t>(pool.config.itemsInUse) + pool.vacant.size();
    // Doubling spares a reallocation at each creation. With 2 objects made, both taken and a third
    // just created, total is 3 against a capacity of 2, so room for 6 is reserved.
    if (pool.vacant.capacity() < total) pool.vacant.reserve(2 * total);
    if (holder.children().capacity() < total) holder.reserveChildren(2 * total);
    // And for every object of every pool to be in use at once.
    const std::size_t made = static_cast<std::size_t>(TotalItemsCount);
    itemsInUse.reserve(made);
    if (activeItems.capacity() < made) activeItems.reserve(2 * made);
    if (delayedReturns.capacity() < made) delayedReturns.reserve(2 * made);
}

void PoolManager::dropVacantDestroyed(Pool& pool) {
    // A take dereferences the last vacant handle without a check, so the dead ones have to go
    // first.
    std::erase_if(pool.vacant, [](const engine::Ref<engine::GameObject>& o) { return !o.alive(); });
}

int PoolManager::CompleteRequest(Pool& pool) {
    dropVacantDestroyed(pool);
    PoolConfig& config = pool.config;
    // Only a pool that looks full pays for the scan of all taken objects; forgetting the destroyed
    // ones may bring it back under the maximum.
    if (config.itemsInUse >= config.MaximumCount) forgetDestroyedInUse(&pool);
    if (config.itemsInUse >= config.MaximumCount) {
        const engine::GameObject* prefab = config.Prefab.get();
        engine::log::warning(fmt::format("PoolManager: pool, named {} exceed maximum object count {}",
                                         prefab ? prefab->name() : std::string_view(pool.name), config.MaximumCount));
        return 0;
    }
    // Exactly one object, unless the pool already holds its maximum in all.
    const int start = config.itemsInUse + static_cast<int>(pool.vacant.size());
    // With 97 in use and none vacant, start is 97 and target 98, so one is made; with 60 in use
    // and 40 vacant, both are 100 and none is.
    const int target = std::min(config.MaximumCount, start + 1);
    int created = 0;
    while (config.itemsInUse + static_cast<int>(pool.vacant.size()) < target) {
        createObject(pool);
        ++created;
    }
    return created;
}

PoolManager::Pool* PoolManager::poolOf(const PoolFillRequest& request) const {
    for (const auto& [name, pool] : storage)
        if (&pool->config == request.Config) return pool.get();
    return nullptr;
}

void PoolManager::AutoFillUpdate() {
    if (fillRequests.empty()) return;
    // Only the front request is served, by at most one object per pass: a ToFillCount of 3 falls
    // to 2, 1 and 0 over three passes, and then the next request gets its turn.
    PoolFillRequest& request = fillRequests.front();
    Pool* pool = poolOf(request);
    if (!pool) {
        fillRequests.erase(fillRequests.begin());
        return;
    }
    const int created = CompleteRequest(*pool);
    request.ToFillCount -= created;
    // A pool that holds its maximum in all but has vacant objects again cannot
    // grow and needs nothing more; keeping its request would hold back every
    // other pool's refill for ever.
    const bool cannotGrow = created == 0 && pool->config.itemsInUse < pool->config.MaximumCount;
    // With all 100 in use the request stays and is tried again next pass; once one comes back, 99
    // are in use and 1 is vacant, nothing is created and the request goes.
    if (request.ToFillCount <= 0 || cannotGrow) fillRequests.erase(fillRequests.begin());
}

// --- take -----------------------------------------------------------------------

engine::GameObject& PoolManager::GetFromPool(const engine::GameObject& prefab) {
    return GetFromPool(prefab, engine::Vec3::zero(), engine::Quat::identity());
}

engine::GameObject& PoolManager::GetFromPool(const engine::GameObject& prefab, engine::Vec3 position,
                                             engine::Quat rotation) {
    InitPoolingPrefab(prefab, 2);
    return GetFromPoolNotInitable(prefab.name(), position, rotation);
}

engine::GameObject& PoolManager::GetFromPoolNotInitable(std::string_view poolName, engine::Vec3 position,
                                                        engine::Quat rotation) {
    Pool* pool = findPool(poolName);
    if (!pool) throw engine::Error("No such pool named " + std::string(poolName));
    dropVacantDestroyed(*pool);
    if (pool->vacant.empty()) CompleteRequest(*pool);
    if (pool->vacant.empty()) throw engine::Error("No such pool named " + std::string(poolName));

    // Last given back, first taken out.
    engine::GameObject& o = *pool->vacant.back().get();
    // Parent first, pose second: an interface element does not keep its world pose when it is
    // moved.
    reparent(o, nullptr);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    const engine::Ref<engine::GameObject> ref(&o);
    itemsInUse[ref.key()] = pool;
    activeItems.push_back(ref);
    if (IsDebug) debugItemsInUse.push_back({ref, engine::Engine::current().time().sinceSceneLoad()});
    pool->vacant.pop_back();

    // A pool made with 2 objects gets here on its second take, ahead of the take that would find
    // it empty.
    if (pool->vacant.empty()) fillRequests.push_back({&pool->vacant, &pool->config, kRefillCount});

    ++pool->config.itemsInUse;
    // Activated only once recorded and counted, so an Init that gives the object back, or
    // registers a callback for it, finds it in use.
    o.setActive(true);
    callInitables(o.root(), pool->config, true);
    ++ItemInUseCount;
    return o;
}

void PoolManager::callInitables(engine::GameObject& root, const PoolConfig& config, bool init) {
    for (const std::type_index& type : config.InitableComponents) {
        // By index: a callback may add components.
        for (std::size_t i = 0; i < root.components().size(); ++i) {
            engine::Component* c = root.components()[i].get();
            // The exact type must match: a component of a class derived from a recorded type is
            // passed over, and so is an initialisable one whose type the template's root lacked.
            if (std::type_index(typeid(*c)) != type) continue;
            auto* initable = dynamic_cast<IInitable*>(c);
            if (!initable) continue;
            if (init) initable->Init();
            else initable->DeInit();
        }
    }
}

// --- give back ---------------------------------------------------------------------

void PoolManager::eraseBookkeeping(std::uint64_t key) {
    itemsInUse.erase(key);
    const auto it = std::find_if(activeItems.begin(), activeItems.end(),
                                 [key](const engine::Ref<engine::GameObject>& r) { return r.key() == key; });
    if (it != activeItems.end()) activeItems.erase(it);
    // Entries made while IsDebug was on must still be removed after it is switched off.
    if (IsDebug || !debugItemsInUse.empty())
        std::erase_if(debugItemsInUse, [key](const DebugEntry& e) { return e.object.key() == key; });
}

// Writes off an object without making it vacant, so the pool's total shrinks by one and leaves
// room to create another.
void PoolManager::forgetInUse(std::uint64_t key, Pool& pool) {
    eraseBookkeeping(key);
    --pool.config.itemsInUse;
    --ItemInUseCount;
}

void PoolManager::forgetDestroyedInUse(const Pool* pool) {
    // Backwards, because an erase shifts the later entries down: after index 1 of 3 goes, the
    // entry from index 2 sits at 1, already visited, and index 0 comes next.
    for (std::size_t i = activeItems.size(); i-- > 0;) {
        const engine::Ref<engine::GameObject> ref = activeItems[i];
        if (ref.alive()) continue;
        const auto it = itemsInUse.find(ref.key());
        if (it == itemsInUse.end() || (pool && it->second != pool)) continue;
        forgetInUse(ref.key(), *it->second);
    }
}

bool PoolManager::ReturnToPool(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.get();
    if (!o) {
        // Destroyed while taken: nothing to give back, but the pool must stop counting it.
        const auto it = itemsInUse.find(ref.key());
        if (it != itemsInUse.end()) forgetInUse(ref.key(), *it->second);
        return false;
    }
    if (itemsInUse.find(ref.key()) == itemsInUse.end()) return o->transform().isChildOf(transform());

    eventProcessor.InvokeBeforeReturnToPoolEvents(*o);
    // A callback may have given the object back already.
    const auto it = itemsInUse.find(ref.key());
    if (it == itemsInUse.end()) return true;
    Pool& pool = *it->second;

    o->setActive(false);
    --pool.config.itemsInUse;
    // Done before the move under the holder, since root() would then lead to the manager's topmost
    // ancestor and not to the object.
    callInitables(o->root(), pool.config, false);
    // The iterator is invalid from here on; the pool reference is not, as storage owns the Pool.
    eraseBookkeeping(ref.key());
    pool.vacant.push_back(ref);
    reparent(*o, &ensureWrapper(pool).transform());
    o->transform().setPosition(engine::Vec3::zero());
    --ItemInUseCount;
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(const engine::Ref<engine::GameObject>& o, float timeDelay) {
    if (!o.alive() || itemsInUse.find(o.key()) == itemsInUse.end()) return false;
    if (returnRoutine.isRunning()) {
        // The same wait a routine started now would record.
        const engine::Time& time = engine::Engine::current().time();
        delayedReturns.push_back({o, time.now() + timeDelay, time.frame()});
    } else {
        // No routine to join (the manager's object is inactive, or it has not
        // been enabled yet): a routine of its own, refused with a log line
        // when the object is inactive.
        startRoutine(ReturnAfter(o, timeDelay));
    }
    return true;
}

// Both parameters are taken by value, because the coroutine outlives the call that started it and
// a reference could dangle during the wait.
engine::Routine PoolManager::ReturnAfter(engine::Ref<engine::GameObject> o, float timeDelay) {
    co_await engine::WaitSeconds{timeDelay};
    ReturnToPool(o);
}

engine::Routine PoolManager::ReturnDueObjects() {
    for (;;) {
        co_await engine::NextFrame{};
        const engine::Time& time = engine::Engine::current().time();
        // By index: a give-back's callbacks may ask for more, which wait for a later frame.
        for (std::size_t i = 0; i < delayedReturns.size(); ++i) {
            DelayedReturn& entry = delayedReturns[i];
            // Asked in frame 300 at time 12 with a delay of 0.5, an entry is due at 12.5; with a
            // delay of 0 it still waits for frame 301.
            if (entry.done || time.frame() <= entry.askedInFrame || time.now() < entry.due) continue;
            // Marked before the call, so a give-back that throws is not tried again in the next
            // frame.
            entry.done = true;
            // Copied because a callback may append to delayedReturns and move its storage, which
            // would leave entry dangling.
            const engine::Ref<engine::GameObject> o = entry.object;
            // A failing give-back ends alone, as its own routine would.
            try {
                ReturnToPool(o);
            } catch (const std::exception& e) {
                engine::log::exception(e);
            }
        }
        std::erase_if(delayedReturns, [](const DelayedReturn& entry) { return entry.done; });
    }
}

bool PoolManager::AddBeforeReturnEvent(const engine::Ref<engine::GameObject>& o, PoolEvent poolEvent) {
    engine::GameObject* object = o.get();
    if (!object || itemsInUse.find(o.key()) == itemsInUse.end()) return false;
    // The result is not passed on: an equal callback that is already registered is not added
    // twice, yet the caller still gets true.
    eventProcessor.AddBeforeReturnToPoolEvent(*object, std::move(poolEvent));
    return true;
}

// --- queries -------------------------------------------------------------------------

engine::GameObject* PoolManager::PrefabOf(const engine::Ref<engine::GameObject>& pooledObject) const {
    if (!pooledObject.alive()) return nullptr;
    const auto it = itemsInUse.find(pooledObject.key());
    // Also null when the template itself has been destroyed.
    return it == itemsInUse.end() ? nullptr : it->second->config.Prefab.get();
}

PoolManager::PoolConfig* PoolManager::GetConfig(const engine::GameObject& prefab) const {
    return GetConfig(prefab.name());
}

PoolManager::PoolConfig* PoolManager::GetConfig(std::string_view poolName) const {
    Pool* pool = findPool(poolName);
    return pool ? &pool->config : nullptr;
}

int PoolManager::VacantCount(std::string_view poolName) const {
    const Pool* pool = findPool(poolName);
    if (!pool) return 0;
    int n = 0;
    // Destroyed objects stay in the list until the next take or refill drops them, so they are
    // left out of the count here.
    for (const auto& o : pool->vacant) n += o.alive() ? 1 : 0;
    return n;
}

void PoolManager::DebugUpdate() {
    if (!IsDebug) return;
    DebugArray.clear();
    std::string text;
    // Holds only objects taken while IsDebug was on, so those taken earlier do not appear.
    for (const DebugEntry& e : debugItemsInUse) {
        if (!e.object.alive()) continue;
        DebugArray.push_back(e.object);
        if (Managers::GameManager::ShowDebugs) text += fmt::format("{} {}\n", e.takenAt, e.object->name());
    }
    if (Managers::GameManager::ShowDebugs) engine::log::info(text, this);
}

}  // namespace Game::GlobalComponent
