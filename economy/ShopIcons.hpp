#pragma once
#include <memory>

namespace engine {
class Sprite;
}

namespace Game::Shop {

// The sprites, colours and labels of the shop's buttons.
// Here: the lock shown on a weapon slot that must be bought first; the
// currency icons, colours and equip labels come with the shop screen.
struct ShopIcons {
    std::shared_ptr<engine::Sprite> LockedSlotSprite;
};

}  // namespace Game::Shop
