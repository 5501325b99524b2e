#pragma once
#include <limits>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class Node;

// An outgoing link of an authored road node, with the width (m) of the
// spacer between this direction's lanes and the opposite direction's,
// measured from the line joining the two nodes.
struct NodeLink {
    engine::Ref<Node> Link;
    float SpacerLineWidth = 0.0f;
};

// A node of an authored road or sidewalk network; its object's position is
// the node's position. The bake (RoadMapPreprocessor) turns a network of
// them into a RoadMap.
class Node : public engine::Behaviour {
    ENGINE_TYPE(Node)

public:
    // Lanes per direction on the segments leaving this node.
    int LineCount = 1;
    // km/h when approaching this node; +infinity is no limit.
    float SpeedLimit = std::numeric_limits<float>::infinity();
    // Editor drawing only.
    float DebugSize = 10.0f;
    engine::Color DebugColor{1.0f, 1.0f, 0.0f, 0.5f};
    // The older form of the links, kept for conversion (ProblemFixer); the
    // bake does not read it.
    std::vector<engine::Ref<Node>> Links;
    // The outgoing links, in order.
    std::vector<NodeLink> NodeLinks;

    Node() = default;
    Node(const Node&) = default;

    // The Link of every entry of NodeLinks, in order (empty handles included).
    std::vector<Node*> GetLinkedNodesList() const;
    // The SpacerLineWidth of the first link to `node`; 0 when there is none.
    float GetSpaceLineWidthToNode(const Node* node) const;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
