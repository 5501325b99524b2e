#pragma once
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A trigger where the hero must not be (inside a building's closed volume):
// a collider tagged "Player" that enters it is put back on walkable ground
// (layer 8) nearby, found by a random walk of downward probe rays.
class DontGoTrowBuilding : public engine::Behaviour, public engine::ContactListener {
public:
    static constexpr int kWalkableLayer = 8;
    static constexpr int kMaxTries = 131;

    DontGoTrowBuilding() = default;
    DontGoTrowBuilding(const DontGoTrowBuilding&) = default;

    // Each try steps 5 to 9 whole metres in a random horizontal direction from
    // the previous point and casts a ray down from 10 m above it; the search
    // ends at the first hit on the walkable layer or after the last try, and
    // the collider's transform goes 1 m above the last hit. A ray that hits
    // nothing ends the search and moves nothing.
    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Game
