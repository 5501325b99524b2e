/*
 * Gives access to the shared poker table and remaps its card references after cloning.
 */
#include "minigames/poker/CardTable.hpp"

ENGINE_REGISTER_TYPE(Game::CardTable, "Game.CardTable", engine::Behaviour) {}

namespace Game {

CardTable& CardTable::GetInstance() { return instance.require(); }

void CardTable::onWake() {
    // A later table does not take over while the registered one is alive.
    if (!instance.alive()) instance.set(*this);
}

void CardTable::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<Card>& card : cards) card = map.map(card);
}

}  // namespace Game
