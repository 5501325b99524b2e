/*
 * Routes a pulled trigger type to the actions listed for it. Waking builds triggersMap as an index
 * over the triggers vector, and PullActionTrigger looks types up in it, so Init must run again
 * after triggers is reordered or resized.
 */
#include "player/actions/PlayerActionController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/actions/IPlayerContext.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PlayerActionController, "Game.PlayerActionController", engine::Behaviour) {}

void PlayerActionController::remapReferences(const engine::CloneMap& map) {
    for (PlayerActionTrigger& trigger : triggers) trigger.remapReferences(map);
}

void PlayerActionController::onWake() { Init(gameObject().get<IPlayerContext>()); }

void PlayerActionController::Init(IPlayerContext* context) {
    triggersMap.clear();
    std::vector<std::size_t> duplicates;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        // emplace leaves an existing entry alone: with types 1, 2, 1 the map holds indexes 0 and
        // 1, and index 2 goes into duplicates.
        if (triggersMap.emplace(triggers[i].GetType(), i).second) continue;
        duplicates.push_back(i);
        engine::log::warning("PlayerActionController " + std::string(gameObject().name()) + ": trigger type " +
                                 std::to_string(static_cast<int>(triggers[i].GetType())) +
                                 " is listed more than once; its actions are run by the first one",
                             this);
    }
    // Every trigger builds its own actions first, so that a duplicate's are
    // not lost when the first one rebuilds.
    for (PlayerActionTrigger& trigger : triggers) trigger.Init(context);
    // A duplicate keeps its own built actions as well, but the map never leads to it, so a pull
    // runs them once, through the first trigger.
    for (std::size_t i : duplicates)
        triggers[triggersMap.at(triggers[i].GetType())].AddActions(triggers[i].GetActions());
}

void PlayerActionController::PullActionTrigger(PlayerActionTriggerTypes trigger,
                                               std::span<engine::Object* const> theObjects) {
    const auto found = triggersMap.find(trigger);
    if (found == triggersMap.end()) return;
    triggers[found->second].Pull(theObjects);
}

}  // namespace Game
