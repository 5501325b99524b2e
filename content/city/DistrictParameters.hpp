#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace content::city {

// Everything the district generator is given: one seed and the sizes,
// counts and odds it draws from. Nothing of the district's geometry is
// written anywhere else, so a changed value here is a changed district (and
// a new navigation bake). Read from the resource "City/District"; a missing
// member keeps the default below. Lengths are metres, chances [0, 1].
//
// The district is a grid of blocksX x blocksZ blocks centred on the world's
// origin, streets between them and around them, and a margin of open ground
// outside the outer streets. Each block is a raised lot ringed by sidewalks
// and cut into parcels: buildings with yards, plazas with obstacles, and one
// park with the water pool.
class DistrictParameters : public engine::SettingsAsset {
public:
    static constexpr std::string_view ResourcePath = "City/District";

    std::uint64_t seed = 1;

    // --- the grid --------------------------------------------------------------
    int blocksX = 4;               // [1, 16] blocks along x
    int blocksZ = 4;               // [1, 16] blocks along z
    float blockSize = 60.0f;       // [24, 200] edge of a block, sidewalks included
    float streetWidth = 12.0f;     // [4, 40] roadway between two blocks' sidewalks
    float sidewalkWidth = 3.0f;    // [1, 10]
    float curbHeight = 0.15f;      // [0, 0.35] top of sidewalks and lots above the roadway (y 0)
    float edgeMargin = 20.0f;      // [0, 200] open ground outside the outer streets
    float groundThickness = 1.0f;  // [0.2, 5] of every ground slab

    // --- parcels ---------------------------------------------------------------
    int parcelsMin = 2;              // [1, 6] parcels per block side, drawn per block
    int parcelsMax = 3;              // [parcelsMin, 6]
    float openParcelChance = 0.15f;  // a parcel is a plaza instead of a building
    float yardMin = 2.0f;            // [0.5, 20] open ground between a parcel's edge and its building
    float yardMax = 4.0f;            // [yardMin, 20]

    // --- buildings -------------------------------------------------------------
    float storeyHeight = 3.2f;          // [2.5, 6]
    int lowStoreysMax = 6;              // [1, 40] ordinary buildings have 1 .. this many storeys
    float towerChance = 0.25f;          // a building is a tower
    int towerStoreysMin = 12;           // [lowStoreysMax, 80]
    int towerStoreysMax = 30;           // [towerStoreysMin, 80]
    int setbackMinStoreys = 10;         // [2, 80] from this height a building is a podium with a tower set back on it
    int podiumStoreysMin = 2;           // [1, setbackMinStoreys - 1]
    int podiumStoreysMax = 4;           // [podiumStoreysMin, setbackMinStoreys - 1]
    float setbackMin = 3.0f;            // [1, 20] how far the tower stands back from the podium's edge
    float setbackMax = 6.0f;            // [setbackMin, 20]
    float guardInset = 0.5f;            // [0.1, 2] the building guard's volume inside each building part
    float ropeAnchorBelowTop = 1.5f;    // [0.5, 5] rope anchors lie this far below a wall's top edge
    float ropeAnchorMinHeight = 10.0f;  // [0, 200] walls lower than this get no anchors

    // --- obstacles -------------------------------------------------------------
    int obstaclesPerPlaza = 4;    // [0, 16] besides the spawn plaza's own two
    float lowObstacleMin = 0.6f;  // heights of low obstacles, [0.55, 0.95]
    float lowObstacleMax = 0.9f;
    float mediumObstacleMin = 1.1f;  // heights of medium obstacles, [1.05, 1.45]
    float mediumObstacleMax = 1.4f;

    // --- the pool --------------------------------------------------------------
    float poolMargin = 3.0f;     // [1, 20] park ground around the pool
    float poolDepth = 2.5f;      // [0.5, 10] from the park's ground to the pool's floor
    float waterBelowRim = 0.3f;  // [0, poolDepth) the water's surface under the park's ground

    static constexpr auto fields() {
        using P = DistrictParameters;
        return std::tuple{
            ENGINE_FIELD(P, seed),
            ENGINE_FIELD(P, blocksX),
            ENGINE_FIELD(P, blocksZ),
            ENGINE_FIELD(P, blockSize),
            ENGINE_FIELD(P, streetWidth),
            ENGINE_FIELD(P, sidewalkWidth),
            ENGINE_FIELD(P, curbHeight),
            ENGINE_FIELD(P, edgeMargin),
            ENGINE_FIELD(P, groundThickness),
            ENGINE_FIELD(P, parcelsMin),
            ENGINE_FIELD(P, parcelsMax),
            ENGINE_FIELD(P, openParcelChance),
            ENGINE_FIELD(P, yardMin),
            ENGINE_FIELD(P, yardMax),
            ENGINE_FIELD(P, storeyHeight),
            ENGINE_FIELD(P, lowStoreysMax),
            ENGINE_FIELD(P, towerChance),
            ENGINE_FIELD(P, towerStoreysMin),
            ENGINE_FIELD(P, towerStoreysMax),
            ENGINE_FIELD(P, setbackMinStoreys),
            ENGINE_FIELD(P, podiumStoreysMin),
            ENGINE_FIELD(P, podiumStoreysMax),
            ENGINE_FIELD(P, setbackMin),
            ENGINE_FIELD(P, setbackMax),
            ENGINE_FIELD(P, guardInset),
            ENGINE_FIELD(P, ropeAnchorBelowTop),
            ENGINE_FIELD(P, ropeAnchorMinHeight),
            ENGINE_FIELD(P, obstaclesPerPlaza),
            ENGINE_FIELD(P, lowObstacleMin),
            ENGINE_FIELD(P, lowObstacleMax),
            ENGINE_FIELD(P, mediumObstacleMin),
            ENGINE_FIELD(P, mediumObstacleMax),
            ENGINE_FIELD(P, poolMargin),
            ENGINE_FIELD(P, poolDepth),
            ENGINE_FIELD(P, waterBelowRim),
        };
    }

    // Puts every value into its range (the bounds above, NaN to the
    // default) and returns one line per value changed, "blocksX: 0 is out of
    // [1, 16]; 1 is used", in field order; empty when all were in range.
    std::vector<std::string> Clamp();
};

}  // namespace content::city
