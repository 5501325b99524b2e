#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"

namespace engine {

// Casts to a registered engine component class through the type registry,
// which is much cheaper than dynamic_cast in the interface's per-frame
// passes. Correct for every class derived from T: an unregistered subclass
// reports the type of its nearest registered base, which is still T or below.
// Interfaces are not registered types; use dynamic_cast for them.
template <class T>
T* componentAs(Component* c) {
    return c && c->type().isSubclassOf(T::staticType()) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* componentAs(const Component* c) {
    return c && c->type().isSubclassOf(T::staticType()) ? static_cast<const T*>(c) : nullptr;
}

// The object's transform as a RectTransform, or nullptr.
inline RectTransform* rectTransformOf(const GameObject& object) {
    return componentAs<RectTransform>(&object.transform());
}

}  // namespace engine
