#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// The sides of the city. Every damageable thing carries one; stored as its number.
enum class Faction : int {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    BossMafia = 10,
};

// Texts that name a faction (the quest definitions) use its member name.
constexpr auto DescribeEnum(Faction) {
    using F = Faction;
    return GlobalComponent::EnumDescription<F, 11>{"Game.Faction",
                                                   false,
                                                   {{{"NoneFaction", F::NoneFaction},
                                                     {"Player", F::Player},
                                                     {"Civilian", F::Civilian},
                                                     {"Gang", F::Gang},
                                                     {"Police", F::Police},
                                                     {"Military", F::Military},
                                                     {"Rednecks", F::Rednecks},
                                                     {"Mafia", F::Mafia},
                                                     {"Yakuza", F::Yakuza},
                                                     {"Transformer", F::Transformer},
                                                     {"BossMafia", F::BossMafia}}}};
}

}  // namespace Game
