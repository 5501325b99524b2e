#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.hpp"

namespace Game::GlobalComponent::Qwest {

class Qwest;
class QwestNode;

// The authoring step that turns the quest hierarchy into the quest list of
// the quest definitions text. The maker sits below the game event hub; its
// first child is the quest container, whose active children are the root
// quest nodes. Each root quest is followed in the list by its descendants,
// depth first; a child quest node is a follow-up quest of its parent (its
// ParentQwest, and in the parent's QwestTree).
class QwestMaker : public engine::Behaviour {
public:
    using List = std::vector<std::shared_ptr<Qwest>>;

    // The quest list, every quest named after its node's object. Logs
    // "GameEventManager not found" or "QwestContainer not found" and gives no
    // list when the maker is not placed as above. Raises engine::Error for a
    // task link to a node outside its quest.
    List Rebuild();

    // Gives every unnumbered quest node under the container (in hierarchy
    // order) the next free number after the highest one given; numbers given
    // stay as they are.
    static void SetupQuestIDs(const std::vector<QwestNode*>& nodes);

private:
    void QwestNodeBypass(engine::GameObject& node, const std::shared_ptr<Qwest>& parent, List& list);
};

}  // namespace Game::GlobalComponent::Qwest
