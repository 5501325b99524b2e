#pragma once
#include <string>

#include "city/roads/Node.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Authoring aid: links two picked road nodes, or deletes a node's last link.
class TrafficNodeClick : public engine::Behaviour {
    ENGINE_TYPE(TrafficNodeClick)

public:
    bool isWork = false;
    engine::Ref<Node> sourceNode;
    engine::Ref<Node> linkedNode;
    bool sourceNodeIsSet = false;
    bool linkedNodeIsSet = false;
    // The link being prepared; its SpacerLineWidth is set before linking.
    NodeLink newLink;
    // Button captions of the editor extension.
    std::string linkNodes;
    std::string clearNodes;
    std::string deleteLink;

    TrafficNodeClick() = default;
    TrafficNodeClick(const TrafficNodeClick&) = default;

    // With both nodes picked: appends newLink, pointed at linkedNode, to
    // sourceNode's links, logs "New link added in: <source> to: <linked>"
    // and clears the picks. Otherwise nothing. Returns whether a link was added.
    bool CreateLink();
    // Forgets both picks and prepares a fresh newLink.
    void ClearSources();
    // With a source node picked: removes its last link ("Last link in:
    // <name>was been deleted.") or logs "<name> don't have links.".
    void DeleteLink();
};

}  // namespace Game
