/*
 * Turns a network of linked nodes into a flat list of points that refer to each other by index.
 * PrebuildRoadPoints resets the working graph, visit walks the nodes and gives each one with links
 * a heap-allocated point, subdivide breaks up long segments, and a last pass turns pointers into
 * indices. CureNodes has to run before it, because subdivide splits a segment from one end and
 * then looks for the reverse link at the other.
 */
#include "city/roads/RoadMapPreprocessor.hpp"

#include <algorithm>
#include <cmath>

#include "city/roads/Node.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RoadMapPreprocessor, "Game.RoadMapPreprocessor", engine::Behaviour) {}

void RoadMapPreprocessor::CureNodes(std::span<Node* const> nodes) {
    for (Node* node : nodes) {
        if (!node) continue;
        std::vector<std::size_t> removed;
        // Bad slots are only noted here, since erasing inside the loop would shift the slots still
        // to be read.
        for (std::size_t i = 0; i < node->NodeLinks.size(); ++i) {
            Node* linked = node->NodeLinks[i].Link.get();
            if (!linked || linked == node) {
                removed.push_back(i);
                continue;
            }
            const std::vector<Node*> back = linked->GetLinkedNodesList();
            // `linked` is never `node` at this point, so the push_back cannot reallocate the list
            // being walked.
            if (std::find(back.begin(), back.end(), node) == back.end())
                linked->NodeLinks.push_back({engine::Ref<Node>(node), node->NodeLinks[i].SpacerLineWidth});
        }
        // Erasing from the back keeps the remaining indices valid: with slots 1 and 3 noted,
        // removing 3 first leaves slot 1 in place.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it)
            node->NodeLinks.erase(node->NodeLinks.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

RoadPoint* RoadMapPreprocessor::pointOf(const Node* node) const {
    const auto it = pointByNode_.find(node);
    return it == pointByNode_.end() ? nullptr : it->second;
}

void RoadMapPreprocessor::visit(Node& node) {
    // A node without links gets no point, so a link to it resolves to nullptr and is baked as -1.
    if (usedNodes.contains(&node) || node.NodeLinks.empty()) return;
    // Marking the node before the recursion below is what ends it on a loop of nodes.
    usedNodes.insert(&node);
    auto point = std::make_unique<RoadPoint>();
    point->Point = node.transform().position();
    point->LineCount = node.LineCount;
    // Positive infinity becomes the finite NoSpeedLimit, the value the baked points use for no
    // limit.
    point->SpeedLimit = std::isinf(node.SpeedLimit) && node.SpeedLimit > 0.0f ? RoadMapPoint::NoSpeedLimit
                                                                              : node.SpeedLimit;
    point->RoadLinks.resize(node.NodeLinks.size());
    RoadPoint* rp = point.get();
    points.push_back(std::move(point));
    nodeToPoints.emplace_back(&node, rp);
    // Registered before any neighbour is visited: in a pair A-B, B is visited from inside A and
    // must already find A's point for its link back.
    pointByNode_[&node] = rp;

    const std::vector<Node*> linked = node.GetLinkedNodesList();
    for (std::size_t i = 0; i < linked.size(); ++i) {
        Node* next = linked[i];
        if (!next) continue;  // cleaning removes these; an uncured network keeps an empty slot
        if (!usedNodes.contains(next)) visit(*next);
        // The width is the one the neighbour holds toward this node, not the one in this node's
        // own link.
        rp->RoadLinks[i] = {pointOf(next), next->GetSpaceLineWidthToNode(&node)};
    }
}

void RoadMapPreprocessor::subdivide() {
    usedRPs.clear();
    for (const auto& [node, rp] : nodeToPoints) {
        if (usedRPs.contains(rp)) continue;
        usedRPs.insert(rp);
        for (std::size_t i = 0; i < rp->RoadLinks.size(); ++i) {
            RoadPoint* t = rp->RoadLinks[i].Link;
            // A segment is handled from whichever end comes first in nodeToPoints; the other end
            // skips it because its partner, or the inserted point now in its place, is already
            // marked.
            if (!t || usedRPs.contains(t)) continue;
            const engine::Vec3 delta = t->Point - rp->Point;
            const float d = delta.magnitude();
            if (d <= NodesMaxDistance) continue;
            // A 120 m segment gives count 2 and a step of 120 / 3 = 40 m. As count + 1 exceeds d /
            // NodesMaxDistance, the step stays below the limit.
            const int count = std::max(1, static_cast<int>(d / NodesMaxDistance));
            const float step = d / static_cast<float>(count + 1);
            const engine::Vec3 dir = delta / d;
            // Read before the links are rewired, while both ends still point at each other; widths
            // 2 and 4 give 3 for both directions.
            const float width = (t->GetSpaceLineWidthToNode(rp) + rp->GetSpaceLineWidthToNode(t)) / 2.0f;

            RoadPoint* previous = rp;
            for (int j = 1; j <= count; ++j) {
                auto inserted = std::make_unique<RoadPoint>();
                inserted->Point = rp->Point + dir * (step * static_cast<float>(j));
                inserted->LineCount = rp->LineCount;
                inserted->SpeedLimit = RoadMapPoint::NoSpeedLimit;
                inserted->RoadLinks.resize(2);
                inserted->RoadLinks[0] = {previous, width};
                RoadPoint* p = inserted.get();
                usedRPs.insert(p);
                points.push_back(std::move(inserted));
                // Slot 0 of an inserted point leads back and slot 1 onward, so only the first one
                // hooks into the start's own slot i.
                if (j == 1)
                    rp->RoadLinks[i] = {p, width};
                else
                    previous->RoadLinks[1] = {p, width};
                previous = p;
            }
            // The far end's link back now leads to the last inserted point, which completes the
            // chain in the reverse direction.
            for (RoadLink& back : t->RoadLinks)
                if (back.Link == rp) {
                    back = {previous, width};
                    break;
                }
            previous->RoadLinks[1] = {t, width};
        }
    }
}

std::vector<RoadMapPoint> RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Node*>* nodes) {
    usedNodes.clear();
    nodeToPoints.clear();
    pointByNode_.clear();
    points.clear();
    usedRPs.clear();
    if (!nodes) return {};
    for (Node* node : *nodes)
        if (node) visit(*node);
    // Runs once every node is visited, since it needs the links of both ends filled in.
    subdivide();

    // Indices follow `points`: node points in order of discovery, then the inserted ones.
    std::unordered_map<const RoadPoint*, int> number;
    number.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) number[points[i].get()] = static_cast<int>(i);
    std::vector<RoadMapPoint> baked;
    baked.reserve(points.size());
    for (const auto& rp : points) {
        RoadMapPoint out;
        out.Point = rp->Point;
        out.LineCount = rp->LineCount;
        out.SpeedLimit = rp->SpeedLimit;
        out.links.reserve(rp->RoadLinks.size());
        // A null link becomes -1, which RoadMap::DropBrokenLinks removes when the map is enabled.
        for (const RoadLink& link : rp->RoadLinks)
            out.links.push_back({link.Link ? number.at(link.Link) : -1, link.SpacerLineWidth});
        baked.push_back(std::move(out));
    }
    return baked;
}

}  // namespace Game
