#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "player/actions/IPlayerActionTrigger.hpp"

namespace engine {
class CloneMap;
}

namespace Game {

// One trigger of a body: its moment, the action components listed for it
// (scene data) and the actions it runs, built by Init.
class PlayerActionTrigger : public IPlayerActionTrigger {
public:
    PlayerActionTriggerTypes triggerType = PlayerActionTriggerTypes::Default;
    std::vector<engine::Ref<BasePlayerAction>> actions;
    std::vector<engine::Ref<BasePlayerAction>> playerActions;

    PlayerActionTriggerTypes GetType() const override { return triggerType; }
    // playerActions := the listed actions, each initialised with the context
    // (an action that is gone is left out).
    void Init(IPlayerContext* context) override;
    // Act on every built action, in order (an action destroyed since is skipped).
    void Pull(std::span<engine::Object* const> theObjects) override;
    void AddActions(const std::vector<engine::Ref<BasePlayerAction>>& incActions) override;
    const std::vector<engine::Ref<BasePlayerAction>>& GetActions() const override { return playerActions; }

    // The listed actions of a copied body are the copy's.
    void remapReferences(const engine::CloneMap& map);
};

}  // namespace Game
