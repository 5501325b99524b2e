/*
 * Measures the layouts that GenerateDistrict returns as plain data, with no scene or engine
 * running. Three helpers hold the rules a district must keep whatever its parameters: one thing
 * under each sampled point, no overlaps in plan, and buildings of consistent heights. The default
 * district and each entry of the DistrictShapes table go through all three, while the other tests
 * pin down the default district's own numbers and places. Ground heights are measured from the
 * roadway at 0, with sidewalks, plazas and parks at 0.15 m. The last test feeds in bad parameters
 * and checks both the warnings and the district that still comes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/DistrictGenerator.hpp"
#include "engine/core/Log.hpp"

using namespace content::city;
using engine::Vec3;

namespace {

// Compares without a tolerance: the same parameters must give exactly the same numbers, and even a
// rounding difference counts as another box.
bool sameBox(const Box& a, const Box& b) {
    auto same = [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    return same(a.min, b.min) && same(a.max, b.max);
}

// Everything solid of a layout, as boxes, in a fixed order.
std::vector<Box> allBoxes(const DistrictLayout& d) {
    // Ground first, then each building's parts followed by its foundation, then the obstacles. The
    // tests compare two lists index by index, so this order has to be the same for both.
    std::vector<Box> boxes;
    for (const GroundPiece& g : d.ground) boxes.push_back(g.box);
    for (const Building& b : d.buildings) {
        boxes.insert(boxes.end(), b.parts.begin(), b.parts.end());
        boxes.push_back(b.foundation);
    }
    for (const ObstaclePiece& o : d.obstacles) boxes.push_back(o.box);
    return boxes;
}

// What lies under a point of the ground plan: the ground slabs and the
// building footprints containing it (a point on a shared edge belongs to
// both neighbours, so the samples avoid edges).
struct Underfoot {
    // Counts rather than flags, so that two slabs over the same point show up as 2.
    int ground = 0;
    int buildings = 0;
    // Means something only when ground is above 0, as it keeps this starting value if no slab was
    // found. With several slabs the last one wins.
    GroundKind kind = GroundKind::Roadway;
};

Underfoot underfoot(const DistrictLayout& d, float x, float z) {
    Underfoot u;
    const Vec3 p(x, 0.0f, z);
    for (const GroundPiece& g : d.ground)
        if (g.box.containsPlan(p)) {
            ++u.ground;
            u.kind = g.kind;
        }
    // The first part stands for the whole footprint: a tower on a podium lies within the podium's
    // outline.
    for (const Building& b : d.buildings)
        if (b.parts.front().containsPlan(p)) ++u.buildings;
    return u;
}

// Every sampled point of the district has exactly one thing beneath it:
// one ground slab, or one building and no ground. Samples every 0.9 m, offset
// so that they never fall on a slab's edge (all edges lie on tenths of metres
// or on the parcels' divisions, which the odd offset misses).
void expectGroundCoversEveryPointOnce(const DistrictLayout& d) {
    int faults = 0;
    // For the default 340 m district this makes about 378 samples a side, more than 140,000 points
    // in all.
    for (float x = d.bounds.minX + 0.4137f; x < d.bounds.maxX; x += 0.9f) {
        for (float z = d.bounds.minZ + 0.2911f; z < d.bounds.maxZ; z += 0.9f) {
            const Underfoot u = underfoot(d, x, z);
            const bool ok = (u.ground == 1 && u.buildings == 0) || (u.ground == 0 && u.buildings == 1);
            // The count goes up only for a bad point, and just the first five are described: one
            // misplaced slab could otherwise print thousands of lines. The total is still checked
            // at the end.
            if (!ok && ++faults <= 5)
                ADD_FAILURE() << "at (" << x << ", " << z << "): " << u.ground << " ground slabs, " << u.buildings
                              << " buildings";
        }
    }
    EXPECT_EQ(faults, 0);
}

void expectNoOverlaps(const DistrictLayout& d) {
    for (std::size_t i = 0; i < d.buildings.size(); ++i) {
        const Box& a = d.buildings[i].parts.front();
        // Starting at i + 1 visits each pair once and never compares a building with itself.
        for (std::size_t j = i + 1; j < d.buildings.size(); ++j)
            EXPECT_FALSE(a.overlapsPlan(d.buildings[j].parts.front())) << "buildings " << i << " and " << j;
        for (const ObstaclePiece& o : d.obstacles) EXPECT_FALSE(a.overlapsPlan(o.box)) << "building " << i;
        // The basin is a flat outline, so it is given heights of 0 and 1 only to make a box; the
        // plan comparison does not use them.
        EXPECT_FALSE(a.overlapsPlan(d.pool.basin.box(0.0f, 1.0f))) << "building " << i;
    }
    for (std::size_t i = 0; i < d.obstacles.size(); ++i)
        for (std::size_t j = i + 1; j < d.obstacles.size(); ++j)
            EXPECT_FALSE(d.obstacles[i].box.overlapsPlan(d.obstacles[j].box)) << "obstacles " << i << " and " << j;
}

// The heights and shapes every building must have.
void expectBuildingsAreWellFormed(const DistrictLayout& d) {
    // The parameters stored in the layout, not the ones passed in: values out of range are
    // clamped, and the heights follow the clamped ones.
    const DistrictParameters& p = d.parameters;
    for (const Building& b : d.buildings) {
        // The checks below take the first and the last part, which an empty list does not have, so
        // the helper must stop here.
        ASSERT_FALSE(b.parts.empty());
        EXPECT_FLOAT_EQ(b.roofHeight, p.curbHeight + static_cast<float>(b.storeys) * p.storeyHeight);
        // Parts are stacked from the bottom up, so the last one carries the roof.
        EXPECT_FLOAT_EQ(b.parts.back().max.y, b.roofHeight);
        // No ground slab lies under a building, so its walls go down through the slabs' thickness
        // and meet the foundation there.
        EXPECT_FLOAT_EQ(b.parts.front().min.y, -p.groundThickness) << "buildings stand on their foundation";
        EXPECT_FLOAT_EQ(b.foundation.max.y, b.parts.front().min.y);
        // No footprint side is shorter than 6 m; the millimetre of slack is for float rounding.
        EXPECT_GE(b.footprint.width(), 6.0f - 1e-3f);
        EXPECT_GE(b.footprint.depth(), 6.0f - 1e-3f);
        // Two parts mean a podium with a narrower tower on top; a building with one part has no
        // ledge to check.
        if (b.parts.size() == 2) {
            const Box& podium = b.parts[0];
            const Box& tower = b.parts[1];
            EXPECT_GE(b.storeys, p.setbackMinStoreys);
            EXPECT_FLOAT_EQ(podium.max.y, p.curbHeight + static_cast<float>(b.podiumStoreys) * p.storeyHeight);
            EXPECT_FLOAT_EQ(tower.min.y, podium.max.y) << "the tower stands on the podium";
            EXPECT_GE(tower.min.x - podium.min.x, 1.0f) << "a ledge to top out on";
            EXPECT_GE(podium.max.z - tower.max.z, 1.0f);
        }
    }
}

}  // namespace

TEST(DistrictGenerator, TheSameParametersGiveTheSameDistrictAndAnotherSeedAnother) {
    const DistrictParameters p;
    const DistrictLayout a = GenerateDistrict(p);
    const DistrictLayout b = GenerateDistrict(p);
    const std::vector<Box> boxesA = allBoxes(a), boxesB = allBoxes(b);
    ASSERT_EQ(boxesA.size(), boxesB.size());
    for (std::size_t i = 0; i < boxesA.size(); ++i) EXPECT_TRUE(sameBox(boxesA[i], boxesB[i])) << i;
    // The spawn and the targets are not among the boxes, so they are compared on their own.
    EXPECT_EQ(a.spawn.position.x, b.spawn.position.x);
    EXPECT_EQ(a.spawn.position.z, b.spawn.position.z);
    ASSERT_EQ(a.targets.size(), b.targets.size());

    DistrictParameters other;
    other.seed = 2;
    const DistrictLayout c = GenerateDistrict(other);
    const std::vector<Box> boxesC = allBoxes(c);
    // A different number of boxes already settles it, and it also keeps the loop from indexing
    // past the shorter list. The loop stops at the first box that differs.
    bool differs = boxesC.size() != boxesA.size();
    for (std::size_t i = 0; !differs && i < boxesA.size(); ++i) differs = !sameBox(boxesA[i], boxesC[i]);
    EXPECT_TRUE(differs);
}

TEST(DistrictGenerator, TheDefaultDistrictIsFourByFourBlocksOfStreetsSidewalksAndBuildings) {
    const DistrictLayout d = GenerateDistrict(DistrictParameters{});
    ASSERT_EQ(d.blocks.size(), 16u);
    EXPECT_EQ(d.streets.size(), 10u) << "five streets along x, five along z";
    // 4 blocks of 60 m and 5 streets of 12 m, with 20 m of margin each side.
    EXPECT_FLOAT_EQ(d.bounds.width(), 340.0f);
    EXPECT_FLOAT_EQ(d.bounds.depth(), 340.0f);
    EXPECT_FLOAT_EQ(d.bounds.centerX(), 0.0f);
    EXPECT_FLOAT_EQ(d.bounds.centerZ(), 0.0f);
    for (const Block& b : d.blocks) {
        EXPECT_FLOAT_EQ(b.plan.width(), 60.0f);
        // 60 m less a 3 m sidewalk on each side leaves 54 m.
        EXPECT_FLOAT_EQ(b.lot.width(), 54.0f);
        EXPECT_EQ(b.parcels.size(), static_cast<std::size_t>(b.parcelsPerSide * b.parcelsPerSide));
    }
    const auto sidewalks = std::count_if(d.ground.begin(), d.ground.end(),
                                         [](const GroundPiece& g) { return g.kind == GroundKind::Sidewalk; });
    // Each of the 16 blocks is ringed by four sidewalk slabs, 64 in all.
    EXPECT_EQ(sidewalks, 16 * 4);
    for (const GroundPiece& g : d.ground) {
        // Roadway and margin lie at 0 and the other kinds at kerb height. The pool floor is left
        // out because it lies below both.
        const bool raised = g.kind != GroundKind::Roadway && g.kind != GroundKind::Margin;
        if (g.kind != GroundKind::PoolFloor) {
            EXPECT_FLOAT_EQ(g.box.max.y, raised ? 0.15f : 0.0f);
        }
    }
    EXPECT_GE(d.buildings.size(), 20u);
    expectGroundCoversEveryPointOnce(d);
    expectNoOverlaps(d);
    expectBuildingsAreWellFormed(d);
}

TEST(DistrictGenerator, HeightsRangeFromOneStoreyToTallTowersWithLedges) {
    const DistrictLayout d = GenerateDistrict(DistrictParameters{});
    // Compares storeys only, and several buildings may share the greatest number. That is why the
    // check further down compares storey counts with tallestBuilding's and not the indices.
    const auto [low, high] =
        std::minmax_element(d.buildings.begin(), d.buildings.end(),
                            [](const Building& a, const Building& b) { return a.storeys < b.storeys; });
    EXPECT_EQ(low->storeys, 1);
    EXPECT_GE(high->storeys, d.parameters.towerStoreysMin);
    EXPECT_EQ(high->storeys, d.buildings.at(d.tallestBuilding).storeys);
    EXPECT_TRUE(std::any_of(d.buildings.begin(), d.buildings.end(), [](const Building& b) {
        return b.parts.size() == 2;
    })) << "some towers stand back on a podium";
    const Building& climb = d.buildings.at(d.climbBuilding);
    EXPECT_GE(climb.storeys, 2);
    EXPECT_LE(climb.storeys, 4);
    // Every wall of 10 m or more has rope anchors on its four faces, just below its top.
    for (const RopeAnchor& a : d.ropeAnchors) {
        const Building& b = d.buildings.at(a.building);
        // Works back from the anchor to a part of its building: the anchor must hang 1.5 m under
        // that part's top, and the top must be at least 10 m above the kerb. A part ending at y =
        // 12.15 is 12 m high and has its anchors at 10.65.
        const bool onAPart = std::any_of(b.parts.begin(), b.parts.end(), [&](const Box& part) {
            return std::abs(a.point.y - (part.max.y - 1.5f)) < 1e-3f && part.max.y - 0.15f >= 10.0f;
        });
        EXPECT_TRUE(onAPart);
    }
    const auto anchorsOfTallest = std::count_if(d.ropeAnchors.begin(), d.ropeAnchors.end(),
                                                [&](const RopeAnchor& a) { return a.building == d.tallestBuilding; });
    // One for each face at least; a podium that is high enough adds four of its own.
    EXPECT_GE(anchorsOfTallest, 4);
}

TEST(DistrictGenerator, ObstaclesAreLowOrMediumAndTheSpawnFacesOneOfEach) {
    const DistrictLayout d = GenerateDistrict(DistrictParameters{});
    ASSERT_GE(d.obstacles.size(), 2u);
    for (const ObstaclePiece& o : d.obstacles) {
        // Obstacle heights count from the kerb, 0.15 m above the roadway.
        const float top = o.box.max.y - 0.15f;
        EXPECT_FLOAT_EQ(top, o.height);
        // Low covers heights between 0.5 and 1.0 m, medium from 1.0 up to but not including 1.5 m,
        // so exactly 1.0 is medium.
        if (o.kind == ObstacleKind::Low) {
            EXPECT_GT(o.height, 0.5f) << "above the probe's knee-high ray";
            EXPECT_LT(o.height, 1.0f);
        } else {
            EXPECT_GE(o.height, 1.0f);
            EXPECT_LT(o.height, 1.5f);
        }
    }
    // Along the spawn's facing, the first obstacle is low and the next medium.
    const float yaw = d.spawn.yaw * 3.14159265f / 180.0f;
    // Yaw 0 looks along +z and 90 degrees along +x, hence the sine for x and the cosine for z.
    const Vec3 facing(std::sin(yaw), 0.0f, std::cos(yaw));
    std::vector<std::pair<float, ObstacleKind>> ahead;
    for (const ObstaclePiece& o : d.obstacles) {
        const Vec3 to = o.box.center() - d.spawn.position;
        // The distance ahead is the dot product with the facing, and the distance to the side is
        // the size of the cross product. With yaw 0, an obstacle 5 m along z and 0.2 m along x
        // gives along = 5 and aside = 0.2, so it counts. One behind the spawn gives a negative
        // along and is dropped.
        const float along = to.x * facing.x + to.z * facing.z;
        const float aside = std::abs(to.x * facing.z - to.z * facing.x);
        if (along > 0.0f && aside < 0.5f && along < 20.0f) ahead.push_back({along, o.kind});
    }
    // The layout's list is not taken to be in order of distance, so the nearest has to be brought
    // to the front.
    std::sort(ahead.begin(), ahead.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_GE(ahead.size(), 2u);
    EXPECT_EQ(ahead[0].second, ObstacleKind::Low);
    EXPECT_EQ(ahead[1].second, ObstacleKind::Medium);
    const Underfoot u = underfoot(d, d.spawn.position.x, d.spawn.position.z);
    EXPECT_EQ(u.kind, GroundKind::Plaza);
    EXPECT_FLOAT_EQ(d.spawn.position.y, 0.15f);
}

TEST(DistrictGenerator, ThePoolIsABasinBelowTheParkWithWaterUnderTheRim) {
    const DistrictLayout d = GenerateDistrict(DistrictParameters{});
    const WaterPool& pool = d.pool;
    EXPECT_FLOAT_EQ(pool.rimHeight, 0.15f);
    // The floor is at -2.35 and the surface at -0.15, which leaves 2.2 m of water.
    EXPECT_FLOAT_EQ(pool.floorHeight, 0.15f - 2.5f);
    EXPECT_FLOAT_EQ(pool.surfaceHeight, 0.15f - 0.3f);
    EXPECT_GE(pool.basin.width(), 4.0f);
    // A containment check in plan, so the heights 0 and 1 given to the lot's box do not matter.
    EXPECT_TRUE(d.blocks[d.poolBlock].lot.box(0, 1).containsPlan({pool.basin.centerX(), 0, pool.basin.centerZ()}));
    EXPECT_NE(d.poolBlock, d.spawnBlock);
    const Underfoot u = underfoot(d, pool.basin.centerX(), pool.basin.centerZ());
    EXPECT_EQ(u.kind, GroundKind::PoolFloor);
    // The park's slabs reach down past the floor: the basin has walls all round.
    for (const GroundPiece& g : d.ground) {
        if (g.kind == GroundKind::Park) {
            EXPECT_LE(g.box.min.y, pool.floorHeight);
        }
    }
    // Targets: two on the spawn plaza, one by the pool, one on each of the two special roofs.
    int onGround = 0, onRoofs = 0;
    for (const TargetSpot& t : d.targets) {
        // A negative building index marks a target on the ground; otherwise it names the building
        // whose roof the target stands on.
        if (t.building < 0) {
            ++onGround;
            EXPECT_FLOAT_EQ(t.position.y, 0.15f);
        } else {
            ++onRoofs;
            EXPECT_FLOAT_EQ(t.position.y, d.buildings[t.building].roofHeight);
        }
    }
    EXPECT_EQ(onGround, 3);
    EXPECT_EQ(onRoofs, 2);
}

// Other shapes of district keep every promise of the generator.
struct Shape {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing. Each one
    // changes only what its shape needs, and the rest keeps the defaults.
    void (*set)(DistrictParameters&);
};

class DistrictShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(DistrictShapes, KeepTheGroundWholeAndTheSpecialPlaces) {
    DistrictParameters p;
    GetParam().set(p);
    const DistrictLayout d = GenerateDistrict(p);
    ASSERT_EQ(d.blocks.size(), static_cast<std::size_t>(d.parameters.blocksX * d.parameters.blocksZ));
    expectGroundCoversEveryPointOnce(d);
    expectNoOverlaps(d);
    expectBuildingsAreWellFormed(d);
    EXPECT_EQ(underfoot(d, d.spawn.position.x, d.spawn.position.z).kind, GroundKind::Plaza);
    EXPECT_EQ(underfoot(d, d.pool.basin.centerX(), d.pool.basin.centerZ()).kind, GroundKind::PoolFloor);
    // A one-storey building and a tall tower are expected only from three buildings on. A single
    // block or a district of plazas may have fewer, and the rules checked above still hold for it.
    if (d.buildings.size() >= 3) {
        EXPECT_TRUE(
            std::any_of(d.buildings.begin(), d.buildings.end(), [](const Building& b) { return b.storeys == 1; }));
        EXPECT_GE(d.buildings.at(d.tallestBuilding).storeys, d.parameters.towerStoreysMin);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DistrictShapes,
                         ::testing::Values(Shape{"OneBlock", [](DistrictParameters& p) { p.blocksX = p.blocksZ = 1; }},
                                           Shape{"OneBlockOneParcel",
                                                 [](DistrictParameters& p) {
                                                     // With one block, and here one parcel as well, the
                                                     // spawn plaza and the pool have to share it. That is
                                                     // why this test does not ask for two different
                                                     // blocks as the default one does.
                                                     p.blocksX = p.blocksZ = 1;
                                                     p.parcelsMin = p.parcelsMax = 1;
                                                 }},
                                           Shape{"ThreeByTwo",
                                                 [](DistrictParameters& p) {
                                                     // Unequal sides, so a mix-up of the x and z counts
                                                     // would show.
                                                     p.blocksX = 3;
                                                     p.blocksZ = 2;
                                                     p.seed = 7;
                                                 }},
                                           Shape{"SmallBlocksManyParcels",
                                                 [](DistrictParameters& p) {
                                                     // Six parcels on a 24 m side come to 4 m each at
                                                     // most, below the 6 m a building needs, so the
                                                     // request cannot be met as it stands and the layout
                                                     // must still be whole.
                                                     p.blockSize = 24;
                                                     p.parcelsMin = p.parcelsMax = 6;
                                                 }},
                                           Shape{"AllPlazas", [](DistrictParameters& p) { p.openParcelChance = 1; }},
                                           Shape{"AllTowers", [](DistrictParameters& p) { p.towerChance = 1; }},
                                           Shape{"NoMargin",
                                                 [](DistrictParameters& p) {
                                                     p.edgeMargin = 0;
                                                     p.seed = 99;
                                                 }},
                                           Shape{"WideYards",
                                                 [](DistrictParameters& p) {
                                                     // Yards this wide take much of a 54 m lot; any
                                                     // building that remains must still be at least 6 m
                                                     // on a side.
                                                     p.yardMin = 15;
                                                     p.yardMax = 20;
                                                 }}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(DistrictGenerator, OutOfRangeParametersAreClampedWithAWarningEach) {
    engine::LogCapture log;
    DistrictParameters p;
    p.blocksX = 0;
    // NaN fails every comparison, so a range check alone would not catch it. It falls back to the
    // default of 60, whereas other bad values move to the nearest limit.
    p.blockSize = std::nanf("");
    // The lower limit is not fixed but is towerStoreysMin, 12 by default, so the maximum can never
    // end up under the minimum.
    p.towerStoreysMax = 5;   // below towerStoreysMin
    // The upper limit follows the pool's depth: 2.25 is 0.25 m short of the default 2.5 m, so
    // there is still water above the floor. The comparison of floor and surface heights below
    // checks that.
    p.waterBelowRim = 9.0f;  // deeper than the pool
    const DistrictLayout d = GenerateDistrict(p);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "District parameters: blocksX: 0 is out of [1, 16]; 1 is used"));
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "District parameters: blockSize: not a number; 60 is used"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "towerStoreysMax: 5 is out of [12, 80]; 12 is used"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "waterBelowRim: 9 is out of [0, 2.25]"));
    EXPECT_EQ(d.parameters.blocksX, 1);
    // blocksX becomes 1 and blocksZ keeps its default of 4, so 1 x 4 blocks.
    EXPECT_EQ(d.blocks.size(), 4u);
    EXPECT_LT(d.pool.floorHeight, d.pool.surfaceHeight);
    expectGroundCoversEveryPointOnce(d);

    // Cleared first, or the warnings from the bad parameters would be counted against the
    // defaults.
    log.clear();
    GenerateDistrict(DistrictParameters{});
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << "the defaults are all in range";
}
