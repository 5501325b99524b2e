#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// How the player died, as the death sequence reports it to the game event
// hub. The suicide achievement counts these kinds; stored by name in its lists.
enum class DethType : int {
    None = 0,
    Drowing = 1,
    Falling = 2,
    Explosion = 3,
    CarAccident = 4,
    Shooting = 5,
};

constexpr auto DescribeEnum(DethType) {
    using D = DethType;
    return GlobalComponent::EnumDescription<D, 6>{"Game.SuicideAchievment+DethType",
                                                  false,
                                                  {{{"None", D::None},
                                                    {"Drowing", D::Drowing},
                                                    {"Falling", D::Falling},
                                                    {"Explosion", D::Explosion},
                                                    {"CarAccident", D::CarAccident},
                                                    {"Shooting", D::Shooting}}}};
}

}  // namespace Game
