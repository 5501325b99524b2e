/*
 * Ties a button to the state of the game. onEnable subscribes to state changes and hides the
 * button, OnStateChanged shows or hides it, and OnClick passes the stop on to the manager's
 * current machine.
 */
#include "minigames/slot/StopSpinning.hpp"

#include "engine/scene/Transform.hpp"
#include "minigames/frame/GambleManager.hpp"
#include "minigames/slot/SlotMachineBase.hpp"
#include "minigames/slot/SlotMachineManager.hpp"

ENGINE_REGISTER_TYPE(Game::StopSpinning, "Game.StopSpinning", engine::Behaviour) {
    t.method("OnClick", &Game::StopSpinning::OnClick);
}

namespace Game {

void StopSpinning::onEnable() {
    GambleManager::OnGambleStateChanged.add(*this, &StopSpinning::OnStateChanged);
    // Hidden by scale, since deactivating the object would run onDisable and drop the subscription
    // that shows the button again.
    transform().setLocalScale({0.0f, 0.0f, 0.0f});
}

void StopSpinning::onDisable() { GambleManager::OnGambleStateChanged.remove(*this, &StopSpinning::OnStateChanged); }

void StopSpinning::OnStateChanged(GambleState state) {
    // States not named here leave the scale as it is.
    if (state == GambleState::Gambling) transform().setLocalScale({1.0f, 1.0f, 1.0f});
    else if (state == GambleState::Win || state == GambleState::Lose) transform().setLocalScale({0.0f, 0.0f, 0.0f});
}

void StopSpinning::OnClick() {
    if (!slotMachineManager) return;
    if (SlotMachineBase* machine = slotMachineManager->GetSlotMachine()) machine->StopSpinning();
}

void StopSpinning::remapReferences(const engine::CloneMap& map) { slotMachineManager = map.map(slotMachineManager); }

}  // namespace Game
