#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/frame/GambleState.hpp"

namespace Game {

class BetManager;

// A button of a mini-game screen that can be pressed only when its action
// makes sense: the bet buttons while a bet is affordable, play while the
// chosen bet is above 0 and covered by the money, help always; none while a
// play runs, and play and help while poker waits for the draw.
class InteractableGambleButton : public engine::Behaviour {
    ENGINE_TYPE(InteractableGambleButton)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    GambleButtonType gambleButtonType = GambleButtonType::Spin;
    engine::Ref<BetManager> betManager;

    // Recomputes whether the button can be pressed (the step button also
    // names the bet its press will choose: "Bet " and the value).
    void InteractButton();

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnBetChanged(int index, int value);
    void OnMoneyChanged(int money);
    void OnStateChanged(GambleState state);
    void SetInteractable(bool on);
};

}  // namespace Game
