#pragma once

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

}  // namespace Game
