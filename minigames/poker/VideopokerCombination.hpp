#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "minigames/frame/ICombination.hpp"
#include "minigames/poker/Card.hpp"

namespace Game {

// The hands of video poker, best first.
enum class VideopokerCombination : int {
    RoyalFlush = 0,
    StraightFlush = 1,
    FourOfAKind = 2,
    FullHouse = 3,
    Flush = 4,
    Straight = 5,
    ThreeOfAKind = 6,
    TwoPairs = 7,
    JacksOrBetter = 8,
};

// The hand's name as the pay table shows it ("RoyalFlush", ...).
std::string_view VideopokerCombinationName(VideopokerCombination hand);

// Five cards and the hand they make.
class CardCombination : public ICombination {
public:
    VideopokerCombination combinationName = VideopokerCombination::RoyalFlush;
    std::vector<engine::Ref<Card>> cards;

    CardCombination() = default;
    explicit CardCombination(std::vector<engine::Ref<Card>> hand) : cards(std::move(hand)) {}

    VideopokerCombination GetCombinationName() const { return combinationName; }
    void SetCombinationName(VideopokerCombination name) { combinationName = name; }
    const std::vector<engine::Ref<Card>>& GetCards() const { return cards; }
};

}  // namespace Game
