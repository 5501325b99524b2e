/*
 * Registers the machine type and remaps its reel references on cloning, after the base has
 * remapped the symbols.
 */
#include "minigames/slot/SlotMachine.hpp"

ENGINE_REGISTER_TYPE(Game::SlotMachine, "Game.SlotMachine", Game::SlotMachineBase) {}

namespace Game {

void SlotMachine::remapReferences(const engine::CloneMap& map) {
    SlotMachineBase::remapReferences(map);
    for (engine::Ref<ReelRotation>& reel : reels) reel = map.map(reel);
}

}  // namespace Game
