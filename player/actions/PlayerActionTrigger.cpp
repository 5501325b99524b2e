/*
 * Turns the listed actions of a trigger into the run list playerActions and runs that list in
 * order. Init clears and refills it, so actions appended by AddActions last only until the next
 * Init.
 */
#include "player/actions/PlayerActionTrigger.hpp"

#include "engine/scene/Component.hpp"
#include "player/actions/BasePlayerAction.hpp"

namespace Game {

void PlayerActionTrigger::Init(IPlayerContext* context) {
    playerActions.clear();
    for (const engine::Ref<BasePlayerAction>& listed : actions) {
        BasePlayerAction* action = listed.get();
        if (!action) continue;
        action->Init(context);
        playerActions.push_back(listed);
    }
}

void PlayerActionTrigger::Pull(std::span<engine::Object* const> theObjects) {
    for (const engine::Ref<BasePlayerAction>& built : playerActions)
        if (BasePlayerAction* action = built.get()) action->Act(theObjects);
}

void PlayerActionTrigger::AddActions(const std::vector<engine::Ref<BasePlayerAction>>& incActions) {
    playerActions.insert(playerActions.end(), incActions.begin(), incActions.end());
}

void PlayerActionTrigger::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<BasePlayerAction>& action : actions) action = map.map(action);
    // The run list is remapped too, since a body copied after Init may carry entries that point at
    // the original's actions.
    for (engine::Ref<BasePlayerAction>& action : playerActions) action = map.map(action);
}

}  // namespace Game
