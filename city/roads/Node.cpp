/*
 * Looks up an authored road node's outgoing links and remaps its link handles when the node is
 * cloned.
 */
#include "city/roads/Node.hpp"

#include "engine/scene/Component.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Node, "Game.Node", engine::Behaviour) {}

std::vector<Node*> Node::GetLinkedNodesList() const {
    std::vector<Node*> nodes;
    nodes.reserve(NodeLinks.size());
    for (const NodeLink& link : NodeLinks) nodes.push_back(link.Link.get());
    return nodes;
}

float Node::GetSpaceLineWidthToNode(const Node* node) const {
    // The first match wins, while NodeHelper::FindLink returns the last, so the two can differ
    // when a node is linked twice.
    for (const NodeLink& link : NodeLinks)
        if (link.Link.get() == node) return link.SpacerLineWidth;
    return 0.0f;
}

void Node::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<Node>& node : Links) node = map.map(node);
    for (NodeLink& link : NodeLinks) link.Link = map.map(link.Link);
}

}  // namespace Game
