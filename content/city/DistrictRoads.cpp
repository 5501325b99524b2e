/*
 * Turns the district layout into two networks of linked nodes, one for cars and one for
 * pedestrians, and bakes them into lists of road map points. Both builders append their nodes in a
 * fixed order and find them again by index when linking, so the creation order and the index
 * arithmetic must change together. The bake works on the node lists of a network that has already
 * been built.
 */
#include "content/city/DistrictRoads.hpp"

#include <algorithm>
#include <string>

#include "city/roads/Node.hpp"
#include "city/roads/RoadMapPreprocessor.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace content::city {

using engine::Vec3;

namespace {

// The street centre lines: those along x give the rows' z, those along z
// the columns' x, each in layout order (south to north, west to east).
void streetLines(const DistrictLayout& layout, std::vector<float>& rowsZ, std::vector<float>& columnsX) {
    // A street along x keeps one z over its length, so its start point is enough; a street along z
    // gives its x in the same way. Values are appended, so callers pass empty lists.
    for (const Street& s : layout.streets) (s.alongX ? rowsZ : columnsX).push_back(s.alongX ? s.from.z : s.from.x);
}

// A node's place in `all` is how the builders below find it again, so each call must append
// exactly one entry.
Game::Node& addNode(engine::GameObject& container, const std::string& name, Vec3 position, int lanes,
                    float speedLimit, std::vector<Game::Node*>& all) {
    engine::GameObject& o = container.createChild(name);
    o.transform().setPosition(position);
    Game::Node& node = o.addComponent<Game::Node>();
    node.LineCount = lanes;
    node.SpeedLimit = speedLimit;
    all.push_back(&node);
    return node;
}

// One link each way; the cleaning would add the reverse, but authoring both
// keeps the network readable as it stands.
void linkBoth(Game::Node& a, Game::Node& b) {
    a.NodeLinks.push_back({engine::Ref<Game::Node>(b), 0.0f});
    b.NodeLinks.push_back({engine::Ref<Game::Node>(a), 0.0f});
}

void buildCars(engine::GameObject& container, const DistrictLayout& layout, std::vector<Game::Node*>& all) {
    std::vector<float> rowsZ, columnsX;
    streetLines(layout, rowsZ, columnsX);
    const std::size_t columns = columnsX.size();
    const float width = layout.parameters.streetWidth;
    // Half the roadway serves one direction: a 12 m street gives 6 / 3 = 2 lanes. The cast rounds
    // down, and a 4 m street, with room for two thirds of a lane, still gets 1.
    const int lanes = std::max(1, static_cast<int>(width / 2.0f / kCarLaneWidth));
    // Row by row with x fastest, and `all` empty on entry, so crossing (c, r) becomes entry r *
    // columns + c.
    for (std::size_t r = 0; r < rowsZ.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c)
            addNode(container, "Car " + std::to_string(c) + "," + std::to_string(r), {columnsX[c], 0.0f, rowsZ[r]},
                    lanes, kCrossingSpeedLimit, all);
    // A second pass, because a crossing links to nodes created after it. Looking only east and
    // north joins each pair once, as linkBoth adds both directions. With 5 columns, c 2 in r 1 is
    // entry 7 and links to 8 and 12.
    for (std::size_t r = 0; r < rowsZ.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            Game::Node& here = *all[r * columns + c];
            if (c + 1 < columns) linkBoth(here, *all[r * columns + c + 1]);
            if (r + 1 < rowsZ.size()) linkBoth(here, *all[(r + 1) * columns + c]);
        }
}

void buildSidewalks(engine::GameObject& container, const DistrictLayout& layout, std::vector<Game::Node*>& all) {
    const DistrictParameters& p = layout.parameters;
    const int blocksX = p.blocksX;
    // Corners of each block in ring order: south-west, south-east, north-east, north-west.
    enum Corner { SW, SE, NE, NW };
    // Four entries per block in the order of Corner: the north-east corner of block 2 is entry 2 *
    // 4 + 2 = 10.
    auto corner = [&](std::size_t block, int which) { return all[block * 4 + static_cast<std::size_t>(which)]; };
    for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
        const Block& blk = layout.blocks[b];
        const Plan ring = blk.plan.inset(p.sidewalkWidth * 0.5f);
        const std::string name = "Sidewalk " + std::to_string(blk.column) + "," + std::to_string(blk.row) + " ";
        // Positions and names must keep the order of Corner, which is also the order the nodes are
        // appended in.
        const Vec3 at[] = {{ring.minX, p.curbHeight, ring.minZ},
                           {ring.maxX, p.curbHeight, ring.minZ},
                           {ring.maxX, p.curbHeight, ring.maxZ},
                           {ring.minX, p.curbHeight, ring.maxZ}};
        const char* names[] = {"SW", "SE", "NE", "NW"};
        for (int k = 0; k < 4; ++k)
            addNode(container, name + names[k], at[k], kSidewalkLanes, Game::RoadMapPoint::NoSpeedLimit, all);
        // The modulo closes the ring: k = 3 links north-west back to south-west.
        for (int k = 0; k < 4; ++k) linkBoth(*corner(b, k), *corner(b, (k + 1) % 4));
    }
    // Crosswalks to the east and north neighbours (blocks are row by row, x fastest).
    for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
        const Block& blk = layout.blocks[b];
        // With 4 blocks per row, block 5 (column 1, row 1) has block 6 to its east and block 9 to
        // its north. The neighbours' corners exist by now, since the first loop has finished.
        if (blk.column + 1 < blocksX) {
            const std::size_t east = b + 1;
            linkBoth(*corner(b, SE), *corner(east, SW));
            linkBoth(*corner(b, NE), *corner(east, NW));
        }
        if (blk.row + 1 < p.blocksZ) {
            const std::size_t north = b + static_cast<std::size_t>(blocksX);
            linkBoth(*corner(b, NW), *corner(north, SW));
            linkBoth(*corner(b, NE), *corner(north, SE));
        }
    }
}

}  // namespace

std::vector<StreetCrossing> DistrictStreetCrossings(const DistrictLayout& layout) {
    std::vector<float> rowsZ, columnsX;
    streetLines(layout, rowsZ, columnsX);
    std::vector<StreetCrossing> crossings;
    for (std::size_t r = 0; r < rowsZ.size(); ++r)
        for (std::size_t c = 0; c < columnsX.size(); ++c) {
            // An end row and an end column each take away one arm: a corner has 4 - 2 = 2 streets,
            // a crossing on one outer street 4 - 1 = 3.
            const int outer = (r == 0 || r + 1 == rowsZ.size() ? 1 : 0) + (c == 0 || c + 1 == columnsX.size() ? 1 : 0);
            crossings.push_back({{columnsX[c], 0.0f, rowsZ[r]}, 4 - outer});
        }
    return crossings;
}

DistrictRoadNetworks BuildDistrictRoadNetworks(engine::GameObject& parent, const DistrictLayout& layout) {
    DistrictRoadNetworks networks;
    networks.vehicleNodes = &parent.createChild(std::string(DistrictRoadNames::VehicleNodes));
    networks.pedestrianNodes = &parent.createChild(std::string(DistrictRoadNames::PedestrianNodes));
    buildCars(*networks.vehicleNodes, layout, networks.cars);
    buildSidewalks(*networks.pedestrianNodes, layout, networks.sidewalks);
    return networks;
}

DistrictRoadMaps BakeDistrictRoadMaps(DistrictRoadNetworks& networks) {
    // The bake component goes on the object above the containers, or on the vehicle container when
    // that has no parent.
    engine::GameObject& holder = networks.vehicleNodes->parent() ? *networks.vehicleNodes->parent()
                                                                 : *networks.vehicleNodes;
    Game::RoadMapPreprocessor& bake = holder.addComponent<Game::RoadMapPreprocessor>();
    DistrictRoadMaps maps;
    Game::RoadMapPreprocessor::CureNodes(networks.cars);
    maps.cars = bake.PrebuildRoadPoints(&networks.cars);
    Game::RoadMapPreprocessor::CureNodes(networks.sidewalks);
    maps.sidewalks = bake.PrebuildRoadPoints(&networks.sidewalks);
    return maps;
}

}  // namespace content::city
