/*
 * Recognises poker hands in five cards sorted by rank. Each test first copies ranks and suits into
 * plain arrays through Read, which also rejects incomplete hands, and then compares neighbours;
 * sorting puts equal ranks side by side, so no counting is needed. The tests overlap, because a
 * hand that passes a strong one may pass weaker ones too, and Rank settles this by asking in order
 * of strength. Nothing here sorts, so the caller must.
 */
#include "minigames/poker/CardCombinationsContainer.hpp"

#include <array>

namespace Game {
namespace {

struct Sorted {
    // Stays false unless all five cards were read; test it before using r or s, which may
    // otherwise hold defaults or a partial hand.
    bool valid = false;
    std::array<int, 5> r{};
    std::array<Suits, 5> s{};
};

Sorted Read(const CardCombinationsContainer::Hand& hand) {
    Sorted out;
    if (hand.size() != 5) return out;
    for (std::size_t i = 0; i < 5; ++i) {
        const Card* card = hand[i].get();
        if (!card) return out;
        out.r[i] = card->GetRank();
        out.s[i] = card->GetSuits();
    }
    out.valid = true;
    return out;
}

bool SameSuit(const Sorted& h) {
    for (std::size_t i = 1; i < 5; ++i)
        if (h.s[i] != h.s[0]) return false;
    return true;
}

// Needs ascending ranks: 10, 11, 12, 13, 14 passes, while an ace with 2 to 5 sorts as 2, 3, 4, 5,
// 14 and fails at the last card.
bool Consecutive(const Sorted& h) {
    for (std::size_t i = 1; i < 5; ++i)
        if (h.r[i] != h.r[0] + static_cast<int>(i)) return false;
    return true;
}

}  // namespace

std::string_view VideopokerCombinationName(VideopokerCombination hand) {
    static constexpr std::array<std::string_view, 9> names{"RoyalFlush",   "StraightFlush", "FourOfAKind",
                                                           "FullHouse",    "Flush",         "Straight",
                                                           "ThreeOfAKind", "TwoPairs",      "JacksOrBetter"};
    // The table follows the enum's numeric order, and a value outside 0 to 8 yields an empty view.
    const int i = static_cast<int>(hand);
    return i >= 0 && i < 9 ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

bool CardCombinationsContainer::IsRoyalFlush(const Hand& hand) {
    const Sorted h = Read(hand);
    return h.valid && h.r[0] == 10 && Consecutive(h) && SameSuit(h);
}

bool CardCombinationsContainer::IsStraightFlush(const Hand& hand) {
    const Sorted h = Read(hand);
    return h.valid && Consecutive(h) && SameSuit(h);
}

bool CardCombinationsContainer::IsFourofaKind(const Hand& hand) {
    const Sorted h = Read(hand);
    // The odd card sorts either last or first, as in 7 7 7 7 9 or 4 7 7 7 7.
    return h.valid && ((h.r[0] == h.r[1] && h.r[1] == h.r[2] && h.r[2] == h.r[3]) ||
                       (h.r[1] == h.r[2] && h.r[2] == h.r[3] && h.r[3] == h.r[4]));
}

bool CardCombinationsContainer::IsFullHouse(const Hand& hand) {
    const Sorted h = Read(hand);
    return h.valid && ((h.r[0] == h.r[1] && h.r[2] == h.r[3] && h.r[3] == h.r[4]) ||
                       (h.r[0] == h.r[1] && h.r[1] == h.r[2] && h.r[3] == h.r[4]));
}

bool CardCombinationsContainer::IsFlush(const Hand& hand) {
    const Sorted h = Read(hand);
    return h.valid && SameSuit(h);
}

bool CardCombinationsContainer::IsStraight(const Hand& hand) {
    const Sorted h = Read(hand);
    return h.valid && Consecutive(h);
}

bool CardCombinationsContainer::IsThreeofaKind(const Hand& hand) {
    const Sorted h = Read(hand);
    if (!h.valid) return false;
    for (std::size_t i = 0; i + 2 < 5; ++i)
        if (h.r[i] == h.r[i + 1] && h.r[i + 1] == h.r[i + 2]) return true;
    return false;
}

bool CardCombinationsContainer::IsTwoPairs(const Hand& hand) {
    const Sorted h = Read(hand);
    // The unpaired card can sit at place 4, 2 or 0: 5 5 9 9 12, 5 5 7 9 9 or 3 5 5 9 9.
    return h.valid &&
           ((h.r[0] == h.r[1] && (h.r[2] == h.r[3] || h.r[3] == h.r[4])) || (h.r[1] == h.r[2] && h.r[3] == h.r[4]));
}

bool CardCombinationsContainer::IsHighPair(const Hand& hand) {
    const Sorted h = Read(hand);
    if (!h.valid) return false;
    // A pair counts from rank 11 up: 10 10 is passed over, 11 11 qualifies.
    for (std::size_t i = 0; i + 1 < 5; ++i)
        if (h.r[i] == h.r[i + 1] && h.r[i] >= 11) return true;
    return false;
}

// The order decides the result: 5 5 5 9 9 also passes the three-of-a-kind and two-pairs tests, and
// a royal flush also passes as straight flush, flush and straight, so a weaker test placed earlier
// would take the hand.
std::optional<VideopokerCombination> CardCombinationsContainer::Rank(const Hand& hand) {
    using V = VideopokerCombination;
    if (IsRoyalFlush(hand)) return V::RoyalFlush;
    if (IsStraightFlush(hand)) return V::StraightFlush;
    if (IsFourofaKind(hand)) return V::FourOfAKind;
    if (IsFullHouse(hand)) return V::FullHouse;
    if (IsFlush(hand)) return V::Flush;
    if (IsStraight(hand)) return V::Straight;
    if (IsThreeofaKind(hand)) return V::ThreeOfAKind;
    if (IsTwoPairs(hand)) return V::TwoPairs;
    if (IsHighPair(hand)) return V::JacksOrBetter;
    return std::nullopt;
}

}  // namespace Game
