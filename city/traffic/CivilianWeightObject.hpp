#pragma once
#include "city/traffic/PrefabDistribution.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A pedestrian mix placed in the city: its position says where the mix of
// pedestrian NPC templates in Distribution applies (the sectors around it,
// and by distance the sectors no weight object is near).
class CivilianWeightObject : public engine::Behaviour {
    ENGINE_TYPE(CivilianWeightObject)

public:
    bool IsDebug = false;
    PrefabDistribution Distribution;

    CivilianWeightObject() = default;
    CivilianWeightObject(const CivilianWeightObject&) = default;
};

}  // namespace Game
