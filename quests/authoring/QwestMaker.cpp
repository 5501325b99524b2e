/*
 * Turns the scene's quest nodes into one flat list that also carries the parent and child links
 * between quests. Rebuild checks its surroundings, numbers the nodes, then converts the
 * container's direct children, and QwestNodeBypass recurses below each of them. Numbering has to
 * come first because ToPo copies the number into the quest it makes.
 */
#include "quests/authoring/QwestMaker.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/authoring/QwestNode.hpp"
#include "quests/quest/Qwest.hpp"

namespace Game::GlobalComponent::Qwest {

void QwestMaker::SetupQuestIDs(const std::vector<QwestNode*>& nodes) {
    // Starting at -1 makes the first number 0 when no node has one. Nodes holding 4, -1, 7, -1 end
    // as 4, 8, 7, 9.
    int highest = -1;
    for (const QwestNode* node : nodes)
        if (node->AnaltyicsIdentificator >= 0) highest = std::max(highest, node->AnaltyicsIdentificator);
    int next = highest + 1;
    for (QwestNode* node : nodes)
        if (node->AnaltyicsIdentificator < 0) node->AnaltyicsIdentificator = next++;
}

QwestMaker::List QwestMaker::Rebuild() {
    if (!gameObject().getInParent<GameEventManager>()) {
        engine::log::error("GameEventManager not found", this);
        return {};
    }
    if (gameObject().childCount() == 0) {
        engine::log::error("QwestContainer not found", this);
        return {};
    }
    engine::GameObject& container = gameObject().child(0);
    SetupQuestIDs(container.getAllInChildren<QwestNode>());
    List list;
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        engine::GameObject& child = container.child(i);
        // An inactive child, or one without a QwestNode, is skipped with everything below it.
        QwestNode* node = child.activeInHierarchy() ? child.get<QwestNode>() : nullptr;
        if (!node) continue;
        std::shared_ptr<Qwest> qwest = node->ToPo();
        qwest->Name = std::string(child.name());
        list.push_back(qwest);
        QwestNodeBypass(child, qwest, list);
    }
    return list;
}

void QwestMaker::QwestNodeBypass(engine::GameObject& node, const std::shared_ptr<Qwest>& parent, List& list) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        engine::GameObject& child = node.child(i);
        QwestNode* childNode = child.activeInHierarchy() ? child.get<QwestNode>() : nullptr;
        if (!childNode) continue;
        std::shared_ptr<Qwest> qwest = childNode->ToPo();
        // Added before the recursion, so a parent precedes its descendants: A with children B and
        // D, and C under B, gives A, B, C, D.
        list.push_back(qwest);
        qwest->Name = std::string(child.name());
        parent->QwestTree.push_back(qwest);
        qwest->ParentQwest = parent;
        QwestNodeBypass(child, qwest, list);
    }
}

}  // namespace Game::GlobalComponent::Qwest
