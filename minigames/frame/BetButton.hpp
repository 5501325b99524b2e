#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class BetManager;

// A bet button: the step button chooses the next affordable bet, the max
// button the largest one.
class BetButton : public engine::Behaviour {
    ENGINE_TYPE(BetButton)

    engine::Ref<BetManager> betManager;
    bool isMaxBet = false;

    void OnClick(bool isMaxBet);
    // The click as wired to the button, with the button's own isMaxBet.
    void Click() { OnClick(isMaxBet); }
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
