/*
 * Keeps the list of a class's props and caps the speed of those with a body. onEnable must come
 * first, since Add ignores props until then.
 */
#include "world/props/PdoConfiguration.hpp"

#include <algorithm>

#include "engine/physics/Rigidbody.hpp"
#include "world/props/PseudoDynamicObject.hpp"

namespace Game {

void PdoConfiguration::onEnable() {
    m_UpdateList.clear();
    listReady = true;
    // Worked out only here, so a later change of MaxVelocity moves the threshold only after
    // another enable.
    MaxSqrVelocity = MaxVelocity * MaxVelocity;
}

void PdoConfiguration::Add(PseudoDynamicObject& prop) {
    if (!listReady) return;
    const engine::Ref<PseudoDynamicObject> ref(&prop);
    if (std::find(m_UpdateList.begin(), m_UpdateList.end(), ref) != m_UpdateList.end()) return;
    m_UpdateList.push_back(ref);
}

void PdoConfiguration::Remove(PseudoDynamicObject& prop) {
    const engine::Ref<PseudoDynamicObject> ref(&prop);
    auto it = std::find(m_UpdateList.begin(), m_UpdateList.end(), ref);
    if (it != m_UpdateList.end()) m_UpdateList.erase(it);
}

void PdoConfiguration::CallOnFixedUpdate() {
    for (const engine::Ref<PseudoDynamicObject>& ref : m_UpdateList) {
        const PseudoDynamicObject* prop = ref.get();
        engine::Rigidbody* body = prop ? prop->ownRigidbody.get() : nullptr;
        if (!body) continue;
        const engine::Vec3 v = body->velocity();
        // Comparing squares avoids a root for slow props. With a limit of 75 the threshold is
        // 5625: (60, 0, 80) has 10000 and becomes (45, 0, 60).
        if (v.sqrMagnitude() <= MaxSqrVelocity) continue;
        body->setVelocity(v.normalized() * MaxVelocity);
    }
}

}  // namespace Game
