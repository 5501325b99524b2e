#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace KX_Library::Common {

// A simple pool of copies of one object: copies are made under the spawner
// transform, handed out from the available list and come back to it. The
// pool neither activates nor places what it hands out, and never destroys a
// handed-out object.
class ObjectPool {
public:
    // Raised with each object given back to the pool.
    engine::Event<engine::GameObject*> OnObjRemoved;

    ObjectPool(engine::GameObject& prefab, engine::Transform& spawnerTrans);

    // Handed out, in the order handed out.
    const std::vector<engine::Ref<engine::GameObject>>& ListCurrent() const { return listCurrent; }
    // Ready to hand out, first out first.
    const std::vector<engine::Ref<engine::GameObject>>& ListAvailable() const { return listAvailable; }

    // The first available object (a new copy when none is available), moved to
    // the end of the handed-out list. nullptr, with an error log, when no copy
    // can be made (the template or the spawner is gone).
    engine::GameObject* GetObjInPool();
    // Makes one copy under the spawner and appends it to the available list;
    // false (logged) when the template or the spawner is gone.
    bool InitantiateObj();
    // Takes a handed-out object back: available again, re-parented to the
    // spawner (keeping its world pose), OnObjRemoved raised. An object the pool
    // did not hand out changes nothing and raises nothing.
    void RemoveObj(engine::GameObject& obj);
    // Gives back every handed-out object, front first.
    void RemoveAllCurrentObj();
    // Destroys every available object, front first; handed-out ones stay.
    void DestroyListAvailable();

private:
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::Transform> spawnerTrans;
    std::vector<engine::Ref<engine::GameObject>> listCurrent;
    std::vector<engine::Ref<engine::GameObject>> listAvailable;
};

}  // namespace KX_Library::Common
