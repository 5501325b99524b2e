#pragma once
#include "player/damage/Faction.hpp"

namespace Game {

// True when the first faction stands Friendly to the second: by the scene's
// faction service, or, without one, when they are the same faction.
bool FactionIsFriendly(Faction of, Faction to);

}  // namespace Game
