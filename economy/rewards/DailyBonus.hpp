#pragma once
#include <memory>

#include "engine/core/Ref.hpp"

namespace engine {
class Sprite;
}

namespace Game {

class GameItem;

// One step of the daily-bonus ladder: some money, some gems and possibly an item.
struct DailyBonus {
    std::shared_ptr<engine::Sprite> Icon;
    int Money = 0;
    int Gems = 0;
    engine::Ref<GameItem> Item;  // optional
};

}  // namespace Game
