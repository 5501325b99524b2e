#pragma once
#include <vector>

#include "city/roads/Node.hpp"

namespace Game {

// Authoring aid for road node networks.
struct NodeHelper {
    // The last entry of `links` whose Link is `node`, or nullptr.
    static NodeLink* FindLink(std::vector<NodeLink>& links, const Node* node) {
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            if (it->Link.get() == node) return &*it;
        return nullptr;
    }
};

}  // namespace Game
