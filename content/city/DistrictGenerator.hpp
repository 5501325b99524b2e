#pragma once
#include "content/city/DistrictLayout.hpp"
#include "content/city/DistrictParameters.hpp"

namespace content::city {

// Makes the district of the parameters: the same parameters give the same
// layout, bit for bit, on every run and machine (one generator seeded with
// `seed`, float arithmetic in the written order). Out-of-range parameters
// are clamped first, each change logged as a warning; the layout keeps the
// clamped copy.
//
// Besides what the parameters draw, the layout always has: the player's
// spawn on an open plaza in the block south-west of the district's centre,
// facing a low and then a medium obstacle; a low building (2 to 4 storeys)
// beside that plaza with a target on its roof, when the block has room for
// more than one parcel a side; the park with the pool in the
// block north-east of the centre (the same block in a 1 x 1 district); at
// least one tower of towerStoreysMin storeys or more besides the climb
// building, and one building of a single storey as soon as there are three.
DistrictLayout GenerateDistrict(const DistrictParameters& parameters);

}  // namespace content::city
