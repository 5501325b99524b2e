#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// The kinds of ammunition; the player's reserve is shared per kind.
enum class AmmoTypes : int {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

constexpr auto DescribeEnum(AmmoTypes) {
    using A = AmmoTypes;
    return GlobalComponent::EnumDescription<A, 11>{"Game.AmmoTypes",
                                                   false,
                                                   {{{"None", A::None},
                                                     {"mm9", A::mm9},
                                                     {"Magnum357", A::Magnum357},
                                                     {"NATO556mm", A::NATO556mm},
                                                     {"mm762", A::mm762},
                                                     {"cal12", A::cal12},
                                                     {"Rocket", A::Rocket},
                                                     {"HomingRocket", A::HomingRocket},
                                                     {"Grenade", A::Grenade},
                                                     {"Battery", A::Battery},
                                                     {"HVBattery", A::HVBattery}}}};
}

}  // namespace Game
