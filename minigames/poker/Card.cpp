/*
 * Orders card views by rank alone and copies a dealt deck card into the view that shows it.
 */
#include "minigames/poker/Card.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"

ENGINE_REGISTER_TYPE(Game::Card, "Game.Card", engine::Behaviour) {}

namespace Game {

int Card::CompareTo(const Card* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // Suits do not break a tie: two different sevens compare as 0.
    return rank < other->rank ? -1 : (rank > other->rank ? 1 : 0);
}

void Card::Show(const DeckCard& card) {
    rank = card.rank;
    suit = card.suit;
    if (auto* image = gameObject().get<engine::Image>()) image->sprite = card.image;
}

}  // namespace Game
