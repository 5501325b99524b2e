/*
 * Runs the life of objects and components: waking, enabling, starting, phase callbacks, disabling,
 * destroying and copying. Each object's active flag follows from its parent or scene, and a change
 * of it leads to enable or disable, which put behaviours into sorted phase lists or take them out.
 * The run functions walk those lists, while delayed destruction waits in a queue for
 * flushDestroyed. Callbacks may change the world around them, so the bulk passes for starting,
 * deactivating and destroying hold Ref handles and test each before use. Lifecycle and phase
 * callbacks go through guarded, which logs a standard exception and lets the pass continue.
 */
#include "engine/scene/World.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/NamedRegistry.hpp"
#include "engine/routine/DelayedCalls.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/ChildList.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace engine {

// --- cloners and templates -------------------------------------------------------

namespace {
std::unordered_map<std::type_index, ComponentCloner>& cloners() {
    // Built on first use, so cloners can be registered during static initialisation in any order.
    static std::unordered_map<std::type_index, ComponentCloner> map;
    return map;
}

NamedRegistry<Templates::Builder>& templateBuilders() {
    static NamedRegistry<Templates::Builder> registry("template");
    return registry;
}
}  // namespace

// emplace keeps an existing entry, so the first cloner registered for a type stays in force.
void detail::registerCloner(std::type_index type, ComponentCloner cloner) { cloners().emplace(type, cloner); }

bool Templates::add(std::string name, Builder builder) {
    templateBuilders().add(std::move(name), std::move(builder));
    return true;
}

const Templates::Builder* Templates::find(std::string_view name) { return templateBuilders().find(name); }

std::vector<std::string> Templates::names() { return templateBuilders().names(); }

// --- phase lists ---------------------------------------------------------------------

namespace {
// Lower priority runs first and the enable order breaks ties: (-1, 20) comes before (0, 5), which
// comes before (0, 9). Orders are handed out once each, so two behaviours never share a key.
bool runsBefore(int priorityA, std::uint64_t orderA, int priorityB, std::uint64_t orderB) {
    return priorityA != priorityB ? priorityA < priorityB : orderA < orderB;
}
}  // namespace

void World::PhaseList::add(const PhaseEntry& entry) {
    // Inserting during a walk would shift the entries under its index. A behaviour enabled in the
    // middle of a phase therefore joins after the walk and first runs in the next one.
    if (running) {
        pendingAdds.push_back(entry);
        return;
    }
    auto at = std::upper_bound(entries.begin(), entries.end(), entry, [](const PhaseEntry& a, const PhaseEntry& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
    });
    entries.insert(at, entry);
}

void World::PhaseList::remove(const Behaviour& behaviour) {
    // A behaviour enabled during the current walk may still be waiting here. Left in place, it
    // would be added after the walk although it has been disabled since.
    for (auto it = pendingAdds.begin(); it != pendingAdds.end(); ++it)
        if (it->behaviour == &behaviour) {
            pendingAdds.erase(it);
            return;
        }
    // Entries are sorted by (priority, order) and a behaviour's key never
    // changes, so its entry is found by binary search (holes keep their key).
    auto it = std::lower_bound(entries.begin(), entries.end(), behaviour, [](const PhaseEntry& e, const Behaviour& b) {
        return runsBefore(e.priority, e.order, b.priority_, b.enableOrder_);
    });
    // Not being listed is fine. A hole with the same key also ends here, as its pointer is already
    // null.
    if (it == entries.end() || it->behaviour != &behaviour) return;
    if (running) {
        // The entry stays as a hole so that the running loop neither skips nor repeats a
        // neighbour; run sweeps it out afterwards.
        it->behaviour = nullptr;
        hasHoles = true;
    } else {
        entries.erase(it);
    }
}

template <class Fn>
void World::PhaseList::run(Fn&& fn) {
    running = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Behaviour* b = entries[i].behaviour;
        // Checked right before each call, since an earlier callback in the same walk may have
        // disabled or destroyed this behaviour.
        if (b && !b->isBeingDestroyed()) fn(*b);
    }
    // Cleared before the waiting entries are merged; otherwise add would push them back onto the
    // very list being read.
    running = false;
    if (hasHoles) {
        // Holes go before the merge, so a behaviour disabled and enabled again within one walk
        // does not end up beside its own hole under the same key.
        std::erase_if(entries, [](const PhaseEntry& e) { return e.behaviour == nullptr; });
        hasHoles = false;
    }
    if (!pendingAdds.empty()) {
        for (const PhaseEntry& e : pendingAdds) add(e);
        pendingAdds.clear();
    }
}

// --- world -----------------------------------------------------------------------------

World::World(Time& time, RoutineScheduler& routines, DelayedCalls& calls)
    : time_(time), routines_(routines), calls_(calls) {
    // Neither of these two scenes is in scenes_, so lookups by name and single loads pass them by.
    // Only the persistent one is marked loaded, which lets its objects become active.
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1, Scene::Kind::Persistent);
    persistent_->loaded_ = true;
    templates_ = std::make_unique<Scene>(*this, "Templates", -1, Scene::Kind::Templates);
}

World::~World() {
    // Tear down without callbacks: the host is going away.
    byType_.clear();
    // The type index was emptied first because it points at components that are freed from here
    // on.
    scenes_.clear();
    persistent_.reset();
    templates_.reset();
}

// Decides whether root objects may be active. A scene under construction does not count, so what
// its builder creates stays asleep until createScene activates it.
bool World::isLive(const Scene* scene) const {
    return scene && scene->kind_ != Scene::Kind::Templates && scene->loaded_ && !scene->building_;
}

// Confines an exception to the behaviour that raised it. Only types derived from std::exception
// are caught; anything else travels on to the caller.
template <class Fn>
void World::guarded(Behaviour& behaviour, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::exception(e, &behaviour);
    }
}

bool World::isTagDefined(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// Climbs from the component's own type towards its bases, and the nearest type with a configured
// priority wins. A priority set on a base thus covers its subclasses unless one has its own; with
// no match the result is 0.
int World::priorityOf(const Component& component) const {
    if (priorities_.empty()) return 0;
    for (const TypeInfo* t = &component.type(); t; t = t->base) {
        auto it = priorities_.find(t->fullName);
        if (it != priorities_.end()) return it->second;
    }
    return 0;
}

// --- lifecycle -----------------------------------------------------------------------------

void World::onAttached(Component& component) {
    // Indexed and given its priority before it can wake, because enable copies the priority into
    // the phase entries.
    byType_.add(component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->priority_ = priorityOf(component);
    if (component.owner_->activeInHierarchy_) wakeAndEnable(component);
}

// Brings a component up as far as its state allows: woken once in its life, then enabled if it is
// a behaviour that is switched on. Components that are not behaviours only get the woken mark.
void World::wakeAndEnable(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!component.woken_) {
        // Set before the callback, so that a nested activation does not wake it a second time.
        component.woken_ = true;
        if (b) guarded(*b, [b] { b->onWake(); });
    }
    // Evaluated after onWake, which may itself have disabled the behaviour, deactivated its object
    // or already delivered the enable.
    if (b && b->enabled_ && !b->enableDelivered_ && b->owner_->activeInHierarchy_ && !b->beingDestroyed_) enable(*b);
}

// Expects a behaviour that is enabled, on an active object and not yet delivered; the callers test
// this. It joins the lists named by its callback bits, is queued for its start if it had none, and
// hears of it last.
void World::enable(Behaviour& b) {
    b.enableDelivered_ = true;
    // Given once and kept, so a behaviour that is switched off and on returns to its old place
    // among equals. PhaseList::remove depends on this key staying the same.
    if (b.enableOrder_ == 0) b.enableOrder_ = ++enableCounter_;
    PhaseEntry entry{b.priority_, b.enableOrder_, &b};
    if (b.callbacks_ & kOnPhysicsStep) physicsStep_.add(entry);
    if (b.callbacks_ & kOnUpdate) update_.add(entry);
    if (b.callbacks_ & kOnPostUpdate) postUpdate_.add(entry);
    if (b.callbacks_ & kOnDevGui) devGui_.add(entry);
    if (b.callbacks_ & kOnAppEvents) appEvents_.add(entry);
    // Two flags are needed: one for a start already run, the other for one still waiting, so that
    // toggling does not queue it twice.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.emplace_back(&b);
    }
    // Called after all registration, so a behaviour that disables itself in here finds its entries
    // in place to be removed.
    guarded(b, [&b] { b.onEnable(); });
}

// Mirrors enable: the flag and the lists are settled before onDisable runs, so a nested call finds
// nothing left to disable. A waiting start stays queued, and runStartPass decides about it later.
void World::disable(Behaviour& b) {
    b.enableDelivered_ = false;
    if (b.callbacks_ & kOnPhysicsStep) physicsStep_.remove(b);
    if (b.callbacks_ & kOnUpdate) update_.remove(b);
    if (b.callbacks_ & kOnPostUpdate) postUpdate_.remove(b);
    if (b.callbacks_ & kOnDevGui) devGui_.remove(b);
    if (b.callbacks_ & kOnAppEvents) appEvents_.remove(b);
    guarded(b, [&b] { b.onDisable(); });
}

// Acts only when the switch and the delivered state differ. On an inactive object switching on
// delivers nothing yet; wakeAndEnable does that when the object becomes active.
void World::onEnabledChanged(Behaviour& b) {
    if (b.enabled_) {
        if (b.owner_->activeInHierarchy_ && !b.beingDestroyed_ && !b.enableDelivered_) enable(b);
    } else if (b.enableDelivered_) {
        disable(b);
    }
}

// Brings an object's active flag in line after its own switch, its parent or its scene changed. It
// compares the wanted state with the present one, so calling it again does nothing.
void World::refreshActive(GameObject& object) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : isLive(object.scene_);
    const bool shouldBeActive = parentActive && object.activeSelf_;
    if (shouldBeActive && !object.activeInHierarchy_) activateTree(object);
    else if (!shouldBeActive && object.activeInHierarchy_) deactivateTree(object);
}

// Marks the subtree active first, so that every callback sees the whole
// subtree as active, then wakes and enables in pre-order, component by
// component. A callback that deactivates part of the tree is respected.
void World::activateTree(GameObject& root) {
    markActive(root);
    wakeAndEnableTree(root);
}

void World::markActive(GameObject& o) {
    o.activeInHierarchy_ = true;
    // A child switched off by itself stops the descent, and everything below it stays inactive.
    for (auto& child : o.children_)
        if (child->activeSelf_) markActive(*child);
}

void World::wakeAndEnableTree(GameObject& o) {
    // Loops by index because a callback may add components or children, which can reallocate the
    // vector. The flag is read again each round, so the walk ends once a callback deactivates this
    // object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) return;
        wakeAndEnable(*o.components_[i]);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        if (!o.activeInHierarchy_) return;
        if (o.children_[i]->activeInHierarchy_) wakeAndEnableTree(*o.children_[i]);
    }
}

void World::markInactive(GameObject& o, std::vector<Ref<Behaviour>>& enabled) {
    // Below an inactive object nothing is active either, so the branch can be skipped.
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    // Behaviours are also collected when they are switched off but still own routines, since those
    // have to stop as well.
    for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (b->enableDelivered_ || b->routineCount_ > 0))
            enabled.emplace_back(b);
    for (auto& child : o.children_) markInactive(*child, enabled);
}

// Marks the subtree inactive first, then disables, in pre-order, the
// behaviours that were enabled and stops the routines on it.
void World::deactivateTree(GameObject& root) {
    // Handles are collected before any callback runs, because onDisable may destroy behaviours
    // further down the list.
    std::vector<Ref<Behaviour>>& affected = scratch_.acquire();
    markInactive(root, affected);
    for (const Ref<Behaviour>& ref : affected) {
        Behaviour* b = ref.get();
        if (!b) continue;
        if (b->routineCount_ > 0) routines_.stopAll(*b);
        // The object is tested again: if an earlier onDisable made it active once more, its
        // behaviour is still delivered and stays enabled.
        if (b->enableDelivered_ && !b->owner_->activeInHierarchy_) disable(*b);
    }
    scratch_.release();
}

// Calls onStart on behaviours waiting for it, in priority order. The outer loop repeats until the
// queue is empty, so behaviours enabled by an onStart get theirs in the same pass.
void World::runStartPass() {
    while (!startQueue_.empty()) {
        // The batch is empty here, so the swap leaves an empty queue that can grow while the batch
        // is worked through.
        startBatch_.swap(startQueue_);
        // Dead handles have to go first, as the sort below reads priorities through them without a
        // test.
        std::erase_if(startBatch_, [](const Ref<Behaviour>& r) { return !r.alive(); });
        // Stable by priority, keeping enable order among equals (insertion sort: no buffer).
        for (std::size_t i = 1; i < startBatch_.size(); ++i)
            for (std::size_t j = i; j > 0 && startBatch_[j]->priority_ < startBatch_[j - 1]->priority_; --j)
                std::swap(startBatch_[j], startBatch_[j - 1]);
        for (const Ref<Behaviour>& ref : startBatch_) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared even when the start is then skipped. A behaviour disabled before its turn
            // can so be queued again by its next enable.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            // Set before the call, so disabling and enabling from within onStart does not queue a
            // second start.
            b->started_ = true;
            guarded(*b, [b] { b->onStart(); });
        }
        startBatch_.clear();
    }
}

// Each behaviour is guarded on its own, here and in the phases below, so one that throws does not
// keep the rest from running.
void World::runPhysicsStep() {
    physicsStep_.run([this](Behaviour& b) { guarded(b, [&b] { b.onPhysicsStep(); }); });
}
void World::runUpdate() {
    update_.run([this](Behaviour& b) { guarded(b, [&b] { b.onUpdate(); }); });
}
void World::runPostUpdate() {
    postUpdate_.run([this](Behaviour& b) { guarded(b, [&b] { b.onPostUpdate(); }); });
}
void World::runDevGui() {
    devGui_.run([this](Behaviour& b) { guarded(b, [&b] { b.onDevGui(); }); });
}
// Pause, focus and quit share one list, which a behaviour joins through the single kOnAppEvents
// bit.
void World::sendAppPause(bool paused) {
    appEvents_.run([this, paused](Behaviour& b) { guarded(b, [&b, paused] { b.onAppPause(paused); }); });
}
void World::sendAppFocus(bool focused) {
    appEvents_.run([this, focused](Behaviour& b) { guarded(b, [&b, focused] { b.onAppFocus(focused); }); });
}
void World::sendAppQuit() {
    appEvents_.run([this](Behaviour& b) { guarded(b, [&b] { b.onAppQuit(); }); });
}

// --- destroy -------------------------------------------------------------------------------

void World::markBeingDestroyed(GameObject& object) {
    // Components carry the flag too, because PhaseList::run and the enabling code look at the
    // behaviour and not at its object.
    object.forEachInTree([](GameObject& o) {
        o.beingDestroyed_ = true;
        for (auto& c : o.components_) c->beingDestroyed_ = true;
    });
}

// Without a delay the subtree is marked at once, so its phase callbacks end now although it is
// freed at the next flush. With a delay it runs on unmarked: 2 seconds asked for at time 10 fall
// due at 12. Negative delays count as zero.
void World::destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) markBeingDestroyed(object);
    destroyQueue_.push_back({Ref<Object>(&object), time_.now() + std::max(delay, 0.0f)});
}

void World::destroy(Component& component, float delay) {
    // Objects use their transform without a null test, so it may only go together with its object.
    if (dynamic_cast<Transform*>(&component)) {
        log::error("Destroying the transform of an object is not permitted; destroy the object instead.", &component);
        return;
    }
    if (delay <= 0.0f) component.beingDestroyed_ = true;
    destroyQueue_.push_back({Ref<Object>(&component), time_.now() + std::max(delay, 0.0f)});
}

void World::destroyNow(GameObject& object) { destroyObjectNow(object); }

void World::destroyNow(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        log::error("Destroying the transform of an object is not permitted; destroy the object instead.", &component);
        return;
    }
    destroyComponentNow(component);
}

void World::flushDestroyed() {
    if (destroyQueue_.empty()) return;
    const float now = time_.now();
    destroyBatch_.clear();
    // Due entries are moved out before any is destroyed, because onDestroy may ask for more
    // destruction and grow the queue. Such late requests wait for the next flush.
    for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
        if (it->dueTime <= now) {
            destroyBatch_.push_back(*it);
            it = destroyQueue_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingDestroy& d : destroyBatch_) {
        Object* target = d.target.get();
        if (!target) continue;  // already gone with its parent
        if (auto* o = dynamic_cast<GameObject*>(target)) destroyObjectNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target)) destroyComponentNow(*c);
    }
    destroyBatch_.clear();
}

// Disables every enabled behaviour of the list, then stops the routines of
// each and calls onDestroy on the woken ones, in list order.
void World::disableThenDestroy(const std::vector<Ref<Behaviour>>& behaviours) {
    // A separate first loop, so that no behaviour gets onDestroy while another of the list is
    // still enabled. Handles are read anew each time, as every callback may free some of them.
    for (const Ref<Behaviour>& ref : behaviours)
        if (Behaviour* b = ref.get(); b && b->enableDelivered_) disable(*b);
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.get();
        if (!b) continue;
        if (b->routineCount_ > 0) routines_.stopAll(*b);
        // A behaviour that was never woken, such as one on an object that was never active, hears
        // nothing of its end.
        if (b->woken_) guarded(*b, [b] { b->onDestroy(); });
    }
}

// Disables (pre-order, enabled components), then calls onDestroy on every
// woken behaviour (pre-order), then frees the objects.
void World::destroyObjectNow(GameObject& object) {
    // Watches for a callback that destroys this same object in a nested call; the reference would
    // then dangle, and the rest has to be skipped.
    Ref<GameObject> alive(&object);
    markBeingDestroyed(object);
    std::vector<Ref<Behaviour>>& behaviours = scratch_.acquire();
    object.forEachInTree([&behaviours](GameObject& o) {
        for (auto& c : o.components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    });
    disableThenDestroy(behaviours);
    scratch_.release();
    if (!alive) return;
    object.forEachInTree([](GameObject& o) { o.activeInHierarchy_ = false; });
    detach(object);  // frees the subtree; handles read empty from here on
}

// Takes the same steps as for a whole object: disable, stop routines, onDestroy, then removal. The
// handle shows after the callbacks whether the component still exists.
void World::destroyComponentNow(Component& component) {
    Ref<Component> alive(&component);
    component.beingDestroyed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->enableDelivered_) disable(*b);
        if (b->routineCount_ > 0) routines_.stopAll(*b);
        if (b->woken_ && alive) guarded(*b, [b] { b->onDestroy(); });
    }
    if (!alive) return;
    GameObject& owner = *component.owner_;
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &component) {
            // Leaves the index before the erase frees it, or a later search would read a dead
            // pointer.
            byType_.remove(component);
            list.erase(it);
            owner.componentsChanged();
            break;
        }
}

// Unlinks an object from its parent or scene and passes ownership to the caller; ignoring the
// result frees the subtree. The scene pointers and active flags stay as they were, so a caller
// that moves the object has to update them. Null means the object was not in the list it should
// hang in.
std::unique_ptr<GameObject> World::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            // Moved out first, since erasing a slot that still owns the object would destroy it.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            object.parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

// --- search by type -----------------------------------------------------------------------------

Component* World::firstOfType(std::size_t id, ComponentsByType::Matcher matches) const {
    // Lists are made per type at the first search and then kept current: onAttached and
    // cloneAndAttach add components, destroyComponentNow removes them.
    const std::vector<ComponentsByType::Member>* members = byType_.find(id);
    if (!members) {
        // The first search for this type: list what the world holds now
        // (templates too, since one may later be moved into a scene).
        byType_.startList(id, matches);
        auto collect = [this, id](GameObject& o) {
            for (const auto& c : o.components_) byType_.addIfMatching(id, *c);
        };
        for (const auto& scene : scenes_)
            for (const auto& root : scene->roots_) root->forEachInTree(collect);
        for (const auto& root : persistent_->roots_) root->forEachInTree(collect);
        for (const auto& root : templates_->roots_) root->forEachInTree(collect);
        members = byType_.find(id);
    }
    Component* best = nullptr;
    // Every member is compared, as the list's own order is not taken to be search order. A
    // component that is not a behaviour needs only an active object; a behaviour must be switched
    // on too.
    for (const ComponentsByType::Member& m : *members) {
        if (!m.component->owner_->activeInHierarchy_) continue;
        if (m.behaviour && !m.behaviour->enabled_) continue;
        if (!best || searchMeetsBefore(*m.component, *best)) best = m.component;
    }
    return best;
}

// Loaded scenes in load order, then the persistent scene; in a scene, roots
// in order and pre-order below them; on one object, declared order.
bool World::searchMeetsBefore(const Component& a, const Component& b) const {
    const GameObject* x = a.owner_;
    const GameObject* y = b.owner_;
    if (x == y) {
        for (const auto& c : x->components_) {
            if (c.get() == &a) return true;
            if (c.get() == &b) return false;
        }
        return false;
    }
    if (x->scene_ != y->scene_) {
        // With two loaded scenes the ranks are 0 and 1, and any scene outside the list gets 2,
        // which puts the persistent scene last.
        auto rank = [this](const Scene* scene) {
            for (std::size_t i = 0; i < scenes_.size(); ++i)
                if (scenes_[i].get() == scene) return i;
            return scenes_.size();
        };
        return rank(x->scene_) < rank(y->scene_);
    }
    auto depthOf = [](const GameObject* o) {
        int depth = 0;
        for (; o->parent_; o = o->parent_) ++depth;
        return depth;
    };
    // Both are first brought to the same depth. From depths 3 and 1, x climbs two steps; if it
    // lands on y, then y is its ancestor and comes first.
    int dx = depthOf(x);
    int dy = depthOf(y);
    // An ancestor comes before what hangs under it.
    for (; dx > dy; --dx) {
        x = x->parent_;
        if (x == y) return false;
    }
    for (; dy > dx; --dy) {
        y = y->parent_;
        if (y == x) return true;
    }
    // Now at equal depth and different, they climb together until they share a parent. Two roots
    // of one scene share the null parent, and the order in the list they hang in decides.
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    const auto& siblings = x->parent_ ? x->parent_->children_ : x->scene_->roots_;
    for (const auto& s : siblings) {
        if (s.get() == x) return true;
        if (s.get() == y) return false;
    }
    return false;
}

// --- scenes ----------------------------------------------------------------------------------

Scene* World::findScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::setActiveScene(Scene* scene) { activeScene_ = scene; }

// Adds the scene to the list before its builder runs, so the builder can already find it by name.
// While building_ is set, new roots stay inactive; afterwards they are activated in order, when
// the whole scene exists.
Scene& World::createScene(std::string name, int buildIndex, const std::function<void(Scene&)>& build) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex, Scene::Kind::Loaded));
    Scene& scene = *scenes_.back();
    scene.loaded_ = true;
    scene.building_ = true;
    if (build) {
        try {
            // If the builder throws, the objects it made up to then stay, and the scene is
            // activated with them.
            build(scene);
        } catch (const std::exception& e) {
            log::exception(e, &scene);
        }
    }
    scene.building_ = false;
    // Waking may add, move or destroy roots, so the loop runs over handles and not over the list
    // itself. Roots that are gone or already active by their turn are skipped.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene.roots_) roots.emplace_back(r.get());
    for (const Ref<GameObject>& r : roots)
        if (GameObject* o = r.get(); o && o->activeSelf_ && !o->activeInHierarchy_) activateTree(*o);
    return scene;
}

// Empties the scenes but leaves the Scene objects to dropScene, so events can still refer to them.
// All behaviours are gathered in one list: everything in every given scene is disabled before the
// first onDestroy.
void World::clearScenes(const std::vector<Scene*>& scenes) {
    std::vector<Ref<Behaviour>>& behaviours = scratch_.acquire();
    for (Scene* scene : scenes)
        for (const auto& root : scene->roots_) {
            markBeingDestroyed(*root);
            root->forEachInTree([&behaviours](GameObject& o) {
                for (auto& c : o.components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
            });
        }
    disableThenDestroy(behaviours);
    scratch_.release();
    for (Scene* scene : scenes) {
        // Objects created by destroy callbacks go with the scene too.
        while (!scene->roots_.empty()) {
            // Taken out of the list before it is freed at the end of the round, and the list is
            // read afresh each time.
            std::unique_ptr<GameObject> root = std::move(scene->roots_.back());
            scene->roots_.pop_back();
            root->forEachInTree([](GameObject& o) { o.activeInHierarchy_ = false; });
        }
    }
}

// Frees the scene, so the reference is dead afterwards, and the active pointer has to be cleared
// before that. Objects still in it would go without callbacks, which is why clearScenes comes
// first.
void World::dropScene(Scene& scene) {
    scene.loaded_ = false;
    if (activeScene_ == &scene) activeScene_ = nullptr;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == &scene) {
            scenes_.erase(it);
            break;
        }
}

void World::markPersistent(GameObject& object) {
    if (object.parent_) {
        log::warning("Only root objects can be kept across scene loads.", &object);
        return;
    }
    if (object.scene_ == persistent_.get()) return;
    if (object.scene_->kind_ == Scene::Kind::Templates) {
        log::warning("A template cannot be kept across scene loads.", &object);
        return;
    }
    std::unique_ptr<GameObject> owned = detach(object);
    if (!owned) return;
    Scene* target = persistent_.get();
    // The flags are left alone, so the move causes no disable or enable.
    owned->forEachInTree([target](GameObject& o) { o.scene_ = target; });
    persistent_->roots_.push_back(std::move(owned));
}

GameObject* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    // The path "/a/b/c" splits into the root name "a" and the rest "b/c"; a plain "a" leaves the
    // rest empty and means the root itself.
    if (path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto search = [&](const Scene& scene) -> GameObject* {
        for (const auto& root : scene.roots_) {
            // The search continues after a root that does not lead to an active object, so several
            // roots may share a name.
            if (root->name() != rootName || !root->activeInHierarchy_) continue;
            GameObject* o = rest.empty() ? root.get() : root->findPath(rest);
            if (o && o->activeInHierarchy_) return o;
        }
        return nullptr;
    };
    for (const auto& s : scenes_)
        if (GameObject* o = search(*s)) return o;
    return search(*persistent_);
}

// --- templates and instantiate ----------------------------------------------------------------

GameObject* World::templateObject(std::string_view name) {
    // A template is built at its first request and the same object serves from then on. It sits in
    // a scene that is never live, so building it wakes nothing.
    if (auto it = builtTemplates_.find(name); it != builtTemplates_.end()) return it->second;
    const Templates::Builder* builder = Templates::find(name);
    if (!builder) return nullptr;
    GameObject& root = templates_->createObject(std::string(name));
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        log::exception(e, &root);
    }
    // Also entered when the builder threw; later requests then get what it had made by that point.
    builtTemplates_[std::string(name)] = &root;
    return &root;
}

// Copies a subtree depth first without attaching, indexing or waking anything. Each original is
// recorded with its copy in the map, and the new components are listed so that cloneAndAttach can
// finish them.
std::unique_ptr<GameObject> World::cloneTree(const GameObject& original, Scene* scene, CloneMap& map,
                                             std::vector<Component*>& copies) {
    const bool rect = dynamic_cast<const RectTransform*>(original.transform_) != nullptr;
    auto owned = std::unique_ptr<GameObject>(new GameObject(original.name_, scene, rect));
    GameObject& copy = *owned;
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    map.add(&original, &copy);
    copy.transform_->copyPoseFrom(*original.transform_);
    map.add(original.transform_, copy.transform_);
    for (const auto& c : original.components_) {
        // The constructor has already made the transform, and its pose was copied above.
        if (c.get() == original.transform_) continue;
        const Component& source = *c;
        // typeid on the reference yields the dynamic type, so the exact class needs a cloner; one
        // for its base is not enough.
        auto it = cloners().find(typeid(source));
        if (it == cloners().end()) throw Error("A component of this type cannot be copied.");
        std::unique_ptr<Component> clone = it->second(source);
        clone->owner_ = &copy;
        if (auto* b = dynamic_cast<Behaviour*>(clone.get())) b->priority_ = priorityOf(*clone);
        map.add(c.get(), clone.get());
        copies.push_back(clone.get());
        copy.components_.push_back(std::move(clone));
        copy.componentsChanged();
    }
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> childCopy = cloneTree(*child, scene, map, copies);
        childCopy->parent_ = &copy;
        detail::addChild(copy.children_, std::move(childCopy));
    }
    return owned;
}

// Copies `original` into the parent's scene (or the active scene), named
// "<name>(Clone)" with internal references remapped, and attaches it under
// `parent` (or as a root). It is not activated yet.
GameObject& World::cloneAndAttach(const GameObject& original, Transform* parent) {
    Scene* target = parent ? parent->gameObject().scene_ : activeScene_;
    if (!target) throw Error("There is no active scene to instantiate into.");
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> owned = cloneTree(original, target, map, copies);
    owned->name_ += "(Clone)";
    // Done only when the tree is complete, since a component may refer to one copied after it.
    // Indexing waits too, so a throw during copying leaves no entries for freed components.
    for (Component* c : copies) {
        c->remapReferences(map);
        byType_.add(*c);
    }
    GameObject& copy = *owned;
    if (parent) {
        copy.parent_ = &parent->gameObject();
        detail::addChild(parent->gameObject().children_, std::move(owned));
    } else {
        target->roots_.push_back(std::move(owned));
    }
    return copy;
}

// Wakes and enables the copy when it landed in an active hierarchy.
void World::activateCopy(GameObject& copy) {
    // A rect transform lays itself out in its new parent here, before any callback can look at it.
    copy.transform_->onParentChanged();
    const bool parentActive = copy.parent_ ? copy.parent_->activeInHierarchy_ : isLive(copy.scene_);
    if (parentActive && copy.activeSelf_) activateTree(copy);
}

GameObject& World::instantiate(const GameObject& original, Transform* parent, bool keepWorldPose) {
    // Without a parent the copy takes over the original's world pose and scale: local scale 1
    // under a parent of 2 becomes 2. With a parent and keepWorldPose, position and rotation are
    // kept in world space while the local scale is copied unchanged. Otherwise the local pose is
    // copied as it is.
    const Vec3 worldPosition = original.transform_->position();
    const Quat worldRotation = original.transform_->rotation();
    const Vec3 worldScale = original.transform_->lossyScale();
    GameObject& copy = cloneAndAttach(original, parent);
    if (!parent || keepWorldPose) {
        copy.transform_->setPosition(worldPosition);
        copy.transform_->setRotation(worldRotation);
        if (!parent) copy.transform_->setLocalScale(worldScale);
    }
    activateCopy(copy);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Placed before activation, so that wake and enable see the final pose.
    GameObject& copy = cloneAndAttach(original, parent);
    copy.transform_->setPosition(position);
    copy.transform_->setRotation(rotation);
    activateCopy(copy);
    return copy;
}

GameObject* World::instantiate(std::string_view templateName, Transform* parent) {
    GameObject* source = templateObject(templateName);
    if (!source) {
        log::error("There is no template named " + std::string(templateName) + ".");
        return nullptr;
    }
    // Passing false places the copy by the template's local pose relative to the given parent.
    return &instantiate(*source, parent, false);
}

}  // namespace engine
