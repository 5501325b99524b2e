#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "minigames/poker/Card.hpp"
#include "minigames/poker/VideopokerCombination.hpp"

namespace Game {

// The nine hand tests, each on five cards sorted by rank (lowest first).
// A hand that is not five live cards passes none.
class CardCombinationsContainer {
public:
    using Hand = std::vector<engine::Ref<Card>>;

    static bool IsRoyalFlush(const Hand& hand);
    static bool IsStraightFlush(const Hand& hand);
    static bool IsFourofaKind(const Hand& hand);
    static bool IsFullHouse(const Hand& hand);
    static bool IsFlush(const Hand& hand);
    static bool IsStraight(const Hand& hand);
    static bool IsThreeofaKind(const Hand& hand);
    static bool IsTwoPairs(const Hand& hand);
    static bool IsHighPair(const Hand& hand);

    // The best hand the sorted cards make, testing from the royal flush
    // down; nullopt below a pair of jacks.
    static std::optional<VideopokerCombination> Rank(const Hand& hand);
};

}  // namespace Game
