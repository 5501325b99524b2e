/*
 * Computes a whole district as plain data from one set of parameters, with no scene involved.
 * Generator lays streets around a grid of blocks, splits each block into parcels and gives each
 * parcel a building, a plaza or the park. Building heights are settled only afterwards, and the
 * parts, rope anchors and roof targets follow from them. The random choices come from one seeded
 * stream in a fixed order, so adding, removing or moving a draw shifts those after it. The
 * district is centred on the origin, with the roadway's top at height 0 and the blocks' ground at
 * curb height.
 */
#include "content/city/DistrictGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/math/Random.hpp"

namespace content::city {
namespace {

using engine::Vec3;

// The narrowest building (or tower above a podium) the generator makes.
constexpr float kMinBuildingWidth = 6.0f;
// The smallest pool basin.
constexpr float kMinBasinWidth = 4.0f;
// Obstacles sink this far into the ground they stand on, so no seam shows.
constexpr float kObstacleFooting = 0.1f;

// What was drawn for a building before the guarantees may change its height;
// its parts are made from this at the end.
struct BuildingDraw {
    int storeys = 1;
    int podiumStoreys = 0;
    float setback = 0.0f;
};

// Good for one run only, because run() moves the layout out at the end. Blocks and buildings are
// referred to by index, so entries already in layout_ must not be reordered or removed.
class Generator {
public:
    explicit Generator(const DistrictParameters& p) : p_(p), random_(p.seed) {}

    DistrictLayout run() {
        layout_.parameters = p_;
        t_ = p_.groundThickness;
        curb_ = p_.curbHeight;
        // There is one street more than there are blocks, so streets frame the grid: 3 blocks of
        // 40 with streets of 10 give 120 + 40 = 160, and x0_ is -80.
        width_ = static_cast<float>(p_.blocksX) * p_.blockSize + static_cast<float>(p_.blocksX + 1) * p_.streetWidth;
        depth_ = static_cast<float>(p_.blocksZ) * p_.blockSize + static_cast<float>(p_.blocksZ + 1) * p_.streetWidth;
        x0_ = -width_ * 0.5f;
        z0_ = -depth_ * 0.5f;
        const float m = p_.edgeMargin;
        layout_.bounds = {x0_ - m, z0_ - m, x0_ + width_ + m, z0_ + depth_ + m};

        streetsAndMargins();
        chooseSpecialBlocks();
        for (int row = 0; row < p_.blocksZ; ++row)
            for (int column = 0; column < p_.blocksX; ++column) block(column, row);
        // The order matters from here: heights must be final before the parts are made, anchors
        // and roof targets read the parts, and roof targets also need tallestBuilding, which
        // makeBuildingParts sets.
        guaranteeHeights();
        makeBuildingParts();
        placeRopeAnchors();
        placeRoofTargets();
        return std::move(layout_);
    }

private:
    // --- ground --------------------------------------------------------------
    void ground(GroundKind kind, const Plan& plan, float y0, float y1) {
        // Empty strips are dropped here, so callers need not test for them; an edge margin of 0,
        // for example, yields no margin pieces.
        if (plan.width() <= 0.0f || plan.depth() <= 0.0f) return;
        layout_.ground.push_back({kind, plan.box(y0, y1)});
    }
    // The four pieces between `outer` and `inner` (inner inside outer): the
    // south and north ones full width, the west and east ones between them.
    void ring(GroundKind kind, const Plan& outer, const Plan& inner, float y0, float y1) {
        ground(kind, {outer.minX, outer.minZ, outer.maxX, inner.minZ}, y0, y1);
        ground(kind, {outer.minX, inner.maxZ, outer.maxX, outer.maxZ}, y0, y1);
        ground(kind, {outer.minX, inner.minZ, inner.minX, inner.maxZ}, y0, y1);
        ground(kind, {inner.maxX, inner.minZ, outer.maxX, inner.maxZ}, y0, y1);
    }

    // Offset of a street from the grid's low edge, on either axis: with blocks of 40 and streets
    // of 10, street 2 starts at 100 and the block after it at 110.
    float streetStart(int index) const { return static_cast<float>(index) * (p_.blockSize + p_.streetWidth); }

    // Roadway strips along x over the whole width; between them, in each row
    // of blocks, the roadway segments along z; outside, the margins. Nothing
    // of it lies under a block.
    void streetsAndMargins() {
        const Plan& b = layout_.bounds;
        const float sw = p_.streetWidth;
        ground(GroundKind::Margin, {b.minX, b.minZ, b.maxX, z0_}, -t_, 0.0f);
        ground(GroundKind::Margin, {b.minX, z0_ + depth_, b.maxX, b.maxZ}, -t_, 0.0f);
        ground(GroundKind::Margin, {b.minX, z0_, x0_, z0_ + depth_}, -t_, 0.0f);
        ground(GroundKind::Margin, {x0_ + width_, z0_, b.maxX, z0_ + depth_}, -t_, 0.0f);
        for (int r = 0; r <= p_.blocksZ; ++r) {
            const float z = z0_ + streetStart(r);
            ground(GroundKind::Roadway, {x0_, z, x0_ + width_, z + sw}, -t_, 0.0f);
            // The centre line runs on through the margins to the bounds, while the roadway piece
            // above ends with the street grid.
            layout_.streets.push_back({Vec3(b.minX, 0.0f, z + sw * 0.5f), Vec3(b.maxX, 0.0f, z + sw * 0.5f), sw, true});
        }
        for (int c = 0; c <= p_.blocksX; ++c) {
            const float x = x0_ + streetStart(c);
            for (int r = 0; r < p_.blocksZ; ++r) {
                // Starts beyond the strip along x, so a crossing is covered once, by that strip.
                const float z = z0_ + streetStart(r) + sw;
                ground(GroundKind::Roadway, {x, z, x + sw, z + p_.blockSize}, -t_, 0.0f);
            }
            layout_.streets.push_back(
                {Vec3(x + sw * 0.5f, 0.0f, b.minZ), Vec3(x + sw * 0.5f, 0.0f, b.maxZ), sw, false});
        }
    }

    // --- blocks and parcels ----------------------------------------------------
    void chooseSpecialBlocks() {
        // With 4 blocks on a side the spawn gets index 1 and the pool 2; with 3 they get 0 and 1;
        // with 1 both get 0, so a district of one block holds both.
        spawnColumn_ = std::max(0, p_.blocksX / 2 - 1);
        spawnRow_ = std::max(0, p_.blocksZ / 2 - 1);
        poolColumn_ = std::min(p_.blocksX - 1, p_.blocksX / 2);
        poolRow_ = std::min(p_.blocksZ - 1, p_.blocksZ / 2);
        // Matches the row by row order in which run() makes the blocks, so the number is also an
        // index into layout_.blocks.
        layout_.spawnBlock = spawnColumn_ + spawnRow_ * p_.blocksX;
        layout_.poolBlock = poolColumn_ + poolRow_ * p_.blocksX;
    }

    // The parcel index along one side of a block that lies nearest the
    // district's centre line: the last one when the centre is on the far
    // side (or exactly at the block's middle and `tieHigh`), else the first.
    static int cornerTowardsCentre(float blockCentre, int count, bool tieHigh) {
        // A district of a single block ties on both axes: with two parcels a side the spawn takes
        // corner 1, 1 and the pool 0, 0, so they do not collide.
        if (blockCentre < 0.0f || (blockCentre == 0.0f && tieHigh)) return count - 1;
        return 0;
    }

    void block(int column, int row) {
        Block blk;
        blk.column = column;
        blk.row = row;
        const float bx = x0_ + streetStart(column) + p_.streetWidth;
        const float bz = z0_ + streetStart(row) + p_.streetWidth;
        blk.plan = {bx, bz, bx + p_.blockSize, bz + p_.blockSize};
        blk.lot = blk.plan.inset(p_.sidewalkWidth);
        ring(GroundKind::Sidewalk, blk.plan, blk.lot, -t_, curb_);

        const bool spawnHere = column == spawnColumn_ && row == spawnRow_;
        const bool poolHere = column == poolColumn_ && row == poolRow_;
        const float lot = blk.lot.width();
        int n = random_.range(p_.parcelsMin, p_.parcelsMax + 1);
        // Counts parcels that can hold the narrowest building between two minimal yards: a lot of
        // 36 with yardMin 2 gives 36 / 10, so 3. A lot under 10 gives 0, which the next line lifts
        // to 1.
        const int fits = static_cast<int>(std::floor(lot / (2.0f * p_.yardMin + kMinBuildingWidth)));
        n = std::clamp(n, 1, std::max(1, fits));
        // Spawn and pool in one block need separate corners, so this minimum overrides the fit.
        if (spawnHere && poolHere) n = std::max(n, 2);
        blk.parcelsPerSide = n;

        int spawnCol = -1, spawnRowIn = -1, poolCol = -1, poolRowIn = -1, climbCol = -1, climbRowIn = -1;
        if (spawnHere) {
            spawnCol = cornerTowardsCentre(blk.plan.centerX(), n, true);
            spawnRowIn = cornerTowardsCentre(blk.plan.centerZ(), n, true);
            // The climb building is the spawn plaza's neighbour across its
            // side along z, towards the block's inside.
            if (n > 1) {
                climbCol = spawnCol;
                // Either row exists because n is at least 2 here. With a single parcel the plaza
                // takes the whole lot and no climb building is made.
                climbRowIn = spawnRowIn == 0 ? 1 : spawnRowIn - 1;
            }
        }
        if (poolHere) {
            poolCol = cornerTowardsCentre(blk.plan.centerX(), n, false);
            poolRowIn = cornerTowardsCentre(blk.plan.centerZ(), n, false);
        }

        const float size = lot / static_cast<float>(n);
        const int blockIndex = static_cast<int>(layout_.blocks.size());
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                Parcel parcel;
                parcel.column = c;
                parcel.row = r;
                const float px = blk.lot.minX + static_cast<float>(c) * size;
                const float pz = blk.lot.minZ + static_cast<float>(r) * size;
                // The last parcel of a side ends exactly on the lot's edge.
                parcel.plan = {px, pz, c == n - 1 ? blk.lot.maxX : px + size, r == n - 1 ? blk.lot.maxZ : pz + size};
                // Drawn before the fixed kinds are tested, so the spawn, pool and climb parcels
                // take this draw from the stream too.
                const bool open = random_.value() < p_.openParcelChance;
                if (c == spawnCol && r == spawnRowIn) {
                    parcel.kind = ParcelKind::Plaza;
                    spawnPlaza(parcel.plan);
                } else if (c == poolCol && r == poolRowIn) {
                    parcel.kind = ParcelKind::Park;
                    park(parcel.plan);
                } else if (c == climbCol && r == climbRowIn) {
                    parcel.kind = ParcelKind::Building;
                    parcel.building = building(parcel.plan, blockIndex, true);
                    layout_.climbBuilding = parcel.building;
                } else if (open) {
                    parcel.kind = ParcelKind::Plaza;
                    plaza(parcel.plan);
                } else {
                    parcel.kind = ParcelKind::Building;
                    parcel.building = building(parcel.plan, blockIndex, false);
                }
                blk.parcels.push_back(parcel);
            }
        }
        layout_.blocks.push_back(std::move(blk));
    }

    // --- buildings -------------------------------------------------------------
    int building(const Plan& parcel, int blockIndex, bool climb) {
        // Half of what the parcel can spare beyond the narrowest building is the most a yard may
        // take: a parcel 10 wide allows 2 per side and so leaves at least 6. For parcels under 6.5
        // the cap stays at 0.25, and the building can then be narrower than the minimum.
        const float room = std::max(0.0f, (std::min(parcel.width(), parcel.depth()) - kMinBuildingWidth) * 0.5f);
        const float cap = std::max(0.25f, std::min(room, p_.yardMax));
        auto yard = [&] { return std::min(random_.range(p_.yardMin, p_.yardMax), cap); };
        const float west = yard(), south = yard(), east = yard(), north = yard();
        Building b;
        b.block = blockIndex;
        b.footprint = {parcel.minX + west, parcel.minZ + south, parcel.maxX - east, parcel.maxZ - north};
        ring(GroundKind::Yard, parcel, b.footprint, -t_, curb_);

        BuildingDraw draw;
        const bool tower = random_.value() < p_.towerChance;
        draw.storeys =
            tower ? random_.range(p_.towerStoreysMin, p_.towerStoreysMax + 1) : random_.range(1, p_.lowStoreysMax + 1);
        // Podium and setback are drawn even for buildings that end up as a single part, since that
        // is known only once the heights are final.
        draw.podiumStoreys = random_.range(p_.podiumStoreysMin, p_.podiumStoreysMax + 1);
        draw.setback = random_.range(p_.setbackMin, p_.setbackMax);
        // Clamped after the draw, so the stream runs as for other buildings. The inner minimums
        // keep the range valid: lowStoreysMax 3 gives 2 to 3, and 1 gives 1 to 1.
        if (climb)
            draw.storeys = std::clamp(draw.storeys, std::min(2, p_.lowStoreysMax), std::min(4, p_.lowStoreysMax));
        // Both lists grow together, so draws_[i] belongs to layout_.buildings[i]; the later passes
        // rely on it.
        layout_.buildings.push_back(std::move(b));
        draws_.push_back(draw);
        return static_cast<int>(layout_.buildings.size()) - 1;
    }

    float distanceFromCentre(const Building& b) const {
        return std::hypot(b.footprint.centerX(), b.footprint.centerZ());
    }

    // Makes sure of a tower and a one-storey building, leaving the climb
    // building as it is: the tower is the tallest building, or else the one
    // nearest the centre is raised; the lowest of the rest comes down to one
    // storey when none has one.
    void guaranteeHeights() {
        const int count = static_cast<int>(draws_.size());
        int tower = -1;
        for (int i = 0; i < count; ++i) {
            if (i == layout_.climbBuilding) continue;
            if (tower < 0 || draws_[i].storeys > draws_[tower].storeys) tower = i;
        }
        if (tower < 0) return;
        // With towerStoreysMin 8 and a tallest building of 5 storeys, the building nearest the
        // centre is set to towerStoreysMax, whatever it drew.
        if (draws_[tower].storeys < p_.towerStoreysMin) {
            for (int i = 0; i < count; ++i) {
                if (i == layout_.climbBuilding) continue;
                if (distanceFromCentre(layout_.buildings[i]) < distanceFromCentre(layout_.buildings[tower])) tower = i;
            }
            draws_[tower].storeys = p_.towerStoreysMax;
        }
        // The climb building counts here although it is not changed: if it has one storey, no
        // other is lowered.
        if (std::any_of(draws_.begin(), draws_.end(), [](const BuildingDraw& d) { return d.storeys == 1; })) return;
        int lowest = -1;
        for (int i = 0; i < count; ++i) {
            // Leaving out the tower keeps this step from undoing the one above; with no third
            // building, lowest stays -1 and nothing changes.
            if (i == layout_.climbBuilding || i == tower) continue;
            if (lowest < 0 || draws_[i].storeys < draws_[lowest].storeys) lowest = i;
        }
        if (lowest >= 0) draws_[lowest].storeys = 1;
    }

    void makeBuildingParts() {
        // Minus infinity lets the first building count as tallest; later ones must be strictly
        // higher, so the first of equals is kept.
        float tallest = -std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < layout_.buildings.size(); ++i) {
            Building& b = layout_.buildings[i];
            const BuildingDraw& d = draws_[i];
            b.storeys = d.storeys;
            const float roof = curb_ + static_cast<float>(d.storeys) * p_.storeyHeight;
            const float narrow = std::min(b.footprint.width(), b.footprint.depth());
            // The tower may not get narrower than the minimum: a footprint 9 wide allows a setback
            // of 1.5. Under a width of 8 less than 1 is left, and the building stays in one part.
            const float setback = std::min(d.setback, (narrow - kMinBuildingWidth) * 0.5f);
            if (d.storeys >= p_.setbackMinStoreys && d.podiumStoreys < d.storeys && setback >= 1.0f) {
                const float podiumTop = curb_ + static_cast<float>(d.podiumStoreys) * p_.storeyHeight;
                b.podiumStoreys = d.podiumStoreys;
                // The lower part goes first: placeRoofTargets takes the last part as the top, and
                // DistrictBuilder names the parts by this order.
                b.parts.push_back(b.footprint.box(-t_, podiumTop));
                b.parts.push_back(b.footprint.inset(setback).box(podiumTop, roof));
            } else {
                b.parts.push_back(b.footprint.box(-t_, roof));
            }
            b.foundation = b.footprint.box(-2.0f * t_, -t_);
            b.roofHeight = roof;
            if (roof > tallest) {
                tallest = roof;
                layout_.tallestBuilding = static_cast<int>(i);
            }
        }
    }

    void placeRopeAnchors() {
        // Each part is judged by its own top: with a curb of 0.2 and a minimum of 8, a podium
        // ending at 6.2 gets no anchors, while its tower ending at 18.2 gets four, one in the
        // middle of each wall.
        const float minTop = curb_ + p_.ropeAnchorMinHeight;
        for (std::size_t i = 0; i < layout_.buildings.size(); ++i) {
            for (const Box& part : layout_.buildings[i].parts) {
                if (part.max.y < minTop) continue;
                const float y = part.max.y - p_.ropeAnchorBelowTop;
                const Vec3 c = part.center();
                const int b = static_cast<int>(i);
                layout_.ropeAnchors.push_back({Vec3(part.max.x, y, c.z), Vec3(1.0f, 0.0f, 0.0f), b});
                layout_.ropeAnchors.push_back({Vec3(part.min.x, y, c.z), Vec3(-1.0f, 0.0f, 0.0f), b});
                layout_.ropeAnchors.push_back({Vec3(c.x, y, part.max.z), Vec3(0.0f, 0.0f, 1.0f), b});
                layout_.ropeAnchors.push_back({Vec3(c.x, y, part.min.z), Vec3(0.0f, 0.0f, -1.0f), b});
            }
        }
    }

    void placeRoofTargets() {
        // The climb building can also be the tallest; the check below then keeps it from getting
        // two targets. A negative index means there is no such building.
        for (int b : {layout_.climbBuilding, layout_.tallestBuilding}) {
            if (b < 0) continue;
            const Box& top = layout_.buildings[b].parts.back();
            const Vec3 c = top.center();
            const bool already = std::any_of(layout_.targets.begin(), layout_.targets.end(),
                                             [&](const TargetSpot& t) { return t.building == b; });
            if (!already) layout_.targets.push_back({Vec3(c.x, top.max.y, c.z), b});
        }
    }

    // --- open parcels ------------------------------------------------------------
    float obstacleHeight(ObstacleKind kind) {
        return kind == ObstacleKind::Low ? random_.range(p_.lowObstacleMin, p_.lowObstacleMax)
                                         : random_.range(p_.mediumObstacleMin, p_.mediumObstacleMax);
    }

    void obstacle(ObstacleKind kind, float cx, float cz, float sizeX, float sizeZ) {
        // The height counts from the ground: with a curb of 0.2 and a height of 0.5 the box runs
        // from 0.1 to 0.7, and the stored height stays 0.5, without the footing.
        const float h = obstacleHeight(kind);
        const Plan plan{cx - sizeX * 0.5f, cz - sizeZ * 0.5f, cx + sizeX * 0.5f, cz + sizeZ * 0.5f};
        layout_.obstacles.push_back({kind, plan.box(curb_ - kObstacleFooting, curb_ + h), h});
    }

    // Obstacles spread over the plaza, one per cell of a grid, each of
    // random size and orientation inside its cell with a metre to spare.
    void plaza(const Plan& plan) {
        ground(GroundKind::Plaza, plan, -t_, curb_);
        const int count = p_.obstaclesPerPlaza;
        // Returns before side could become 0, which the cell sizes are divided by.
        if (count == 0) return;
        // The smallest square grid with enough cells: 5 obstacles need a side of 3, filled row by
        // row, and the last four cells stay empty.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const Plan area = plan.inset(1.0f);
        const float cellX = area.width() / static_cast<float>(side);
        const float cellZ = area.depth() / static_cast<float>(side);
        for (int k = 0; k < count; ++k) {
            const ObstacleKind kind = random_.value() < 0.5f ? ObstacleKind::Low : ObstacleKind::Medium;
            // Bounded by the shorter cell side less a metre at each end, so the piece fits
            // whichever way it is turned. In cells under 2 the bound is negative, and the length
            // check below skips them.
            const float length = std::min(random_.range(1.5f, 3.0f), std::min(cellX, cellZ) - 2.0f);
            const float thickness = std::min(random_.range(0.5f, 1.0f), length);
            const bool alongX = random_.value() < 0.5f;
            if (length < 0.5f) continue;  // cells too small for anything
            const float sx = alongX ? length : thickness;
            const float sz = alongX ? thickness : length;
            const float minX = area.minX + static_cast<float>(k % side) * cellX;
            const float minZ = area.minZ + static_cast<float>(k / side) * cellZ;
            // The piece slides over what the metre at each end leaves free: in a cell of 6, a
            // piece of 2 has its near edge between 1 and 3, so its far edge stays within 5.
            const float cx = minX + 1.0f + sx * 0.5f + random_.value() * std::max(0.0f, cellX - 2.0f - sx);
            const float cz = minZ + 1.0f + sz * 0.5f + random_.value() * std::max(0.0f, cellZ - 2.0f - sz);
            obstacle(kind, cx, cz, sx, sz);
        }
    }

    // The spawn plaza: the player looks along x (towards the district's
    // centre) over a low obstacle, then a medium one, to two targets.
    void spawnPlaza(const Plan& plan) {
        ground(GroundKind::Plaza, plan, -t_, curb_);
        // A plaza from x = -30 to -10 gives dir 1 and yaw 90: the player stands at -27, the
        // obstacles at -23 and -19, and the targets at -14. With its centre above 0 the plaza is
        // mirrored along x.
        const float dir = plan.centerX() <= 0.0f ? 1.0f : -1.0f;
        const float w = plan.width();
        const float startX = dir > 0.0f ? plan.minX : plan.maxX;
        auto along = [&](float share) { return startX + dir * share * w; };
        const float z = plan.centerZ();
        layout_.spawn = {Vec3(along(0.15f), curb_, z), dir > 0.0f ? 90.0f : 270.0f};
        const float length = std::min(3.0f, 0.3f * plan.depth());
        obstacle(ObstacleKind::Low, along(0.35f), z, 0.6f, length);
        obstacle(ObstacleKind::Medium, along(0.55f), z, 0.6f, length);
        layout_.targets.push_back({Vec3(along(0.8f), curb_, z), -1});
        layout_.targets.push_back({Vec3(along(0.8f), curb_, z + 0.3f * plan.depth()), -1});
    }

    // The park: ground around a basin, the basin's floor, the water.
    void park(const Plan& plan) {
        const float narrow = std::min(plan.width(), plan.depth());
        // The margin gives way to the smallest basin: on a parcel 12 wide a poolMargin of 5 is cut
        // to 4, leaving 4 for the water. It stays at 0.5 or more, even where the basin then falls
        // below its minimum.
        const float margin = std::max(0.5f, std::min(p_.poolMargin, (narrow - kMinBasinWidth) * 0.5f));
        WaterPool& pool = layout_.pool;
        pool.basin = plan.inset(margin);
        pool.rimHeight = curb_;
        pool.floorHeight = curb_ - p_.poolDepth;
        pool.surfaceHeight = curb_ - p_.waterBelowRim;
        // The park's ground reaches down past the floor: its inner faces are the basin's walls.
        ring(GroundKind::Park, plan, pool.basin, pool.floorHeight - t_, curb_);
        ground(GroundKind::PoolFloor, pool.basin, pool.floorHeight - t_, pool.floorHeight);
        layout_.targets.push_back({Vec3(pool.basin.minX - margin * 0.5f, curb_, pool.basin.centerZ()), -1});
    }

    DistrictParameters p_;
    engine::Random random_;
    DistrictLayout layout_;
    std::vector<BuildingDraw> draws_;
    float t_ = 1.0f, curb_ = 0.0f;
    // Size and low corner of the street grid without the margins, set at the start of run() before
    // the other steps read them.
    float width_ = 0.0f, depth_ = 0.0f, x0_ = 0.0f, z0_ = 0.0f;
    int spawnColumn_ = 0, spawnRow_ = 0, poolColumn_ = 0, poolRow_ = 0;
};

}  // namespace

DistrictLayout GenerateDistrict(const DistrictParameters& parameters) {
    // Clamp works on this copy and its changes are logged, so the caller's parameters stay as they
    // were and the layout carries the values really used.
    DistrictParameters p = parameters;
    for (const std::string& change : p.Clamp()) engine::log::warning("District parameters: " + change);
    return Generator(p).run();
}

}  // namespace content::city
