#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A developer test of the item registry, bound to buttons: lists the
// registered items, or empties the registry.
class TestItemSystem : public engine::Behaviour {
    ENGINE_TYPE(TestItemSystem)

    // Logs the number of registered items, then "name {0} ID {1}" for each.
    void ShowAllItems();
    // Empties the registry and logs the new count.
    void ClearAllItems();
};

}  // namespace Game
