#pragma once
#include "economy/GameItem.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A vehicle the garage spawns. The largest top speed and acceleration over
// all vehicle items are the full scale of the shop's bars.
class GameItemVehicle : public GameItem {
    ENGINE_TYPE(GameItemVehicle)

    // A template with a DrivableVehicle on its root.
    engine::Ref<engine::GameObject> VehiclePrefab;
    // This vehicle's top speed and acceleration, read from the template by Init.
    float Speed = 0.0f;
    float Accelation = 0.0f;

    // The bar scales of the running host; 0 until a vehicle item was initialised.
    static float& maxSpeed();
    static float& maxAcceleration();

    GameItemVehicle() = default;
    GameItemVehicle(const GameItemVehicle&) = default;

    // Reads the template's figures into Speed and Accelation and raises the
    // two maxima. A missing template or one without a DrivableVehicle is
    // logged and changes nothing.
    void Init() override;
    // parametrs[0] is this item's vehicle template.
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

}  // namespace Game
