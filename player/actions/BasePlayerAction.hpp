#pragma once
#include "engine/scene/Behaviour.hpp"
#include "player/actions/IPlayerAction.hpp"

namespace Game {

// The base of the action components listed on a body's triggers: it keeps
// the body's context and does nothing when it acts.
class BasePlayerAction : public engine::Behaviour, public IPlayerAction {
    ENGINE_TYPE(BasePlayerAction)

    // The body's context: a component of the same body, so it lives as long as the action.
    IPlayerContext* context = nullptr;

    BasePlayerAction() = default;
    BasePlayerAction(const BasePlayerAction&) = default;

    void Init(IPlayerContext* playerContext) override { context = playerContext; }
    void Act(std::span<engine::Object* const> theObjects) override { (void)theObjects; }
};

}  // namespace Game
