/*
 * Registers the machine type and remaps its on-screen reel references on cloning, after the base
 * has remapped the symbols.
 */
#include "minigames/slot/UiSlotMachine.hpp"

ENGINE_REGISTER_TYPE(Game::UiSlotMachine, "Game.UiSlotMachine", Game::SlotMachineBase) {}

namespace Game {

void UiSlotMachine::remapReferences(const engine::CloneMap& map) {
    SlotMachineBase::remapReferences(map);
    for (engine::Ref<UiReelRotation>& reel : reels) reel = map.map(reel);
}

}  // namespace Game
