#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Tags a city object for the sector stash's gathering tool; no behaviour.
class CityObject : public engine::Behaviour {
public:
    CityObject() = default;
    CityObject(const CityObject&) = default;
};

}  // namespace Game
