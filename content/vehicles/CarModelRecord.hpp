#pragma once
// The tuned figures of one car model, read from resources/Vehicles/<model>:
// the model data (size, door timing, engine pitch), the body (mass, top
// speed, acceleration), the wheels and their suspension, and the damage
// status (health, armour). The car templates are built from these.
#include <string_view>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace content::vehicles {

class CarModelRecord : public engine::SettingsAsset {
public:
    int Name = 0;  // the model (VehicleList, by number)
    float MaxLength = 4.2f;
    float MaxHeight = 1.5f;
    float MaxWidth = 1.9f;
    bool HasRadio = true;
    float GetOutAnimationTime = 3.0f;
    float PitchOffset = 0.0f;
    float Mass = 1200.0f;
    float MaxSpeed = 100.0f;  // km/h
    float Acceleration = 1.0f;
    float WheelRadius = 0.35f;
    float SuspensionDistance = 0.2f;
    float Spring = 35000.0f;
    float Damper = 4500.0f;
    float WheelBase = 2.6f;  // between the axles
    float Track = 1.6f;      // between the left and right wheels
    float Health = 300.0f;
    bool IsArmored = false;
    float ExitLeftMinDistance = 1.5f;
    float ExitRightMinDistance = 1.5f;

    static constexpr auto fields() {
        using R = CarModelRecord;
        return std::tuple{
            ENGINE_FIELD(R, Name),
            ENGINE_FIELD(R, MaxLength),
            ENGINE_FIELD(R, MaxHeight),
            ENGINE_FIELD(R, MaxWidth),
            ENGINE_FIELD(R, HasRadio),
            ENGINE_FIELD(R, GetOutAnimationTime),
            ENGINE_FIELD(R, PitchOffset),
            ENGINE_FIELD(R, Mass),
            ENGINE_FIELD(R, MaxSpeed),
            ENGINE_FIELD(R, Acceleration),
            ENGINE_FIELD(R, WheelRadius),
            ENGINE_FIELD(R, SuspensionDistance),
            ENGINE_FIELD(R, Spring),
            ENGINE_FIELD(R, Damper),
            ENGINE_FIELD(R, WheelBase),
            ENGINE_FIELD(R, Track),
            ENGINE_FIELD(R, Health),
            ENGINE_FIELD(R, IsArmored),
            ENGINE_FIELD(R, ExitLeftMinDistance),
            ENGINE_FIELD(R, ExitRightMinDistance),
        };
    }
};

}  // namespace content::vehicles
