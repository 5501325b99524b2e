/*
 * Reuses copies of a template object instead of making a new one each time. GetObjInPool moves an
 * object from listAvailable to listCurrent, making a copy when none is free, and RemoveObj moves
 * it back. These methods do not activate or deactivate objects; that is left to the caller.
 */
#include "foundation/pools/ObjectPool.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"

namespace KX_Library::Common {

namespace {

// Objects destroyed behind the pool's back (with their scene, say) leave its lists.
void dropDead(std::vector<engine::Ref<engine::GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r.alive(); }), list.end());
}

}  // namespace

ObjectPool::ObjectPool(engine::GameObject& prefab, engine::Transform& spawnerTrans)
    : prefab(&prefab), spawnerTrans(&spawnerTrans) {}

bool ObjectPool::InitantiateObj() {
    engine::GameObject* source = prefab.get();
    engine::Transform* spawner = spawnerTrans.get();
    if (!source || !spawner) {
        engine::log::error(std::string("ObjectPool: cannot make a copy, its ") +
                           (source ? "spawner transform" : "template") + " is gone");
        return false;
    }
    engine::GameObject& copy = source->world().instantiate(*source, spawner);
    listAvailable.emplace_back(&copy);
    return true;
}

engine::GameObject* ObjectPool::GetObjInPool() {
    dropDead(listAvailable);
    // The pool has no upper limit: it grows by one copy whenever nothing is free.
    if (listAvailable.empty() && !InitantiateObj()) return nullptr;
    // The reference is copied out before the erase, which would invalidate front(). Objects are
    // taken from the front and returned to the back: with A and B free, taking and returning A
    // leaves B, A, so B comes next.
    engine::Ref<engine::GameObject> taken = listAvailable.front();
    listAvailable.erase(listAvailable.begin());
    listCurrent.push_back(taken);
    return taken.get();
}

void ObjectPool::RemoveObj(engine::GameObject& obj) {
    const auto it = std::find_if(listCurrent.begin(), listCurrent.end(), [&obj](const auto& r) { return r == &obj; });
    // An object that is not in use is ignored, so returning it twice cannot list it twice.
    if (it == listCurrent.end()) return;
    listCurrent.erase(it);
    listAvailable.emplace_back(&obj);
    if (engine::Transform* spawner = spawnerTrans.get()) obj.transform().setParent(spawner, true);
    // Raised last, so handlers see the object already back in the pool.
    OnObjRemoved.raise(&obj);
}

void ObjectPool::RemoveAllCurrentObj() {
    dropDead(listCurrent);
    // RemoveObj erases from this list and its handlers may change it too, so the loop takes the
    // front afresh each time instead of keeping an iterator.
    while (!listCurrent.empty()) {
        engine::GameObject* first = listCurrent.front().get();
        if (first) RemoveObj(*first);
        else listCurrent.erase(listCurrent.begin());
    }
}

// Objects in use are left alone and can still be returned later.
void ObjectPool::DestroyListAvailable() {
    for (const auto& r : listAvailable)
        if (engine::GameObject* o = r.get()) o->world().destroy(*o);
    listAvailable.clear();
}

}  // namespace KX_Library::Common
