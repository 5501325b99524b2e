#pragma once
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "city/roads/RoadMap.hpp"
#include "city/roads/RoadPoint.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class Node;

// The bake of an authored node network into a RoadMap: first CureNodes on
// the network, then PrebuildRoadPoints, whose list the authoring tool stores
// in the network's map (m_RoadMapCars or m_RoadMapPedestrians).
//
// The bake makes one point per node that has links (depth-first from each
// node in array order) and splits every segment longer than
// NodesMaxDistance into equal pieces no longer than that; the inserted
// points take the lane count of the segment's start, no speed limit, and
// both directions of a split segment share the average of its two spacer
// widths.
class RoadMapPreprocessor : public engine::Behaviour {
    ENGINE_TYPE(RoadMapPreprocessor)

public:
    // Segments longer than this (m) are split.
    static constexpr float NodesMaxDistance = 50.0f;

    // The working graph of the last bake: every point in creation order,
    // the nodes visited, the points whose segments were split, and each
    // node's point (in order of discovery).
    std::vector<std::unique_ptr<RoadPoint>> points;
    std::unordered_set<const Node*> usedNodes;
    std::unordered_set<const RoadPoint*> usedRPs;
    std::vector<std::pair<const Node*, RoadPoint*>> nodeToPoints;
    // The two target maps (settings assets).
    engine::Ref<RoadMap> m_RoadMapCars;
    engine::Ref<RoadMap> m_RoadMapPedestrians;

    RoadMapPreprocessor() = default;
    // A copy targets the same maps; the working graph belongs to the bake that made it.
    RoadMapPreprocessor(const RoadMapPreprocessor& other)
        : engine::Behaviour(other), m_RoadMapCars(other.m_RoadMapCars), m_RoadMapPedestrians(other.m_RoadMapPedestrians) {}

    // Makes the network's links symmetric and clean: a link to nothing or
    // to its own node is removed; a link without a reverse gains one (same
    // spacer width) in the linked node.
    static void CureNodes(std::span<Node* const> nodes);

    // The baked list of the (cured) network; nullptr gives an empty list.
    std::vector<RoadMapPoint> PrebuildRoadPoints(const std::vector<Node*>* nodes);

private:
    void visit(Node& node);
    void subdivide();
    RoadPoint* pointOf(const Node* node) const;

    std::unordered_map<const Node*, RoadPoint*> pointByNode_;
};

}  // namespace Game
