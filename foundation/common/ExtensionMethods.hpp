#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {
class Transform;
}

namespace Game {

// Small helpers on engine types used all over the game.
class ExtensionMethods {
public:
    // Detaches and destroys every child of the transform (the destroy lands at
    // the end of the frame; detaching first keeps the loop from meeting a child
    // twice). Screens use it to rebuild their lists of rows.
    static void DestroyChildrens(engine::Transform& transform);

    // Whether bit (layer mod 32) of the mask is set.
    static bool LayerInMask(std::int32_t mask, int layer);

    // True when the red, green, blue and alpha differences are all strictly
    // below accuracy.
    static bool IsEqualTo(const engine::Color& colour, const engine::Color& other, float accuracy);

    // The object's T; nullptr for an empty or destroyed object and when the
    // component is missing or being destroyed.
    template <class T>
    static T* MyGetComponent(const engine::Ref<engine::GameObject>& gameObject) {
        engine::GameObject* o = gameObject.get();
        if (!o) return nullptr;
        T* component = o->get<T>();
        if (!component) return nullptr;
        if constexpr (std::is_base_of_v<engine::Component, T>)
            if (component->isBeingDestroyed()) return nullptr;
        return component;
    }
};

}  // namespace Game
