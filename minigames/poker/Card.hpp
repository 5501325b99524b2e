#pragma once
#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

enum class Suits : int { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3 };

// A card of the deck: its suit, rank and picture. Ranks 2 to 10, then 11 to
// 14 for jack, queen, king and ace; the ace is high only.
struct DeckCard {
    Suits suit = Suits::Hearts;
    int rank = 2;
    std::shared_ptr<engine::Sprite> image;
};

// The deck video poker deals from.
struct Deck {
    std::vector<DeckCard> cards;
};

// A card view on the poker table (its object also carries the card's image).
class Card : public engine::Behaviour {
    ENGINE_TYPE(Card)

    Suits suit = Suits::Hearts;
    int rank = 2;

    Suits GetSuits() const { return suit; }
    int GetRank() const { return rank; }
    void SetSuit(Suits value) { suit = value; }
    void SetRank(int value) { rank = value; }
    // 0 for the same card, 1 when the other is missing, else the comparison of the ranks.
    int CompareTo(const Card* other) const;
    // Shows the deck card: its rank, suit and picture.
    void Show(const DeckCard& card);
};

}  // namespace Game
