#pragma once
#include <array>
#include <vector>

#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "player/sensors/WaterSensor.hpp"

namespace Game {

// A water sensor that also looks down: each physics step one ray finds the
// ground and the water surface below the body. The three flags then mean in
// water, over water within reach, over ground within reach.
class SurfaceSensor : public WaterSensor {
public:
    static constexpr int kMaxHits = 10;

    // The layers the downward ray hits (scene data).
    engine::LayerMask SurfaceLayerMask;
    // The ray's origin relative to the sensor's position.
    engine::Vec3 TransformPositionOffset;
    float CheckingRayLenght = 3.0f;
    // The hits of the last check (at most kMaxHits, nearest first), reused.
    std::vector<engine::RaycastHit> surfaceRaycastHits;
    // World height of the highest ground hit of the last check that had one.
    float groundHeight = defaultSurfaceHeight;

    SurfaceSensor();
    SurfaceSensor(const SurfaceSensor& other);

    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }

    // The base wake; the ground height starts as "none known" too.
    void onWake() override;

    // In water from the trigger count; then the downward ray: a water hit
    // means over water and (out of the water) lifts the water height to the
    // highest one hit, any other hit means over ground and gives the highest
    // ground height. In water, "over water" is false.
    void CheckSurface() override;

private:
    // The ray's fixed buffer, made once.
    std::array<engine::RaycastHit, kMaxHits> currentHits;
};

}  // namespace Game
