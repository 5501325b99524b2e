#pragma once
#include <vector>

#include "economy/items/GameItemSkin.hpp"
#include "engine/core/Ref.hpp"
#include "vehicles/VehicleList.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// An accessory: a model attached at the main slot's attachment point. One
// with HideInVehicles is hidden while the hero is in a vehicle, unless the
// vehicle's model is in ExceptVehicles or the vehicle is a motorbike.
class GameItemAccessory : public GameItemSkin {
    ENGINE_TYPE(GameItemAccessory)

    engine::Ref<engine::GameObject> ModelPrefab;
    bool HideInVehicles = false;
    std::vector<VehicleList> ExceptVehicles;

    GameItemAccessory() = default;
    GameItemAccessory(const GameItemAccessory&) = default;

    // parametrs[0] is this accessory's model template.
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

}  // namespace Game
