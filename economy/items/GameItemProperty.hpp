#pragma once
#include <string>

#include "economy/GameItem.hpp"

namespace Game {

// A buyable property that pays income once per period.
class GameItemProperty : public GameItem {
    ENGINE_TYPE(GameItemProperty)

    // The income period as a time span text: "[d.]hh:mm:ss".
    std::string Period;
    // Money per period, or gems when the item is priced in gems.
    int Income = 0;

    GameItemProperty() = default;
    GameItemProperty(const GameItemProperty&) = default;
};

}  // namespace Game
