/*
 * Appends to NodeLinks without clearing Links, so a second run over the same root adds every link
 * again.
 */
#include "city/roads/authoring/NodeLinkConversion.hpp"

#include "city/roads/Node.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

void ProblemFixer(engine::GameObject& root) {
    for (Node* node : root.getAllInChildren<Node>(true))
        for (const engine::Ref<Node>& linked : node->Links) node->NodeLinks.push_back({linked, 0.0f});
}

}  // namespace Game
